/*
 * Performs a flying kick whose striking parts are the owner's own feet: they move to the hit layer
 * at set-up and return to the body layer afterwards. Set-up also measures the run-up, which adds
 * to the kick's power. kickStep() then moves the body each step, while contacts only record a
 * victim. end() gives the body back and resolves the hit through coupEnnemy(); a stun skips that
 * resolution.
 */
#include "game/abilities/enemy/hit_one.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/run_angle.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"

using limb::setVelocity;

void Hit_one::awake() {
  AbilityBase::awake();
  // setUp() schedules stop() by this name, so the two strings must match.
  bindMethod("stop", &Hit_one::stop);
  const UnitLife* life = ownerLife();
  hb::Color c = life ? life->col : hb::Color::white();
  c.a = 0.3f;
  for (const auto& ref : partTrail)
    if (hb::ParticleSystem* p = ref.get(); p && !p->object().activeSelf()) {
      p->startColor = c;
      p->object().setActive(true);
    }
}

int Hit_one::bodyLayer() const {
  return playMove && playMove->joueur ? PlayerSideLayer : EnemySideLayer;
}

int Hit_one::hitLayer() const {
  return playMove && playMove->joueur ? PlayerSideHitboxLayer : EnemySideHitboxLayer;
}

void Hit_one::feetToLayer(int layer) {
  if (!playMove) return;
  for (auto* f : {playMove->Pied1.get(), playMove->Pied2.get()})
    if (f) f->object().setLayer(layer);
}

void Hit_one::colourFeet(hb::Color c) {
  if (!playMove) return;
  for (auto* f : {playMove->Pied1.get(), playMove->Pied2.get()})
    if (f)
      if (auto* s = f->object().getComponent<hb::SpriteView>()) s->color = c;
}

// Switching the objects off and on again starts the trails afresh for the new kick.
void Hit_one::restartTrails() {
  for (const auto& ref : partTrail)
    if (hb::ParticleSystem* p = ref.get()) {
      p->object().setActive(false);
      p->object().setActive(true);
    }
}

void Hit_one::stop() {
  colourFeet(hb::Color{1, 0, 0, 1});
  feetToLayer(bodyLayer());
}

// The feet are ordinary body parts that touch things outside the kick too, so contacts are dropped
// while the ability is off or before its first step.
void Hit_one::contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) {
  if (!enabled() || time == 0) return;
  AbilityBase::contactEnnemy(objData, rbColl);
}

void Hit_one::setUp() {
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  // The delay is in seconds, not steps: an AttackTime of 30 with test4 at 1 gives 2 seconds.
  const float delay = test4 * float(p.AttackTime) / 15;
  invoke("stop", delay);
  hb::log::debug(object().name(), ": feet back on the body layer in ", delay, " s");

  realTime = 0;
  Bounce = false;
  colourFeet(hb::Color{0, 0, 0, 1});
  restartTrails();

  hb::RigidBody& torso = *pd.rb;
  const hb::Vec2 hip = pd.rb2 ? pd.rb2->velocity() : hb::Vec2{};
  angle = runup::runAngle(hip, pd.direction);
  // Measured before the body is stopped below.
  dashPowerAdd = angle < kRunAngle && torso.velocity().sqrMagnitude() > kRunSpeed2
                     ? hip.sqrMagnitude() / 100
                     : 0;

  ration = 1;
  pd.Dash = true;
  setVelocity(pd.tete, {});
  torso.setVelocity({});
  dirHit = pd.direction.normalized();
  pd.Combat = true;
  pd.control = false;
  limb::setBalances(pd, false);

  limb::standUp(pd);

  body = pd.Pied1;
  body2 = pd.Pied2;
  feetToLayer(hitLayer());
  hitthings = false;
  if (pd.Pied1 && pd.Pied2) runup::joinFeet(*pd.Pied1, *pd.Pied2, angle);
}

void Hit_one::kickStep() {
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  const float dt = engine().time().fixedDeltaTime;
  if (time < p.PrepTime) {
    // During the wind-up head and torso shift by the same amount in opposite directions, which
    // tips the body. A ReculForce of 5 at 0.02 s per step moves each by 0.1.
    const hb::Vec2 back = dirHit * (p.ReculForce * dt);
    if (auto* h = pd.tete.get()) h->movePosition(h->position() - back);
    pd.rb->movePosition(pd.rb->position() + back);
    return;
  }
  const float f = p.DashForce + dashPowerAdd;
  setVelocity(pd.tete, dirHit * f);
  // The live input steers the feet.
  const hb::Vec2 lead = (dirHit + pd.direction / 3) * (f * dt * ration);
  if (auto* a = pd.Pied1.get()) a->movePosition(a->position() + lead * test1);
  if (auto* b = pd.Pied2.get()) b->movePosition(b->position() + lead * test2);
  // The arms are pulled against the kick with half of DashForce, scaled by test3; the run-up bonus
  // is left out.
  const hb::Vec2 pull = dirHit * (p.DashForce * -0.5f * test3);
  for (auto* arm : {pd.main_1.get(), pd.main_2.get(), pd.bras_1.get(), pd.bras_2.get()})
    if (arm) arm->addForce(pull);
}

void Hit_one::coupEnnemy() {
  PlayerDirection& pd = *playMove;
  // The feet leave the hit layer before the knockback, so the rebound does not strike with them.
  feetToLayer(bodyLayer());
  PunchSound();
  hitParticle();
  const float ax = std::abs(dirHit.x);
  // The rebound goes upwards for a level or downward kick: (1, 0) gives (0.5, 1) and (0, -1) gives
  // (0, 1.5). A kick straight up gives (0, -1.5), sending the owner down.
  const hb::Vec2 r{0.5f * dirHit.x, ax - dirHit.y * (1.5f - ax)};
  for (const auto* part : {&pd.rb, &pd.rb2, &pd.jambe_1R, &pd.jambe_2R, &pd.Pied1, &pd.Pied2})
    setVelocity(*part, r * autoKnockback);
  knockCentre();
  knockTouched(rec().knockbackTouch);
  hurtVictim();
  if (Cam* c = camData.get()) c->shake(kShakeSteps, kShakePower);
}

void Hit_one::end() {
  PlayerDirection& pd = *playMove;
  pd.Dash = pd.Combat = pd.control = false;
  limb::setBalances(pd, true);
  setEnabled(false); // the trails keep running
  if (hitthings) {
    if (objectInfo)
      coupEnnemy();
    else
      hb::log::warnOnce("hit-one-no-victim", object().name(),
                        ": touched a body part with no life; counted as a miss");
  }
  time = 0;
  // With numAbilities at zero or below, the kick costs its owner a stun, hit or miss, and the
  // limbs lose their speed.
  if (pd.numAbilities <= 0) {
    if (UnitLife* own = ownerLife()) own->StunActivate(3);
    for (const auto* part :
         {&pd.tete, &pd.bras_1, &pd.main_1, &pd.bras_2, &pd.main_2, &pd.jambe_1R, &pd.jambe_2R})
      setVelocity(*part, {});
  }
}

void Hit_one::fixedUpdate() {
  if (!readyOrOff("hit-one-not-ready", "a flying kick")) return;
  if (time == 0) setUp();
  ++time;
  ++realTime;
  kickStep();
  // Lowered after the move, so the feet's reach shrinks by a hundredth per step: the first step
  // uses 1, the twenty-first 0.8.
  ration -= 0.01f;
  // Leaving before end() means a stun on the final step cancels the hit.
  if (abortIfStunned()) return;
  // An AttackTime of 0 (refused by the records) would end at once.
  if (test4 * float(rec().AttackTime) <= float(time)) end();
}

// Unlike end(), this stops the trails and drops a recorded contact unresolved.
void Hit_one::StunInCombat() {
  for (const auto& ref : partTrail)
    if (hb::ParticleSystem* p = ref.get()) p->object().setActive(false);
  setEnabled(false);
  time = realTime = 0;
  hitthings = hittobj = false;
  if (PlayerDirection* pd = playMove.get()) {
    pd->Dash = pd->Combat = pd->control = false;
    limb::setBalances(*pd, true);
  }
  feetToLayer(bodyLayer());
}
