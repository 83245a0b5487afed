/*
 * Takes the legs for a strike, gives them back, and resolves the strike without an impact sound.
 * takeLegs and giveBack are a pair: what the first frees, the second must restore, or the
 * character is left with loose joints and idle leg scripts.
 */
#include "game/abilities/enemy/leg_strike.h"

#include "engine/physics/hinge_joint.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"

LegStrike::LegStrike() {
  options.init = InitRule::NotPlayer;
  options.shake = false;
}

void LegStrike::setLimits(const hb::Ref<hb::HingeJoint>& j, bool on) {
  if (auto* joint = j.get()) joint->setUseLimits(on);
}

void LegStrike::setLegScripts(bool on) {
  if (!playMove) return;
  if (auto* l = playMove->jambe_1.get()) l->setEnabled(on);
  if (auto* l = playMove->jambe_2.get()) l->setEnabled(on);
}

void LegStrike::takeLegs() {
  for (auto* j : {&jambeH_1, &jambeH_2, &piedH_1, &piedH_2}) setLimits(*j, false);
  setLegScripts(false);
}

void LegStrike::giveBack() {
  setLegScripts(true);
  for (auto* j : {&piedH_1, &piedH_2, &jambeH_1, &jambeH_2}) setLimits(*j, true);
  setHandLimits(true);
}

void LegStrike::landSilentHit() {
  knockCentre();
  knockTouched(rec().knockbackTouch);
  hurtVictim();
  startRecovery();
  hitParticle();
}

// The body is given back before the outcome is known, so a hit recovers with its limits already
// on. A touched object is pushed after a hit or a miss, then both contact flags are cleared for
// the next use.
void LegStrike::resolveSilent() {
  giveBack();
  setBalance(true);
  setHitBox(false);
  const bool hit = hitthings && objectInfo;
  if (!hit)
    endUse(false);
  else
    landSilentHit();
  if (hittobj) {
    knockTouched(options.objectPushSpeed);
    hittobj = false;
  }
  hitthings = false;
  realtime = 0;
}
