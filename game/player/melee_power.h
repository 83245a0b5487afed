#pragma once
// What the claw and the gauntlet share: a power object on its own body, hinged to the right
// hand, whose weapon relay reports contacts. Contacts only record (next-step resolution): the
// step script of the power resolves the last one recorded in the following step while the
// swing runs on. A touched body tagged as a weapon is a clash candidate; anything else names
// the victim.
#include "game/core/attack/attack_class.h"
#include "game/player/player_power.h"

namespace hb {
class Collider;
}

class MeleePower : public AbilityBase, public PlayerPower {
public:
  bool Slash = false;           // the swing is live: hits count only while it is true
  bool SlashOne = false;        // the shake and particle of a hit were shown in this use
  bool SliceBodyv = false;      // a contact waits for the step script
  hb::Ref<hb::Collider> hitBox; // the power's reporting collider, on during the swing
  hb::Ref<hb::SceneObject> Trail;
  hb::Ref<hb::RigidBody> rb; // the power's own body
  float actualAngle = 0;     // carried, not read

  MeleePower();

  void contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) override;
  void contactObject(hb::RigidBody* rbColl) override;
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void SliceBody() { SliceBodyv = true; }

  void awake() override;
  // The arms, the hand's limit and the weapon go back to the body controller.
  void weaponRemove() override;

protected:
  static constexpr float kClashRecoil = 50;

  // The contact recorded in the last step: a weapon is a clash, anything else is hit while the
  // swing is live. False when there was none.
  bool processContact();
  virtual void clash() = 0;
  virtual void hitVictim() = 0;
  // A clash's black particle, the fighter thrown back from the aim and one of its clips.
  void clashBack(int firstClip, int clipCount);
  // The end of a use: the body controller gets the hand back, the arm too when `armBack`.
  void endUse(bool armBack);
  // Set-up of a use: flags of an earlier use that was cut short are dropped with it.
  void clearContacts();
  // The power's body turned to the hand's rotation.
  void alignToHand();
  void enableHitBox(bool on);
  void setTrail(bool on);
  void setHandLimit(bool on);
  // One of `count` clips from `first`, drawn at random, at the torso (volume up to 1).
  void playOneOf(int first, int count);
  hb::Vec2 ownVelocity() const;
  hb::Vec2 handVelocity() const;
  static void setVelocity(const hb::Ref<hb::RigidBody>& b, hb::Vec2 v);
  static void halveVelocity(const hb::Ref<hb::RigidBody>& b);
};
