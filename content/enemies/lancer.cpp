/*
 * Builds the ordinary enemy's rig with its own skin, equips the enemy blade as a spear and adds
 * one thrust ability that works through it. The blade comes first because the thrust borrows its
 * hit box, sprite, body and trail, and the blade's relay must in turn list the thrust.
 */
#include "content/enemies/lancer.h"

#include "content/attack/attack_content.h"
#include "content/enemies/enemy_kinds.h"
#include "content/rig/fighter_rig.h"
#include "content/weapons/enemy_blade.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/spyke.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {

// From beyond the kicks' reach.
constexpr AbilitySlot kThrust{"spyke", 24, 35};

void build(hb::SceneObject& root, hb::Engine& e) {
  FighterParams p = fighterKind("enemy");
  p.skin = {0.45f, 0.42f, 0.6f, 1};
  p.head = p.skin;
  PlayerDirection& body = buildFighter(root, e, p);
  EnemyBlade spear = equipEnemyBlade(e, root, body);

  auto& thrust = root.addComponent<spyke>();
  thrust.setEnabled(false);
  thrust.playMove = &body;
  thrust.DataPunch = punchRecord("spyke");
  thrust.hitBox = spear.hitBox;
  thrust.sp = spear.sprite;
  if (spear.object) thrust.rb = spear.object->getComponent<hb::RigidBody>();
  // The link runs both ways: the thrust takes the relay's trail, and the relay adds the thrust to
  // its abilities.
  if (spear.relay) {
    thrust.Trail = spear.relay->trail;
    spear.relay->Ability.emplace_back(&thrust);
  }
  // A span of one over the single constant, matched by one component.
  listAbilities(root, {&kThrust, 1}, {&thrust});
}

} // namespace

void registerLancer() { hb::Registry::get().addTemplate(LancerTemplate, build); }

} // namespace content
