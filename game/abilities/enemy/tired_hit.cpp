/*
 * Throws the owner's whole body along an aim fixed on the first step, driven by a step counter
 * compared with the times of the Punch record. The set-up takes the limbs' joint limits, balance
 * and arm control away, and two poses then steer the body until recovery begins. Contacts only
 * raise a flag that fixedUpdate consumes. Whatever the set-up took has to be given back on both
 * ways out, the normal finish and StunInCombat.
 */
#include "game/abilities/enemy/tired_hit.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

using limb::turnTo;

namespace {

using limb::setVelocity;
void limits(const hb::Ref<hb::HingeJoint>& j, bool on) {
  if (auto* joint = j.get()) joint->setUseLimits(on);
}
} // namespace

TIredHit::TIredHit() { options.init = InitRule::Always; }

void TIredHit::contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) {
  objectInfo = objData;
  knockBody = rbColl;
  hitthings = true;
}

// A list with one entry switches just that one, and entries past the second are left alone.
void TIredHit::setHitBoxes(bool on) {
  for (size_t i = 0; i < hitbox.size() && i < 2; ++i)
    if (auto* box = hitbox[i].get()) box->setActive(on);
}

void TIredHit::setLegJoints(bool feet, bool legs, bool on) {
  if (feet) limits(piedH_1, on), limits(piedH_2, on);
  if (legs) limits(jambeH_1, on), limits(jambeH_2, on);
}

void TIredHit::giveArmsBack() {
  PlayerDirection& pd = *playMove;
  pd.controlBras = !pd.controlArme;
  limits(pd.mainH_1, !pd.controlArme);
  pd.controlBras2 = true;
  limits(pd.mainH_2, true);
}

// The counters and flags are reset before the owner check, so the next use begins at its set-up
// even if playMove is empty here.
void TIredHit::StunInCombat() {
  setEnabled(false);
  time = timeRecovery = 0;
  hitthings = hittobj = hitArme = false;
  setHitBoxes(false);
  if (!playMove) return;
  playMove->Combat = false;
  giveArmsBack();
  limb::setBalances(*playMove, true);
  limb::setLegs(*playMove, true);
  // The hips were freed with the feet; both go back, or the legs would swing loose for good.
  setLegJoints(true, true, true);
}

void TIredHit::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time == 0) {
    beginUse();
    pd.controlBras = pd.controlBras2 = false;
    setHandLimits(false);
    setLegJoints(true, true, false);
    limb::setLegs(*playMove, false);
    limb::setBalances(*playMove, false);
    dirHit = pd.direction; // raw: a longer aim throws harder
  }
  advance();
  if (time == p.HitboxTime) {
    setHitBoxes(true);
    for (const auto* b : {&pd.tete, &pd.rb2, &pd.rb}) setVelocity(*b, dirHit * p.DashForce);
  }
  // This has to come before resolveLaunch, which clears hitthings; the other way round, a contact
  // pending at the AttackTime step would be lost.
  if (hitthings) landContact();
  const float A = attack::aimAngle(dirHit) + 90;
  if (time < p.PrepTime)
    windUp(A);
  else if (timeRecovery == 0)
    launchPose(A);
  if (time == p.AttackTime) resolveLaunch();
  if (recoveryRunsOut()) finish();
  abortIfStunned();
}

// The flag drops before the victim check, so a contact without a life is discarded instead of
// being retried every step, and a later contact can raise it again.
void TIredHit::landContact() {
  hitthings = false;
  if (!objectInfo) {
    hb::log::warnOnce("tired-hit-no-victim", object().name(),
                      ": touched a body part with no life; nothing to hurt");
    return;
  }
  knockCentre();
  knockTouched(rec().knockbackTouch);
  hurtVictim();
  hitParticle();
}

// With A = 90 the feet aim at 80 and 100 and the jambe bodies at 200 and -20, so the legs fold to
// opposite sides.
void TIredHit::windUp(float A) {
  PlayerDirection& pd = *playMove;
  turnTo(pd.Pied2, A - 10);
  turnTo(pd.Pied1, A + 10);
  turnTo(pd.jambe_2R, A + 110);
  turnTo(pd.jambe_1R, A - 110);
  turnTo(pd.rb, A);
  turnTo(pd.rb2, A);
  turnTo(pd.bras_1, A + 60);
  turnTo(pd.bras_2, A - 60);
  turnTo(pd.main_1, A + 180);
  turnTo(pd.main_2, A + 180);
  turnTo(pd.tete, A);
}

// With A = 90 the first arm gets 270 and the second -90: the same heading, a full turn apart.
void TIredHit::launchPose(float A) {
  PlayerDirection& pd = *playMove;
  for (const auto* b :
       {&pd.Pied2, &pd.Pied1, &pd.jambe_2R, &pd.jambe_1R, &pd.rb, &pd.rb2, &pd.tete})
    turnTo(*b, A);
  turnTo(pd.bras_1, A + 180);
  turnTo(pd.main_1, A + 180);
  turnTo(pd.bras_2, A - 180);
  turnTo(pd.main_2, A - 180);
}

void TIredHit::resolveLaunch() {
  limb::setLegs(*playMove, true);
  // The hips go back with the feet: nothing else would ever limit them again.
  setLegJoints(true, true, true);
  // Only the second hand's limits return here; those of mainH_1 depend on controlArme and wait for
  // giveArmsBack.
  limits(playMove->mainH_2, true);
  setHitBoxes(false);
  limb::setBalances(*playMove, true);
  startRecovery();
  hitthings = false;
  if (hittobj) {
    hittobj = false;
    knockTouched(kObjectSpeed);
  }
  realtime = 0;
}

void TIredHit::finish() {
  setEnabled(false);
  PlayerDirection& pd = *playMove;
  if (auto* trunk = pd.rb.get()) {
    // The legs are set to the trunk's angle at once rather than steered there over several steps.
    const float r = trunk->rotation();
    for (const auto* b : {&pd.jambe_1R, &pd.jambe_2R, &pd.Pied1, &pd.Pied2})
      if (auto* body = b->get()) body->setRotation(r);
  }
  pd.Combat = false;
  giveArmsBack();
  time = 0;
  timeRecovery = 0;
  pd.control = false;
}
