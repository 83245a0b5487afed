/*
 * Gives the ordinary enemy a blade and two slashes, added behind the abilities its controller
 * already has. Both slashes share one hit box, one sprite and one relay, all taken from the
 * equipped blade, so the blade must be in hand before they are wired.
 */
#include "content/enemies/swordsman.h"

#include <array>

#include "content/attack/attack_content.h"
#include "content/rig/fighter_rig.h"
#include "content/weapons/enemy_blade.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/slice.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/ai/placeholders.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {

// Beyond the kicks' reach: the straight slash first, the lunging slash from farther.
constexpr std::array kSwordsmanMoves{
    AbilitySlot{"slice1", 12, 40},
    AbilitySlot{"slice2", 30, 25},
};

void build(hb::SceneObject& root, hb::Engine& e) {
  FighterParams p = fighterKind("enemy");
  p.skin = {0.62f, 0.5f, 0.42f, 1};
  p.head = p.skin;
  PlayerDirection& body = buildFighter(root, e, p);
  EnemyBlade blade = equipEnemyBlade(e, root, body);

  auto& straight = root.addComponent<slice1>();
  auto& lunge = root.addComponent<slice2>();
  straight.DataPunch = punchRecord("slice1");
  lunge.DataPunch = punchRecord("slice2");
  lunge.weaponData = armeRecord(EnemyBladeRecord);
  auto* ai = root.getComponent<ennemyManag>();
  // slice2 derives from slice1, so one loop can set up both through the base type.
  for (slice1* s : {&straight, static_cast<slice1*>(&lunge)}) {
    s->setEnabled(false); // they rest until the controller starts them
    s->playMove = &body;
    s->hitBox = blade.hitBox;
    s->sp = blade.sprite;
    blade.relay->Ability.emplace_back(s);
  }
  // Added before the controller check, so a rig without a controller carries it too.
  root.addComponent<DefensePos>(); // a marker of its kind, without behaviour
  if (!ai) return;
  hb::Component* byType[] = {&straight, &lunge};
  // Nothing is cleared, so the earlier strikes keep their places: after n of them, slice1 lands at
  // n and slice2 at n + 1. byType must follow the table's order.
  for (size_t i = 0; i < kSwordsmanMoves.size(); ++i) {
    ai->abilities.emplace_back(byType[i]);
    ai->rangeAbilities.push_back(kSwordsmanMoves[i].range);
    ai->chanceAbilities.push_back(kSwordsmanMoves[i].chance);
  }
}

} // namespace

std::span<const AbilitySlot> swordsmanMoves() { return kSwordsmanMoves; }

void registerSwordsmanContent() {
  // The lancer equips the same blade, but its own registration does not add the blade's template.
  registerEnemyBlade();
  hb::Registry::get().addTemplate(SwordsmanTemplate, build);
}

} // namespace content
