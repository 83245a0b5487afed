/*
 * Runs the punch one physics step at a time, comparing the step counter `time` with the record's
 * limits. The arm is aimed until PrepTime, then the fist is pushed along dirHit until recovery
 * starts at AttackTime. Contacts arrive as the flags hitthings and hittobj, which landPunch and
 * pushObject clear as they handle them. restoreHand gives the hand its tag and limits back, both
 * when recovery ends and on a stun.
 */
#include "game/player/punch_pl.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

using limb::turnTo;

namespace {

using limb::setVelocity;
constexpr float kGuardSeconds = 0.05f;

} // namespace

PunchPl::PunchPl() {
  options.init = InitRule::Always;
  options.takeArm2 = false;
  options.hitBoxOnSideLayer = false;
  options.windUpMaxVolume = sound::kNoWindUp;
  options.objectPushSpeed = kObjectSpeed;
  options.missEndsAtAttack = false;
}

void PunchPl::init() {
  AbilityBase::init();
  hb::log::debug(object().name(), ": punch ready");
}

void PunchPl::PunchSound() { playRandom(rec().sounds, sound::punch::kPlayerRatio, sound::kFull); }

void PunchPl::restoreHand() {
  if (auto* hand = playMove->main_1.get()) hand->object().setTag(std::string(BodyPartTag));
  setHandLimits(true);
}

void PunchPl::StunInCombat() {
  // The use is aborted even without a body; the hand's tag, limits and layer need playMove.
  abortUse();
  if (!playMove) return;
  restoreHand();
  if (auto* hand = playMove->main_1.get())
    hand->object().setLayer(playMove->joueur ? PlayerSideLayer : EnemySideLayer);
}

void PunchPl::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time == 0) {
    setUpCommon();
    if (size.x == 0)
      if (auto* hand = pd.main_1.get()) size = hand->object().localScale();
  }
  advance();
  if (time == p.HitboxTime) {
    setHitBox(true);
    // While the fist is out, other hit boxes take it for an object, not a body part.
    if (auto* hand = pd.main_1.get()) hand->object().setTag(std::string(ObjectTag));
  }
  if (time < p.PrepTime) {
    const float a = attack::aimAngle(dirHit);
    // The fist's offset from the aim follows direction.x: a + 180 at 1, a + 90 at 0, a at -1.
    turnTo(pd.main_1, a + 90 + 90 * pd.direction.x);
    turnTo(pd.bras_1, a - 90);
    turnTo(pd.main_2, a + 90);
    turnTo(pd.bras_2, a + 90);
  } else if (timeRecovery == 0) {
    if (auto* hand = pd.main_1.get()) hand->addForce(dirHit * p.DashForce);
  }
  // Contacts go before resolvePunch, which clears hitthings: a hit pending in the AttackTime step
  // would otherwise be lost.
  if (hitthings) landPunch();
  if (hittobj) pushObject();
  if (time == p.AttackTime) resolvePunch();
  if (recoveryTick()) restoreHand();
  abortIfStunned();
}

void PunchPl::landPunch() {
  // Cleared before the early return, or a part with no life would be handled again in the next
  // step.
  hitthings = false;
  if (!objectInfo) {
    // A body part with no life above it: nothing to hurt.
    hb::log::warnOnce("punch-no-victim", object().name(), ": punched a part with no life");
    return;
  }
  invoke("resetHitFu", kGuardSeconds);
  resetHit = true;
  knockCentre();
  PunchSound();
  hitParticle();
  const hb::Vec2 recoil = dirHit * autoKnockback;
  setVelocity(playMove->rb, recoil);
  setVelocity(playMove->rb2, recoil);
  setVelocity(playMove->jambe_1R, recoil);
  setVelocity(playMove->jambe_2R, recoil);
  knockTouched(rec().knockbackTouch);
  hurtVictim();
  shakeCamera();
}

void PunchPl::pushObject() {
  knockTouched(kObjectSpeed);
  hittobj = false;
  hb::log::debug(object().name(), ": punched an object");
}

void PunchPl::resolvePunch() {
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  startRecovery();
  setBalance(true);
  setHitBox(false);
  // Also wipes the recoil landPunch may have set in this same step. The fist is not in the list
  // and keeps its speed.
  for (const auto* b : {&pd.rb, &pd.rb2, &pd.tete, &pd.jambe_1R, &pd.jambe_2R}) setVelocity(*b, {});
  if (auto* hand = pd.main_1.get()) hand->addForce(dirHit * p.DashForce);
  // A third of DashForce serves as a speed: 300 with a 0.02 s step moves the hip 2 units along a
  // unit aim.
  if (auto* hip = pd.rb2.get())
    hip->movePosition(hip->position() +
                      dirHit * (p.DashForce / 3 * engine().time().fixedDeltaTime));
  hitthings = false;
  realtime = 0;
}
