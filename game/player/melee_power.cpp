/*
 * Runs the part of a swing that does not depend on the weapon: taking the arm, resolving contacts
 * and giving the arm back. setUpSwing clears old contacts and raises Slash, processContact passes
 * a recorded touch to the derived clash or hitVictim, and closeSwing either ends the use or starts
 * the recovery. The flags are shared with SwingAbility, so set-up must come before contacts are
 * read.
 */
#include "game/player/melee_power.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/player_direction.h"

MeleePower::MeleePower() { options.init = InitRule::Always; }

void MeleePower::weaponInit() {
  if (!playMove) return;
  playMove->controlBras = false;
  setHandLimit(false);
  playMove->controlArme = true;
  alignToHand();
}

void MeleePower::weaponRemove() {
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  pd.controlBras = true;
  pd.controlBras2 = true;
  setHandLimit(true);
  pd.controlArme = false;
  pd.Combat = false;
}

void MeleePower::setUpSwing(hb::Vec2 aim) {
  PlayerDirection& pd = *playMove;
  hitthings = hittobj = hitArme = false;
  SliceBodyv = false;
  timeRecovery = 0;
  Slash = true;
  pd.controlBras = false;
  pd.controlBras2 = false;
  dirHit = aim;
  angle = attack::aimAngle(dirHit);
  setBalance(true);
  SlashOne = false;
  setHandLimit(false);
  pd.controlArme = false;
}

void MeleePower::alignToHand() {
  if (!rb || !playMove) return;
  if (auto* hand = playMove->main_1.get()) limb::turnTo(rb, hand->rotation());
}

void MeleePower::enableHitBox(bool on) {
  if (auto* c = hitBox.get()) c->setEnabled(on);
}

void MeleePower::setTrail(bool on) {
  if (auto* t = Trail.get()) t->setActive(on);
}

void MeleePower::setHandLimit(bool on) {
  if (playMove)
    if (auto* j = playMove->mainH_1.get()) j->setUseLimits(on);
}

void MeleePower::playOneOf(int first, int count) {
  // Both ends count: first 2 and count 3 draw from 2, 3 and 4. The count must be at least 1.
  const int k = engine().random().range(first, first + count - 1);
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(size_t(k)), muted());
}

hb::Vec2 MeleePower::ownVelocity() const { return rb ? rb->velocity() : hb::Vec2{}; }

hb::Vec2 MeleePower::handVelocity() const {
  return playMove && playMove->main_1 ? playMove->main_1->velocity() : hb::Vec2{};
}

bool MeleePower::processContact() {
  if (!SliceBodyv) return false;
  // Cleared before the handler runs, so one record is resolved once. The result is true even when
  // the swing is over and nothing is hit.
  SliceBodyv = false;
  if (hitArme)
    clash();
  else if (Slash)
    hitVictim();
  return true;
}

void MeleePower::clashBack(int firstClip, int clipCount) {
  throwBack(kClashRecoil);
  playOneOf(firstClip, clipCount);
}

void MeleePower::closeSwing(bool armBack) {
  enableHitBox(false);
  Slash = false;
  // hitthings is read twice before it is cleared. After a touch endUse is skipped, so the
  // component stays enabled for the recovery.
  if (!hitthings) endUse(armBack);
  setBalance(true);
  if (hitthings) startRecovery();
  hitthings = false;
  realtime = 0;
}

void MeleePower::endUse(bool armBack) {
  setEnabled(false);
  alignToHand();
  if (PlayerDirection* pd = playMove.get()) {
    pd->Combat = false;
    pd->controlBras = armBack;
    pd->controlBras2 = true;
    // Unlike weaponRemove, this leaves controlArme on and the hand unlimited, since the weapon is
    // still held.
    pd->controlArme = true;
    setHandLimit(false);
    limb::halve(pd->main_1);
  }
  time = 0;
  setTrail(false);
  Slash = false;
}

void MeleePower::abortSwing(bool armBack) {
  endUse(armBack);
  realtime = 0;
  enableHitBox(false);
}

void MeleePower::pushObject(float share) {
  if (!hittobj) return;
  hittobj = false;
  // Replaces the object's velocity: a weapon moving at 10 with share 0.5 leaves it at 5.
  limb::setVelocity(knockBody, ownVelocity() * share);
}
