#include "content/attack/attack_content.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "content/audio/clips.h"
#include "content/content.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "game/core/attack/hit_box.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/player/punch_pl.h"

namespace content {
namespace {

template <class T> using Table = std::map<std::string, std::shared_ptr<const T>, std::less<>>;

// Every file of records/ whose name starts with prefix and ends in .json, in name order.
std::vector<std::string> recordFiles(std::string_view prefix) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir() + "/records", ec)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with(prefix) && name.ends_with(".json")) out.push_back(e.path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

template <class T, class Load> Table<T> loadAll(std::string_view prefix, const Load& load) {
  Table<T> table;
  for (const std::string& path : recordFiles(prefix)) {
    auto file = load(path);
    if (!file) continue; // logged by the reader; its records stay unknown
    for (auto& [name, rec] : *file) {
      if (table.contains(name))
        hb::log::error(path, ": ", name, ": record already defined in another file");
      else
        table.emplace(name, std::make_shared<const T>(std::move(rec)));
    }
  }
  return table;
}

template <class T>
std::shared_ptr<const T> lookup(const Table<T>& table, std::string_view name, const char* kind) {
  if (auto it = table.find(name); it != table.end()) return it->second;
  hb::log::warnOnce(hb::log::concat(kind, ":", name), "no ", kind, " record named '", name, "'");
  return nullptr;
}

// The fist: a solid box on the side hit layer, a little wider than the hand's lower half and
// standing 0.12 past its end, so a straight punch reaches a fighter standing next to its owner
// without needing a long lunge.
constexpr hb::Vec2 kFistSize{0.2f, 0.3f};
constexpr hb::Vec2 kFistOffset{0, -0.15f}; // from the hand's centre, towards its end

hb::SceneObject& buildHitParticle(hb::Engine& e, hb::SceneObject& parent, int i) {
  hb::SceneObject& o = e.createObject("HitParticle" + std::to_string(i), &parent);
  auto& ps = o.addComponent<hb::ParticleSystem>();
  ps.duration = 0.1f;
  ps.burstCount = 14;
  ps.maxParticles = 16;
  ps.startLifetimeMin = 0.15f;
  ps.startLifetimeMax = 0.35f;
  ps.startSpeedMin = 2;
  ps.startSpeedMax = 6;
  ps.startSizeMin = 0.06f;
  ps.startSizeMax = 0.16f;
  ps.gravityModifier = 0.3f;
  ps.sortingOrder = 20;
  o.setActive(false); // free until a hit takes it; it switches itself off when done
  return o;
}

} // namespace

hb::ClipPtr attackClip(std::string_view name) { return clip(name); }

std::optional<std::map<std::string, Punch, std::less<>>> loadPunchFile(const std::string& path) {
  return loadRecordFile<Punch>(path, [](const nlohmann::json& j, std::string_view where) {
    return Punch::fromJson(j, where, attackClip);
  });
}

std::optional<std::map<std::string, ArmeSO, std::less<>>> loadArmeFile(const std::string& path) {
  return loadRecordFile<ArmeSO>(path, [](const nlohmann::json& j, std::string_view where) {
    return ArmeSO::fromJson(j, where);
  });
}

PunchPtr punchRecord(std::string_view name) {
  static const Table<Punch> table = loadAll<Punch>("punch", loadPunchFile);
  return lookup(table, name, "Punch");
}

ArmeSOPtr armeRecord(std::string_view name) {
  static const Table<ArmeSO> table = loadAll<ArmeSO>("armeso", loadArmeFile);
  return lookup(table, name, "ArmeSO");
}

PunchPl& addFistPunch(hb::SceneObject& root, PlayerDirection& body, const FighterParams& p) {
  hb::Engine& e = root.engine();
  auto& punch = root.addComponent<PunchPl>();
  punch.setEnabled(false);
  punch.playMove = &body;
  punch.DataPunch = punchRecord("PunchPl");
  punch.autoKnockback = 3;
  if (hb::RigidBody* hand = body.main_1.get()) {
    hb::SceneObject& box = e.createObject("Hitbox", &hand->object());
    box.setLayer(p.layer + 2); // the side hit layer of the rig's side
    box.setLocalPosition({kFistOffset * p.size(), 0});
    auto& c = box.addComponent<hb::BoxCollider>(kFistSize * p.size());
    c.setFriction(0.4f);
    c.setBounciness(0);
    auto& relay = box.addComponent<HitBoxDefault>();
    relay.Ability = &punch;
    relay.hitSol = false;
    box.setActive(false); // off while the punch is idle
    punch.Hitbox = &box;
  }
  return punch;
}

void placeWeaponList(hb::Engine& engine) {
  if (!engine.findFirst<weaponList>(true)) engine.instantiate("weaponList", {0, 0});
}

void registerAttackContent() {
  hb::Registry::get().addTemplate("weaponList", [](hb::SceneObject& root, hb::Engine& e) {
    auto& list = root.addComponent<weaponList>();
    for (int i = 0; i < HitParticleCount; ++i)
      list.particleEffect.emplace_back(
          buildHitParticle(e, root, i).getComponent<hb::ParticleSystem>());
  });
}

} // namespace content
