/*
 * Three boss attacks, a ground charge, a flight and a falling slam, are driven step by step from
 * fixedUpdate(), with the step count compared to times in the Punch record. A count of 0 starts an
 * attack, and the step at AttackTime settles it. For the charge and the slam, a miss ends there,
 * while a hit stays enabled through a recovery that finishes in end(). Contact flags gathered on
 * the way decide the outcome, and StunInCombat() puts the body back when an attack is cut short.
 */
#include "game/abilities/boss/boss_charge.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/boss/toxic_boss.h"
#include "game/core/attack/limbs.h"
#include "game/core/attack/shot_pool.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

namespace {

void show(const hb::Ref<hb::SceneObject>& o, bool on) {
  if (hb::SceneObject* s = o.get()) s->setActive(on);
}

} // namespace

// ---- chargeBoss -----------------------------------------------------------------------------

void chargeBoss::start() {
  // The look-ups for every owner, player or not.
  init();
}

float chargeBoss::climbSpeed() const {
  const PlayerDirection& pd = *playMove;
  // Rise that goes with the horizontal speed on a slope of `angle` degrees: at 45 degrees it about
  // equals that speed. The absolute value makes it the same in both facings. It reads pd.accel, so
  // charge() must set that first.
  return std::abs(pd.direction.x) * std::tan(angle * 3.14f / 180) * pd.accel * pd.speed;
}

void chargeBoss::walkingGait() {
  for (Jambe* j : {playMove->jambe_1.get(), playMove->jambe_2.get()})
    if (j) {
      j->multSpeedJambe = kWalkLegSpeed;
      j->multRatioJambe = kWalkLegRatio;
    }
}

void chargeBoss::setUp() {
  hitthings = false;
  timeRecovery = 0;
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  // charge() runs only while this holds, so clearing it during the attack stops the drive.
  pd.control = true;
  dirHit = pd.direction.normalized();
  setBalance(true);
  for (Jambe* j : {pd.jambe_1.get(), pd.jambe_2.get()})
    if (j) {
      // The charge reads SizeMax and ReculForce of its record as leg multipliers; walkingGait()
      // replaces them when the attack ends or is cut.
      j->multSpeedJambe = rec().SizeMax;
      j->multRatioJambe = rec().ReculForce;
    }
  if (hb::SceneObject* box = Hitbox.get()) box->setLayer(sideHitLayer());
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(0), muted());
}

void chargeBoss::charge() {
  PlayerDirection& pd = *playMove;
  pd.accel = kChargeAccel;
  pd.maxSpeed = kChargeMaxSpeed;
  pd.jump = climbSpeed();
  const float dt = engine().time().fixedDeltaTime;
  // Moves by speed times step length: at 10 units per second and a step of 0.02 s, that is 0.2
  // units.
  pd.rb->movePosition(pd.rb->position() +
                      hb::Vec2{pd.direction.x * pd.speed * pd.accel, pd.jump} * dt);
}

// Closes a charge that hit, once its recovery has run out; a miss is closed in resolveCharge().
void chargeBoss::end() {
  setEnabled(false);
  playMove->Combat = false;
  playMove->maxSpeed = kWalkMaxSpeed;
  time = 0;
  walkingGait();
}

void chargeBoss::resolveCharge() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  // The victim may have gone since the contact, so the flag alone is not enough.
  const bool hit = hitthings && objectInfo;
  if (!hit) {
    setEnabled(false);
    pd.Combat = false;
    time = 0;
    walkingGait();
    pd.maxSpeed = kWalkMaxSpeed;
  }
  show(Hitbox, false);
  setBalance(true);
  if (hit) {
    UnitLife* v = objectInfo.get();
    if (v->entier)
      if (auto* c = v->centre.get()) c->setVelocity({0, p.knockbackCenter});
    startRecovery();
    hitParticle();
    // The boss's own body and legs bounce back against the charge: with dirHit (1, 0) and
    // autoKnockback 5 they get (-5, 0).
    for (const auto* part : {&pd.rb, &pd.rb2, &pd.jambe_1R, &pd.jambe_2R})
      if (auto* b = part->get()) b->setVelocity(dirHit * -autoKnockback);
    SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), p.sound(1), muted());
    knockTouched(p.knockbackTouch);
    hurtVictim();
    shakeCamera();
  }
  // Separate from the hit on a unit: an object that was touched is thrown even after a miss, when
  // the component is already disabled.
  if (hittobj) {
    knockTouched(kObjectSpeed);
    hb::log::debug(object().name(), ": the charge threw an object");
  }
  // Cleared last, since the branches above read them; left set, they would count as contacts of
  // the next charge.
  hitthings = hittobj = hitArme = false;
  realtime = 0;
}

void chargeBoss::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  PlayerDirection& pd = *playMove;
  if (time == p.HitboxTime) show(Hitbox, true);
  // The wind-up lifts body and head at a fixed speed and holds walking at 0. Afterwards the charge
  // drives on until a hit starts the recovery.
  if (time < p.PrepTime) {
    for (hb::RigidBody* b : {pd.rb.get(), pd.rb2.get(), pd.tete.get()})
      if (b) b->setVelocity({0, 4});
    pd.maxSpeed = 0;
  } else if (timeRecovery == 0 && pd.control) {
    charge();
  }
  if (time == p.AttackTime) resolveCharge();
  if (recoveryRunsOut()) end();
  abortIfStunned();
}

void chargeBoss::StunInCombat() {
  setEnabled(false);
  time = 0;
  show(Hitbox, false);
  hitthings = hittobj = hitArme = false;
  // What stands above needs no body, so it is done even without playMove.
  if (!playMove) return;
  playMove->Combat = false;
  setBalance(true);
  walkingGait();
  playMove->maxSpeed = kWalkMaxSpeed;
}

// ---- booFly ---------------------------------------------------------------------------------

booFly::booFly() { options.init = InitRule::NotPlayer; }

void booFly::setEffects(bool on) {
  // Uses the first two entries at most and accepts a shorter list.
  for (size_t i = 0; i < particle.size() && i < 2; ++i) show(particle[i], on);
}

void booFly::setLegs(bool on) { limb::setLegs(*playMove, on); }

void booFly::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time == 0) {
    beginUse();
    dirHit = pd.direction;
    // The legs are off for the whole flight, so both ways out, the end below and StunInCombat(),
    // must turn them on again.
    setLegs(false);
    setBalance(true);
    setEffects(true);
    SoundCalcul(0, sound::boss::kHeavyVolume, sound::kRatio, torsoPosition(), p.sound(0), muted());
  }
  advance();
  // Force is added on the steps before PrepTime, so the upward push builds up; from there to
  // AttackTime the body coasts.
  if (time < p.PrepTime) pd.rb->addForce({0, p.DashForce});
  if (time == p.AttackTime) {
    setEffects(false);
    setLegs(true);
    setEnabled(false);
    pd.Combat = false;
    time = 0;
    setBalance(true);
    realtime = 0;
  }
  abortIfStunned();
}

void booFly::StunInCombat() {
  setEnabled(false);
  setEffects(false);
  time = timeRecovery = 0;
  hitthings = hittobj = hitArme = false;
  if (!playMove) return;
  playMove->Combat = false;
  setBalance(true);
  setLegs(true);
}

// ---- ToxicFallBoss --------------------------------------------------------------------------

ToxicFallBoss::ToxicFallBoss() { options.init = InitRule::NotPlayer; }

void ToxicFallBoss::init() {
  AbilityBase::init();
  const ToxicProjBoss* spit = otherAb.get();
  // The model is the first shot of the other ability, so that ability's list must be filled by
  // now.
  hb::RigidBody* model = spit && !spit->Shots.empty() ? spit->Shots[0].get() : nullptr;
  if (!model) {
    hb::log::warnOnce("toxic-fall-no-shot", object().name(),
                      ": the slam has no shot to copy; it releases none");
    return;
  }
  // The length of the list as authored sets how many copies are made. A copy that fails, or that
  // has no rigid body, leaves its slot empty, which releaseShots() skips.
  for (auto& slot : Shots) {
    hb::SceneObject* copy = engine().instantiate(model->object());
    slot = copy ? copy->getComponent<hb::RigidBody>() : nullptr;
  }
}

void ToxicFallBoss::onDestroy() { attack::destroyShotPool(Shots); }

void ToxicFallBoss::contactSol(hb::Vec2, hb::RigidBody* rbColl) {
  knockBody = rbColl;
  hitSol = true;
  // Ends the fall early: with an AttackTime of 80 the count becomes 79, and the next step's
  // advance() brings it to 80. Setting 80 here would carry it past the equality test that settles
  // the slam.
  if (DataPunch) time = DataPunch->AttackTime - 1;
}

void ToxicFallBoss::setUp() {
  timeRecovery = 0;
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  dirHit = pd.direction.normalized();
  setBalance(true);
  // Cleared at the start, so contacts from before this slam do not count.
  hitthings = hittobj = hitSol = false;
  if (hb::SceneObject* box = hitBox.get()) box->setLayer(sideHitLayer());
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(0), muted());
}

void ToxicFallBoss::releaseShots() {
  PlayerDirection& pd = *playMove;
  if (!pd.main_1 || !pd.tete) return;
  const int layer = pd.main_1->object().layer() + 2;
  for (auto& ref : Shots)
    if (hb::RigidBody* s = ref.get()) {
      // Turned off first, so a shot still out from the last slam starts afresh from the head.
      s->object().setActive(false);
      attack::launchShot(*s, layer, pd.tete->position(), s->rotation());
    }
  const float k = rec().PowerCheck;
  // The first two shots part to the right and left whichever way the boss faces: with PowerCheck 3
  // they get (6, 1.5) and (-6, 1.5). Further shots get no impulse here.
  if (Shots.size() > 0 && Shots[0]) Shots[0]->addForce({2 * k, 0.5f * k}, hb::ForceMode::Impulse);
  if (Shots.size() > 1 && Shots[1]) Shots[1]->addForce({-2 * k, 0.5f * k}, hb::ForceMode::Impulse);
}

void ToxicFallBoss::end() {
  setEnabled(false);
  playMove->Combat = false;
  time = 0;
  show(hitBox, false);
}

void ToxicFallBoss::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  PlayerDirection& pd = *playMove;
  if (time == p.HitboxTime) show(hitBox, true);
  if (time == p.PrepTime)
    SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), p.sound(1), muted());
  if (time < p.PrepTime) {
    if (auto* h = pd.tete.get()) h->setVelocity({0, p.ReculForce});
  } else if (timeRecovery == 0) {
    // Set anew on these steps, so the speed stays constant and sideways motion is removed; the
    // sign of DashForce decides whether the body goes up or down.
    pd.rb->setVelocity({0, p.DashForce});
  }
  if (time == p.AttackTime) {
    // The shots go out on a hit and on a miss alike, whether the ground or the count brought the
    // slam here.
    releaseShots();
    const bool hit = hitthings && objectInfo;
    // On a hit the hit box and the Combat flag stay as they are until the recovery runs out and
    // end() is called below.
    if (!hit) end();
    setBalance(true);
    if (hitSol)
      SoundCalcul(0, sound::boss::kHeavyVolume, sound::kRatio, torsoPosition(), p.sound(2),
                  muted());
    if (hit) {
      startRecovery();
      UnitLife* v = objectInfo.get();
      if (v->entier)
        if (auto* c = v->centre.get()) c->setVelocity({0, p.knockbackCenter});
      knockTouched(p.knockbackTouch);
      hurtVictim();
      SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), p.sound(3), muted());
      hitParticle();
    }
    // hitSol is not among these; the next setUp() clears it.
    hitthings = hittobj = hitArme = false;
    realtime = 0;
  }
  if (recoveryRunsOut()) end();
  // A stun during the rise does not stop it.
  if (time >= p.PrepTime) abortIfStunned();
}

void ToxicFallBoss::StunInCombat() {
  setEnabled(false);
  // With the count at 0 the next use runs setUp(), which also clears the contact flags left from
  // this slam.
  time = 0;
  show(hitBox, false);
  if (playMove) playMove->Combat = false;
}
