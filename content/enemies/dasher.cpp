#include "content/enemies/dasher.h"

#include <array>

#include "content/attack/attack_content.h"
#include "content/enemies/enemy_kinds.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/abilities/enemy/dash.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {

// Close in, the dodge backs off; within reach of a dash, it leaps away when near (squared
// distance 200 or less) and closes the gap beyond.
constexpr std::array kDasherMoves{
    AbilitySlot{"esquive", 25, 20},
    AbilitySlot{"dash", 400, 12},
};

} // namespace

std::span<const AbilitySlot> dasherMoves() { return kDasherMoves; }

void addDasherMoves(hb::SceneObject& root, PlayerDirection& body) {
  auto& dodge = root.addComponent<esquive>();
  auto& leap = root.addComponent<dash>();
  dodge.DataPunch = punchRecord("esquive");
  leap.DataPunch = punchRecord("dash");
  auto* ai = root.getComponent<ennemyManag>();
  for (EnemyMove* m : {static_cast<EnemyMove*>(&dodge), static_cast<EnemyMove*>(&leap)}) {
    m->setEnabled(false); // they rest until the controller starts them
    m->playMove = &body;
    m->ctr = ai;
  }
  if (!ai) return;
  hb::Component* byType[] = {&dodge, &leap};
  for (size_t i = 0; i < kDasherMoves.size(); ++i) {
    ai->abilities.emplace_back(byType[i]);
    ai->rangeAbilities.push_back(kDasherMoves[i].range);
    ai->chanceAbilities.push_back(kDasherMoves[i].chance);
  }
}

void registerDasherContent() {
  hb::Registry::get().addTemplate("fighter_dasher", [](hb::SceneObject& root, hb::Engine& e) {
    // The ordinary enemy's body, life and close strikes; a blue skin tells it apart.
    FighterParams p = fighterKind("enemy");
    p.skin = {0.2f, 0.45f, 0.6f, 1};
    p.head = p.skin;
    addDasherMoves(root, buildFighter(root, e, p));
    // Its dash takes it up to a target above it while it searches.
    if (auto* leap = root.getComponent<dash>()) setSearchJump(root, *leap);
  });
}

} // namespace content
