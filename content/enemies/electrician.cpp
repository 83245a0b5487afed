/*
 * Builds the electrician out of the ordinary enemy and supplies the ball it throws. When the
 * fighter template is instantiated, build() recolours the "enemy" parameters, has buildFighter
 * make the rig, adds the two electric abilities and wires them to a zone, the leg hinges and a
 * first ball. The abilities go last into the controller's list, behind the close strikes. Zone and
 * ball are made inactive and both abilities disabled, so nothing electric acts until an ability is
 * started.
 */
#include "content/enemies/electrician.h"

#include <array>

#include "content/attack/attack_content.h"
#include "content/audio/clips.h"
#include "content/effects/projectile.h"
#include "content/enemies/enemy_kinds.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/effectors.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/electric.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/ai/placeholders.h"
#include "game/core/attack/projectil.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/damage_area.h"
#include "game/core/body/destroy_in_time.h"

namespace content {
namespace {

// Ranges are squared: 14 reaches about 3.7 units and 60 about 7.7. The order has to match the
// {&zone, &ball} list at the end of build(), since the two are paired by index.
constexpr std::array kElectric{
    AbilitySlot{"electricSol", 14, 30},
    AbilitySlot{"electricBall", 60, 20},
};
// Shared by the trigger box and the glow sprite, so what is seen matches what shocks.
constexpr hb::Vec2 kZoneSize{1.4f, 1.8f};
constexpr hb::Color kSpark{0.45f, 0.85f, 1, 0.45f};

// Null both for an empty limb reference and for a limb without a hinge, so a rig lacking the part
// leaves the zone's field null.
hb::HingeJoint* hingeOn(const hb::Ref<hb::RigidBody>& limb) {
  return limb ? limb->object().getComponent<hb::HingeJoint>() : nullptr;
}

// The zone: a kinematic trigger that pushes along its own -y and shocks the limbs entering it.
// It starts aimed at the player's side; the stance turns its mask to the owner's opponents.
hb::RigidBody& buildZone(hb::Engine& e, hb::SceneObject& root) {
  hb::SceneObject& z = e.createObject("electricZone", &root);
  auto& body = z.addComponent<hb::RigidBody>();
  body.setBodyType(hb::BodyType::Kinematic);
  z.addComponent<hb::BoxCollider>(kZoneSize).setTrigger(true);
  auto& fx = z.addComponent<hb::AreaForceField>();
  fx.forceAngle = -90;
  fx.forceMagnitude = 40;
  fx.colliderMask = hb::layerBit(PlayerSideLayer) | hb::layerBit(PlayerSideHitboxLayer);
  auto& shock = z.addComponent<damageArea>();
  shock.damage = 4;
  shock.stunDuration = 1;
  hb::SceneObject& glow = e.createObject("electricGlow", &z);
  auto& s = glow.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::box(kZoneSize, "electricZone");
  s.color = kSpark;
  s.sortingOrder = 7;
  // Switched off last; the glow is a child and goes dark with it.
  z.setActive(false);
  return body;
}

void build(hb::SceneObject& root, hb::Engine& e) {
  FighterParams p = fighterKind("enemy");
  p.skin = {0.25f, 0.45f, 0.6f, 1};
  p.head = {0.5f, 0.9f, 1, 1};
  PlayerDirection& body = buildFighter(root, e, p);
  auto& zone = root.addComponent<electricSol>();
  auto& ball = root.addComponent<electricBall>();
  for (AbilityBase* a : {static_cast<AbilityBase*>(&zone), static_cast<AbilityBase*>(&ball)}) {
    a->setEnabled(false);
    a->playMove = &body;
  }
  zone.DataPunch = punchRecord("electricSol");
  ball.DataPunch = punchRecord("electricBall");
  hb::RigidBody& z = buildZone(e, root);
  zone.hitbox = &z;
  zone.ae = z.object().getComponent<hb::AreaForceField>();
  zone.jambeH_1 = hingeOn(body.jambe_1R);
  zone.jambeH_2 = hingeOn(body.jambe_2R);
  zone.piedH_1 = hingeOn(body.Pied1);
  zone.piedH_2 = hingeOn(body.Pied2);
  // The authored ball rides with the character until the first use detaches it.
  if (hb::SceneObject* b = e.instantiate(ElectricBallTemplate, root.position2(), 0, &root)) {
    // The pool gets its full size of three, but only slot 0 is filled here; if the template can't
    // be instantiated, the pool isn't resized at all.
    b->setActive(false);
    ball.elecBall.resize(ElectricBallPool);
    ball.elecBall[0] = b->getComponent<hb::RigidBody>();
  }
  root.addComponent<particles_e>(); // a marker of its kind, without behaviour
  listAbilities(root, kElectric, {&zone, &ball});
}

} // namespace

// Both builders run only on instantiation, so the ball template is in the registry before an
// electrician asks for it.
void registerElectrician() {
  auto& r = hb::Registry::get();
  r.addTemplate(ElectricBallTemplate, [](hb::SceneObject& root, hb::Engine&) {
    root.setLayer(LooseObjectLayer);
    shotBody(root, 0.22f, {0.45f, 0.85f, 1, 1});
    auto& shot = root.addComponent<projectil>();
    shot.Damage = 8;
    shot.StunTime = 1.5f;
    shot.knockBack = 2;
    shot.soundColHit.AllSounds = {clip("hit")};
    shot.soundCollSol.AllSounds = {clip("land")};
    // A shot that meets nothing goes back to the pool after its flight time.
    root.addComponent<DestroyInTime>().timeToDesactive = kShotFlightSteps;
  });
  r.addTemplate(ElectricTemplate, build);
}

} // namespace content
