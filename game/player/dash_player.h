#pragma once
// dashPlayer, the dash kick: the fighter is flung head first along the aim with its feet
// joined; the head is driven (harder after a run-up along the aim) until PrepTime, then the
// whole body is laid along the flight until AttackTime, after which it hangs limp. The use
// never ends on its own: it lasts until the abort, which leaves the body limp. The dash deals
// nothing itself; its hit boxes are authored objects with their own effect, only switched on
// and off here.
#include <vector>

#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class SceneObject;
}
class combatControl;

class dashPlayer : public AbilityBase {
public:
  static constexpr float kRunUpAngle = 60;
  static constexpr float kFlightArmBlock = 5000;
  static constexpr float kLimpArmBlock = 50;
  static constexpr float kAbortSlowDown = 1.1f;

  hb::Ref<combatControl> combatcont; // its grounded flag of the previous step is read
  int realTime = 0;
  float dashPowerAdd = 0;
  float test1 = 1; // dash speed factor
  std::vector<hb::Ref<hb::SceneObject>> Hitbox;
  bool ragdoll = false;
  bool end = false;

  dashPlayer();

  void contactEnnemy(UnitLife*, hb::RigidBody*) override {}
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  // One clip of the record at random, at clamp(1 - d² / 2200, 0, 1) from the camera, whatever
  // the effects switch says.
  void PunchSound();
  void timeNorm() {}

  // The sound source and the camera are found at creation.
  void awake() override;
  void init() override {}
  void fixedUpdate() override;

private:
  void setUp();
  void setHitBoxes(bool on);
  void setScripts(bool balances, bool legs, bool feet);
  bool ownerStunned() const;
};
