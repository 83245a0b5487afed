#pragma once
// The contact rule the player's punch, energy blast and guns share: a hit box's report is
// recorded (victim, touched body and flag) without moving the counter, and the ability's own
// next step deals with it; a ground contact does nothing. While `resetHit` is set reports are
// ignored; the delayed call "resetHitFu" clears it.
#include "game/core/attack/attack_class.h"

class NextStepHitAbility : public AbilityBase {
public:
  bool resetHit = false; // contacts are ignored while set

  void contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) override;
  void contactObject(hb::RigidBody* rbColl) override;
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void resetHitFu() { resetHit = false; }

  // AbilityBase's, with "resetHitFu" bound for delayed calls.
  void awake() override;
};
