/*
 * Builds one boss template: a fighter rig with four abilities on its root, each given its record,
 * hit boxes, particles or shots. Helpers make the torso hit boxes and foot jets, which start
 * inactive. The abilities go to the controller's list last, once they are wired together.
 */
#include "content/bosses/charger_boss.h"

#include <array>

#include "content/attack/attack_content.h"
#include "content/enemies/enemy_kinds.h"
#include "content/enemies/toxic.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "game/abilities/boss/boss_charge.h"
#include "game/abilities/boss/toxic_boss.h"
#include "game/core/attack/hit_box.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {

constexpr float kScale = 1.2f;              // fits under the low cave ceilings
constexpr float kSize = kScale * kBodySize; // its lengths against the sheet rig
constexpr int kFallShots = 2;
constexpr int kSpitPool = 5;
// Kept in the same order as the ability pointers passed to listAbilities at the end of build;
// reorder both together.
constexpr std::array kMoves{
    AbilitySlot{"ToxicFallBoss", 12, 25},
    AbilitySlot{"chargeBoss", 90, 25},
    AbilitySlot{"booFly", 60, 10},
    AbilitySlot{"ToxicProjBoss", 250, 20},
};

// The box sits two layers above its body part's own layer, so the part's layer must be set before
// this runs. The size is taken as given: callers scale it by kSize first.
hb::SceneObject& box(hb::Engine& e, hb::RigidBody& part, hb::Vec2 size, ATTACK_CLASS& a,
                     bool ground) {
  hb::SceneObject& o = e.createObject("hitbox", &part.object());
  o.setLayer(part.object().layer() + 2);
  o.addComponent<hb::BoxCollider>(size);
  auto& relay = o.addComponent<HitBoxDefault>();
  relay.Ability = &a;
  relay.hitSol = ground;
  o.setActive(false);
  return o;
}

hb::SceneObject& jet(hb::Engine& e, hb::RigidBody& foot) {
  hb::SceneObject& o = e.createObject("flyJet", &foot.object());
  auto& ps = o.addComponent<hb::ParticleSystem>();
  ps.loop = true;
  ps.burstCount = 0;
  // At 50 a second and at most 0.4 s of life, about 20 particles are alive at once, well under the
  // cap of 40.
  ps.rateOverTime = 50;
  ps.maxParticles = 40;
  ps.shapeDirection = -90;
  ps.shapeAngle = 30;
  ps.startLifetimeMin = 0.2f;
  ps.startLifetimeMax = 0.4f;
  ps.startSpeedMin = 2;
  ps.startSpeedMax = 4;
  ps.startSizeMin = 0.1f;
  ps.startSizeMax = 0.2f;
  ps.startColor = {0.5f, 1, 0.3f, 0.7f};
  ps.sortingOrder = 5;
  o.setActive(false);
  return o;
}

void build(hb::SceneObject& root, hb::Engine& e) {
  FighterParams p = fighterKind("enemy");
  p.kind = "boss";
  p.scale = kScale;
  p.skin = {0.3f, 0.35f, 0.1f, 1};
  p.head = {0.7f, 0.95f, 0.25f, 1};
  PlayerDirection& body = buildFighter(root, e, p);
  auto& fall = root.addComponent<ToxicFallBoss>();
  auto& run = root.addComponent<chargeBoss>();
  auto& fly = root.addComponent<booFly>();
  auto& spit = root.addComponent<ToxicProjBoss>();
  for (AbilityBase* a : {static_cast<AbilityBase*>(&fall), static_cast<AbilityBase*>(&run),
                         static_cast<AbilityBase*>(&fly), static_cast<AbilityBase*>(&spit)}) {
    // Switched off before anything is wired, so no ability starts out enabled with its parts half
    // set.
    a->setEnabled(false);
    a->playMove = &body;
  }
  fall.DataPunch = punchRecord("ToxicFallBoss");
  run.DataPunch = punchRecord("chargeBoss");
  fly.DataPunch = punchRecord("booFly");
  spit.DataPunch = punchRecord("ToxicProjBoss");
  run.angle = 30;
  run.autoKnockback = 8;
  // Both boxes hang on the torso, but each relays to its own ability, and only the fall's has
  // hitSol set. Without a torso neither ability gets a box.
  if (hb::RigidBody* torso = body.rb.get()) {
    run.Hitbox = &box(e, *torso, {0.7f * kSize, 0.8f * kSize}, run, false);
    fall.hitBox = &box(e, *torso, {0.6f * kSize, 0.9f * kSize}, fall, true);
  }
  for (hb::RigidBody* foot : {body.Pied1.get(), body.Pied2.get()})
    if (foot) fly.particle.emplace_back(&jet(e, *foot));
  // The shot is created under the boss, switched off, and only then detached, so it is already
  // inactive when it leaves the root and is no longer the boss's child.
  if (hb::SceneObject* s = e.instantiate(ToxicShotTemplate, root.position2(), 0, &root)) {
    s->setActive(false);
    s->setParent(nullptr, true);
    // Only slot 0 of the five is filled here. If the template gives no object, the list is not
    // resized at all.
    spit.Shots.resize(kSpitPool);
    spit.Shots[0] = s->getComponent<hb::RigidBody>();
  }
  // The fall is linked to the spit through otherAb; its own two slots are left empty by this
  // function.
  fall.otherAb = &spit;
  fall.Shots.resize(kFallShots);
  listAbilities(root, kMoves, {&fall, &run, &fly, &spit}, ListMode::Only);
}

} // namespace

void registerChargerBoss() { hb::Registry::get().addTemplate(ChargerBossTemplate, build); }

} // namespace content
