/*
 * Makes two enemy kinds that each know a single ability: a fist strike and a flight. Both follow
 * the same path: build the ordinary rig, recolour it, add the disabled ability with its record,
 * hang an inactive hit box on a limb, and list the ability alone. The ability and its box point at
 * each other, the box through its relay.
 */
#include "content/enemies/bare.h"

#include "content/attack/attack_content.h"
#include "content/enemies/enemy_kinds.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/enemy/exemple_abiltiy.h"
#include "game/abilities/enemy/fear_run.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/hit_box.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {
constexpr AbilitySlot kStrike{"exempleAbiltiy", 6, 60};
constexpr AbilitySlot kFlee{"FearRun", 12, 25};
constexpr float kFleeSlope = 35; // degrees the flight climbs

} // namespace

// Needs a built rig. Without a first hand the ability is still added and listed, but has no hit
// box.
exempleAbiltiy& addBareStrike(hb::SceneObject& root, PlayerDirection& body) {
  auto& a = root.addComponent<exempleAbiltiy>();
  a.setEnabled(false);
  a.playMove = &body;
  a.DataPunch = punchRecord("exempleAbiltiy");
  if (hb::RigidBody* hand = body.main_1.get()) {
    // The box is authored on the owner's side hit layer: the ability never moves it.
    hb::SceneObject& box = root.engine().createObject("hitbox", &hand->object());
    // The hit layer of a side is two above its body layer, so this works for a rig on either side.
    box.setLayer(root.layer() + 2);
    box.setLocalPosition({0, -0.12f});
    box.addComponent<hb::BoxCollider>(hb::Vec2{0.26f, 0.34f});
    box.addComponent<HitBoxDefault>().Ability = &a;
    box.setActive(false);
    a.hitbox = &box;
  }
  // The single slot is passed as a span of one, paired with the single ability.
  listAbilities(root, {&kStrike, 1}, {&a}, ListMode::Only);
  return a;
}

// Built like the strike, but the box surrounds the torso and also reports ground contacts. Without
// a torso the flight is listed with no box.
FearRun& addFearRun(hb::SceneObject& root, PlayerDirection& body) {
  auto& a = root.addComponent<FearRun>();
  a.setEnabled(false);
  a.playMove = &body;
  a.DataPunch = punchRecord("FearRun");
  a.angle = kFleeSlope;
  if (hb::RigidBody* torso = body.rb.get()) {
    // Around the torso: the flight stumbles when it runs into a wall or a crate.
    hb::SceneObject& box = root.engine().createObject("Hitbox", &torso->object());
    box.setLayer(root.layer() + 2);
    box.addComponent<hb::BoxCollider>(hb::Vec2{0.5f, 0.8f});
    auto& relay = box.addComponent<HitBoxDefault>();
    relay.Ability = &a;
    // Without this flag the relay would not be asked to report the level, which the stumble
    // depends on.
    relay.hitSol = true;
    box.setActive(false);
    a.Hitbox = &box;
  }
  listAbilities(root, {&kFlee, 1}, {&a}, ListMode::Only);
  return a;
}

void registerBareStriker() {
  hb::Registry::get().addTemplate("fighter_bare", [](hb::SceneObject& root, hb::Engine& e) {
    FighterParams p = fighterKind("enemy");
    p.skin = {0.5f, 0.5f, 0.55f, 1};
    p.head = p.skin;
    // The nested call runs buildFighter before addBareStrike starts, so the root's layer and limbs
    // are ready when the strike reads them.
    addBareStrike(root, buildFighter(root, e, p));
  });
  hb::Registry::get().addTemplate("fighter_coward", [](hb::SceneObject& root, hb::Engine& e) {
    FighterParams p = fighterKind("enemy");
    p.skin = {0.85f, 0.8f, 0.45f, 1};
    p.head = p.skin;
    addFearRun(root, buildFighter(root, e, p));
  });
}

} // namespace content
