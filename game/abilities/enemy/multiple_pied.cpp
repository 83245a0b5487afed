/*
 * Draws the first leg back and then drives its foot along the aim, while the second foot is slowed
 * on each step. setUp takes the first leg script, arm control and the listed joints; resolveThrust
 * returns the joints at AttackTime. The leg script comes back at once on a miss but at the end of
 * the recovery on a hit, and StunInCombat returns both early.
 */
#include "game/abilities/enemy/multiple_pied.h"

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"

using limb::turnTo;

MultiplePied::MultiplePied() {
  options.init = InitRule::NotPlayer;
  options.shake = false;
}

// A contact let through while idle could move time off 0, and the next use would then skip setUp.
void MultiplePied::contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) {
  // The hit box never goes off: only a use that has not resolved yet takes a contact.
  if (!enabled() || time == 0 || timeRecovery > 0) return;
  AbilityBase::contactEnnemy(objData, rbColl);
}

void MultiplePied::contactObject(hb::RigidBody*) {}

void MultiplePied::setDesLimits(bool on) {
  for (const auto& j : des)
    if (auto* joint = j.get()) joint->setUseLimits(on);
}

void MultiplePied::setHand1Limits(bool on) {
  if (auto* j = playMove ? playMove->mainH_1.get() : nullptr) j->setUseLimits(on);
}

void MultiplePied::setLeg1(bool on) {
  if (auto* l = playMove ? playMove->jambe_1.get() : nullptr) l->setEnabled(on);
}

void MultiplePied::setUp() {
  PlayerDirection& pd = *playMove;
  timeRecovery = 0;
  pd.Combat = true;
  pd.controlBras = pd.controlBras2 = false;
  setLeg1(false);
  dirHit = pd.direction.normalized();
  setBalance(true);
  setDesLimits(false);
}

void MultiplePied::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time == 0) setUp();
  advance();
  const float a = attack::aimAngle(dirHit);
  auto* standing = pd.Pied2.get();
  if (time < p.PrepTime) {
    // On its own this halves the foot's speed in about 70 steps, so the standing leg brakes gently
    // instead of locking.
    if (standing) standing->setVelocity(standing->velocity() / kFootDamping);
    turnTo(pd.Pied1, a + 90);
    if (auto* leg = pd.jambe_1R.get()) leg->addForce(dirHit * -p.ReculForce);
  } else if (timeRecovery == 0) {
    if (standing) standing->setVelocity(standing->velocity() / kFootDamping);
    turnTo(pd.Pied2, 0);
    turnTo(pd.jambe_2R, 0);
    turnTo(pd.Pied1, a + 90);
    // The velocity is set anew on each step, so the foot keeps its pace along the aim whatever
    // slowed it the step before.
    if (auto* foot = pd.Pied1.get()) foot->setVelocity(dirHit * p.ReculForce);
  }
  if (time == p.AttackTime) resolveThrust();
  if (recoveryTick()) {
    setHand1Limits(true);
    setLeg1(true); // set-up took the first leg script
  }
  abortIfStunned();
}

void MultiplePied::resolveThrust() {
  // Read before the flags are cleared at the end, and needs a victim as well as a contact.
  const bool hit = hitthings && objectInfo;
  if (!hit) {
    endUse(false);
    setHand1Limits(true);
    setLeg1(true);
    if (auto* l = playMove->jambe_2.get()) l->setEnabled(true);
  }
  setBalance(true);
  // Done for a hit and a miss alike, so the joints are limited again during the recovery although
  // the first leg script is still off.
  setDesLimits(true);
  if (hit) {
    knockCentre();
    knockTouched(rec().knockbackTouch);
    hurtVictim();
    startRecovery();
    hitParticle();
  }
  hitthings = hittobj = false;
  realtime = 0;
}

// Can come at any point of a use, so it restores everything without asking how far the thrust got.
void MultiplePied::StunInCombat() {
  endUse(false);
  setHand1Limits(true);
  setBalance(true);
  hitArme = hitthings = hittobj = false;
  // Give back what the set-up took: the first leg script and the freed joints.
  setLeg1(true);
  setDesLimits(true);
}
