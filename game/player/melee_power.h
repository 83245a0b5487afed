#pragma once
// What the sword, the claw and the gauntlet share: a power object on its own body, hinged to
// the right hand, whose weapon relay reports contacts. Contacts only record (next-step
// resolution, SwingAbility): the step script of the power resolves the last one recorded in the
// following step while the swing runs on. A touched body tagged as a weapon is a clash
// candidate; anything else names the victim.
#include "game/core/attack/swing_ability.h"
#include "game/player/player_power.h"

namespace hb {
class Collider;
}

class MeleePower : public SwingAbility, public PlayerPower {
public:
  static constexpr float kClashRecoil = 50;

  hb::Ref<hb::Collider> hitBox; // the power's reporting collider, on during the swing
  hb::Ref<hb::SceneObject> Trail;
  hb::Ref<hb::RigidBody> rb; // the power's own body
  float actualAngle = 0;     // carried, not read

  MeleePower();

  // The arm takes the weapon-holding state for as long as the power is equipped: the body
  // controller leaves it, its hand has no limits and the power's body follows the hand.
  void weaponInit() override;
  // The arms, the hand's limit and the weapon go back to the body controller.
  void weaponRemove() override;

protected:
  // Set-up of a use along `aim`: the contacts of an earlier use that was cut short dropped,
  // the swing live, the arms and the weapon taken, the balance on.
  void setUpSwing(hb::Vec2 aim);
  // The contact recorded in the last step: a weapon is a clash, anything else is hit while the
  // swing is live. False when there was none.
  bool processContact();
  virtual void clash() = 0;
  virtual void hitVictim() = 0;
  // A clash's black particle, the fighter thrown back from the aim and one of its clips.
  void clashBack(int firstClip, int clipCount);
  // The step of AttackTime: the hit box off and the swing over; a miss ends the use (the arm
  // back when `armBack`), a touch starts the recovery.
  void closeSwing(bool armBack);
  // The end of a use: the component off, the power's body turned to the hand, the body
  // controller gets the hand back, the arm too when `armBack`.
  void endUse(bool armBack);
  // The abort: endUse, and the hit box off.
  void abortSwing(bool armBack);
  // An object touched takes `share` of the power's body velocity.
  void pushObject(float share);
  // The power's body turned to the hand's rotation.
  void alignToHand();
  void enableHitBox(bool on);
  void setTrail(bool on);
  void setHandLimit(bool on);
  // One of `count` clips from `first`, drawn at random, at the torso (volume up to 1).
  void playOneOf(int first, int count);
  hb::Vec2 ownVelocity() const;
  hb::Vec2 handVelocity() const;
};
