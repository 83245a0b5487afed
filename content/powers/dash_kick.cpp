/*
 * Adds the dash ability to the player's fighter, switched off, together with a damage zone on the
 * head that the ability holds in its hit box list. A second call returns the existing ability
 * unchanged.
 */
#include "content/attack/attack_content.h"
#include "content/powers/player_kicks.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/damage_area.h"
#include "game/player/combat_control.h"
#include "game/player/dash_player.h"

namespace content {
namespace {
constexpr float kHitBoxRadius = 0.3f;
constexpr float kHitDamage = 6;
constexpr float kHitStun = 2;
} // namespace

dashPlayer& addDashKick(hb::SceneObject& root, PlayerDirection& body) {
  if (auto* dash = root.getComponent<dashPlayer>()) return *dash;
  hb::Engine& e = root.engine();
  auto& dash = root.addComponent<dashPlayer>();
  dash.setEnabled(false);
  dash.DataPunch = punchRecord(DashKickRecord);
  dash.playMove = &body;
  dash.test1 = 1;
  // Looked up only once, so combatControl has to be on the root before this call.
  dash.combatcont = root.getComponent<combatControl>();
  // A fighter without a head still gets the dash, but with an empty hit box list.
  if (body.tete) {
    // The head leads the dash: a damage zone on it hurts whom it flies into.
    hb::SceneObject& box = e.createObject("DashHitbox", &body.tete->object());
    box.setLayer(PlayerSideHitboxLayer);
    box.addComponent<hb::CircleCollider>(kHitBoxRadius).setTrigger(true);
    auto& zone = box.addComponent<damageArea>();
    zone.damage = kHitDamage;
    zone.stunDuration = kHitStun;
    // The zone and its object are both off at the start, so a dash needs both switched on to hurt
    // anyone.
    zone.setEnabled(false);
    box.setActive(false);
    dash.Hitbox.emplace_back(&box);
  }
  return dash;
}

} // namespace content
