/*
 * Runs the swelling-fist punch as a step script driven by time. The step at time 0 takes the arm
 * and captures the aim; the steps after it draw the fist back and grow the hand until PrepTime,
 * then drive fist and hip until resolvePunch at AttackTime. A miss ends the use there, while a hit
 * leaves the ability enabled until the recovery runs out and calls finish. The resting size,
 * captured once, is the reference for the growth, the added force and restoreHand, and a stun puts
 * the same state back early.
 */
#include "game/abilities/enemy/hit_two.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

namespace {

using limb::setVelocity;
// Scale per wind-up step. With SizeMax at 2 the hand is at 1.98 times its resting size after 14
// steps, so it grows once more to about 2.08 and stops there.
constexpr float kGrowth = 1.05f;

} // namespace

Hit_Two::Hit_Two() {
  options.init = InitRule::NotPlayer;
  options.takeArm2 = false;
}

// The object that carries the first hand joint; without an owner or that joint the growth and the
// restore are skipped.
hb::SceneObject* Hit_Two::hand() const {
  if (!playMove) return nullptr;
  if (auto* j = playMove->mainH_1.get()) return &j->object();
  return nullptr;
}

void Hit_Two::restoreHand() {
  if (size.x == 0) return; // never captured: nothing to restore
  if (hb::SceneObject* h = hand()) h->setLocalScale(size);
}

void Hit_Two::finish(bool releaseControl) {
  setEnabled(false);
  time = 0;
  timeRecovery = 0;
  if (PlayerDirection* pd = playMove.get()) {
    pd->Combat = false;
    pd->controlBras = true;
    if (auto* j = pd->mainH_1.get()) j->setUseLimits(true);
    if (releaseControl) pd->control = false;
  }
}

void Hit_Two::StunInCombat() {
  finish(false);
  restoreHand();
  setHitBox(false);
  setBalance(true);
  hitthings = hittobj = hitArme = false;
}

void Hit_Two::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  const float dt = engine().time().fixedDeltaTime;
  if (time == 0) {
    hitthings = hittobj = false;
    timeRecovery = 0;
    pd.Combat = true;
    if (auto* j = pd.mainH_1.get()) j->setUseLimits(false);
    pd.controlBras = false;
    // Captured once: reading it again from a hand that is still swollen would make the growth pile
    // up from use to use.
    if (size.x == 0)
      if (hb::SceneObject* h = hand()) size = h->localScale();
    setBalance(true);
    dirHit = pd.direction.normalized();
    if (hb::SceneObject* box = hitBoxObject()) box->setLayer(sideHitLayer());
    hb::log::debug(object().name(), ": punch starts");
    SoundCalcul(0, sound::kWindUp, sound::kRatio, torsoPosition(), p.sound(0), muted());
  }
  advance();
  if (time == p.HitboxTime) setHitBox(true);
  if (time == p.PrepTime)
    SoundCalcul(0, sound::kWindUp, sound::kRatio, torsoPosition(), p.sound(1), muted());

  hb::SceneObject* h = hand();
  if (time < p.PrepTime) {
    if (auto* fist = pd.main_1.get())
      fist->addForce(dirHit * -p.ReculForce, hb::ForceMode::Impulse);
    if (h && h->localScale().x < size.x * p.SizeMax) {
      const hb::Vec3 s = h->localScale();
      h->setLocalScale({s.x * kGrowth, s.y * kGrowth, s.z});
    }
    // Sets the velocity outright on each wind-up step: a ReculForce of 100 moves the torso at 2
    // against the aim.
    setVelocity(pd.rb, dirHit * (p.ReculForce / -50));
  } else if (timeRecovery == 0) {
    // The bigger the fist has grown, the harder it is driven.
    const float g = (h && size.x != 0) ? h->localScale().x / size.x * p.SizeMax * 2 : 0;
    // With SizeMax at 2 and the hand at twice its resting size, g is 2 * 2 * 2 = 8 on top of
    // DashForce.
    if (auto* fist = pd.main_1.get()) fist->addForce(dirHit * (p.DashForce + g));
    if (auto* hip = pd.rb2.get())
      hip->movePosition(hip->position() + dirHit * ((p.DashForce / 3 + g) * dt));
  }
  if (time == p.AttackTime) resolvePunch();
  if (recoveryRunsOut()) finish(true);
  abortIfStunned();
}

void Hit_Two::resolvePunch() {
  PlayerDirection& pd = *playMove;
  if (hitthings && !objectInfo)
    hb::log::warnOnce("hit-two-no-victim", object().name(),
                      ": touched a body part with no life; counted as a miss");
  // Kept in a local because the hand, hit box and balance are restored in between, for a hit and a
  // miss alike.
  const bool hit = hitthings && objectInfo;
  if (!hit) finish(false);
  restoreHand();
  setHitBox(false);
  setBalance(true);
  if (hit) {
    knockCentre();
    SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(3), muted());
    PunchSound();
    startRecovery();
    hitParticle();
    const hb::Vec2 recoil = dirHit * -autoKnockback;
    for (const auto* b : {&pd.rb, &pd.rb2, &pd.jambe_1R, &pd.jambe_2R}) setVelocity(*b, recoil);
    knockTouched(rec().knockbackTouch);
    hurtVictim();
    shakeCamera();
  }
  hitthings = false;
  if (hittobj) {
    // Cleared here so that a later use never pushes a stale body.
    hittobj = false;
    // Reached after a miss too, so a punch that finds no victim still pushes the object.
    knockTouched(kObjectSpeed);
    hb::log::debug(object().name(), ": punched an object");
  }
  realtime = 0;
}
