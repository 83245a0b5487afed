/*
 * Splits a hit in two: the contact methods only set flags and keep references, and a later step of
 * the ability reacts through the helpers below. knockBody links the halves, since it is
 * overwritten at each contact and gives the point where particles appear. A helper called before
 * any contact therefore shows no particle.
 */
#include "game/core/attack/swing_ability.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"

void SwingAbility::awake() {
  AbilityBase::awake();
  bindMethod("SliceBody", &SwingAbility::SliceBody);
}

bool SwingAbility::isWeapon(const hb::RigidBody* b) {
  return b && b->object().compareTag(WeaponTag);
}

void SwingAbility::contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) {
  // A clash leaves objectInfo as it was, possibly naming an earlier victim, so hitArme is what
  // tells the two cases apart.
  if (isWeapon(rbColl))
    hitArme = true;
  else
    objectInfo = objData;
  knockBody = rbColl;
  hitthings = true;
  SliceBodyv = true;
}

void SwingAbility::contactObject(hb::RigidBody* rbColl) {
  knockBody = rbColl;
  hittobj = true;
}

void SwingAbility::stopOnClash(float recoil, hb::Color particle) {
  hitArme = false;
  Slash = false;
  hb::log::debug(object().name(), ": weapon clash at step ", time);
  throwBack(recoil, particle);
}

void SwingAbility::throwBack(float recoil, hb::Color particle) {
  if (auto* b = knockBody.get()) attack::takeHitParticle(partPunch, particle, b->position());
  if (!playMove) return;
  // With dirHit (1, 0) and recoil 20, both bodies get (-20, 0).
  limb::setVelocity(playMove->rb, dirHit * -recoil);
  limb::setVelocity(playMove->rb2, dirHit * -recoil);
}

void SwingAbility::showHit(float shakeSteps, float shakePower) {
  if (Cam* cam = camData.get()) cam->shake(shakeSteps, shakePower);
  if (const UnitLife* v = objectInfo.get())
    if (auto* b = knockBody.get()) attack::takeHitParticle(partPunch, v->col, b->position());
}

void SwingAbility::showFirstHit(float shakeSteps, float shakePower) {
  // SlashOne is only read here; until the caller sets it, every call shows the hit again.
  if (!SlashOne) showHit(shakeSteps, shakePower);
}
