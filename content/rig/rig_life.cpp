#include "content/rig/rig_life.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "content/content.h"
#include "content/report.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/jambe.h"
#include "game/core/body/pied.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/game_manage.h"

namespace content {
namespace {

const std::map<std::string, hb::ClipPtr, std::less<>>& deathClips() {
  static const auto clips = [] {
    std::map<std::string, hb::ClipPtr, std::less<>> m;
    using hb::Waveform;
    m["death_fall"] = hb::AudioClip::tone("death_fall", Waveform::Noise, 0, 0, 0.35f, 0.6f, 9, 31);
    m["death_groan"] =
        hb::AudioClip::tone("death_groan", Waveform::Saw, 210, 70, 0.55f, 0.45f, 3, 32);
    m["death_crack"] =
        hb::AudioClip::tone("death_crack", Waveform::Square, 160, 60, 0.25f, 0.4f, 12, 33);
    return m;
  }();
  return clips;
}

// Used when the file is damaged or has no record for a kind.
LifeValues builtIn(std::string_view kind) {
  LifeValues v;
  v.MaxHp = kind == "player" ? 100.0f : 30.0f;
  ListSounds s;
  for (const auto& [name, clip] : deathClips()) s.AllSounds.push_back(clip);
  v.deathSound = std::make_shared<const ListSounds>(std::move(s));
  return v;
}

// The report's player "hp" (current health) and "enemies" (the enemy list's live entries).
void fillLifeReport(hb::Engine& engine, nlohmann::json& j) {
  for (UnitLife* u : engine.findAll<UnitLife>())
    if (u->Joueur) {
      j["player"]["hp"] = u->MaxHp;
      break;
    }
  if (GameManage* gm = engine.findFirst<GameManage>()) j["enemies"] = gm->ennemyCount();
}

} // namespace

void registerLifeContent() {
  addReportFiller(fillLifeReport);
  lifeValues("player"); // reads and checks the file at start-up, so a fault shows at once
}

hb::ClipPtr lifeClip(std::string_view name) {
  const auto& m = deathClips();
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

std::optional<std::map<std::string, LifeValues, std::less<>>>
loadLifeFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    hb::log::error(path, ": cannot be read");
    return std::nullopt;
  }
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    hb::log::error(path, ": not valid JSON");
    return std::nullopt;
  }
  return lifeValuesFromJson(j, path, lifeClip);
}

const LifeValues& lifeValues(std::string_view kind) {
  static const auto file = loadLifeFile(dir() + "/records/life.json");
  if (file)
    if (auto it = file->find(kind); it != file->end()) return it->second;
  static std::map<std::string, LifeValues, std::less<>> fallback;
  auto it = fallback.find(kind);
  if (it == fallback.end()) {
    if (file) hb::log::error("records/life.json: no record for the kind '", kind, "'");
    it = fallback.emplace(std::string(kind), builtIn(kind)).first;
  }
  return it->second;
}

UnitLife& addLife(hb::SceneObject& root, PlayerDirection& body, const FighterParams& p) {
  auto& life = root.addComponent<UnitLife>();
  lifeValues(p.kind).applyTo(life);
  life.playDir = &body;
  life.Joueur = p.player;
  life.Ally = p.layer == PlayerSideLayer;
  life.centre = body.rb;
  // Entry 4 is the body controller on the root, which the stun reaches through it. The ability
  // controller stays out: its step puts up the continue button and turns the nearest enemy
  // after the player's death, so switching it off at death would lose both. The enemy
  // controller has no step of its own (its analysis is a delayed call that skips stunned and
  // dead bodies itself), so listing it would change nothing.
  life.scriptRemove = {hb::Ref<hb::Component>(body.jambe_1), body.jambe_2, body.piedScript1,
                       body.piedScript2, &body};
  return life;
}

void placeSandboxLife(hb::Engine& engine) {
  if (!engine.findFirst<GameManage>()) engine.instantiate("GameManage", {0, 0});
  if (hb::SceneObject* enemy = engine.instantiate("fighter_enemy", {-6, 0}))
    enemy->setName("Enemy");
}

} // namespace content
