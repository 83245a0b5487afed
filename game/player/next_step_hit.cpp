/*
 * Keeps one knockBody for both kinds of contact, so the last report wins: an object touched after
 * a victim replaces the body while hitthings stays set.
 */
#include "game/player/next_step_hit.h"

#include "engine/physics/rigid_body.h"
#include "game/core/life/unit_life.h"

void NextStepHitAbility::awake() {
  AbilityBase::awake();
  bindMethod("resetHitFu", &NextStepHitAbility::resetHitFu);
}

void NextStepHitAbility::contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) {
  if (resetHit) return;
  objectInfo = objData;
  knockBody = rbColl;
  hitthings = true;
}

void NextStepHitAbility::contactObject(hb::RigidBody* rbColl) {
  if (resetHit) return;
  knockBody = rbColl;
  hittobj = true;
}
