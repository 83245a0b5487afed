#pragma once
// Weapon slashes of ordinary enemies, swung with the weapon held in the first hand.
//   slice1 - a straight slash: the weapon is drawn back until PrepTime, then driven with the
//            body along the aim until AttackTime;
//   slice2 - a lunging slash: the arm and weapon turn to the aim while the body lifts, then
//            the same drive, the hip lunging by DashForce.
//
// Next-step resolution: a contact never moves the counter. The weapon relay (or hit box)
// records it and the end of the next physics step resolves it while the slash runs on, so every
// body met during the swing is hurt. A touched weapon is a clash: the thrust stops and the
// owner is thrown back against its aim. slice1 is the base the other weapon attacks vary.
#include "game/core/attack/attack_class.h"

namespace hb {
class Collider;
class SpriteView;
} // namespace hb

class slice1 : public AbilityBase {
public:
  static constexpr float kClashRecoil = 100; // owner's torso and hip speed after a clash
  static constexpr float kShakeSteps = 7;    // fixed shake of a use's first hit
  static constexpr float kShakePower = 0.5f;
  static constexpr float kLiftCentreSpeed = 22; // |dirHit.x| x this lifts a whole victim

  bool Slash = false;           // the thrust is live
  bool SlashOne = false;        // the first body hit of this use was resolved
  bool SliceBodyv = false;      // a contact waits for the end of the next step
  hb::Ref<hb::Collider> hitBox; // the slash's reporting collider (enabled flag switched)
  hb::Ref<hb::SpriteView> sp;   // the weapon sprite, tinted during a use
  float actualAngle = 0;        // carried, not read

  slice1();

  // Records the contact for the next step. A body tagged as a weapon is a clash and leaves the
  // victim as it was; anything else names the victim.
  void contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) override;
  void contactObject(hb::RigidBody* rbColl) override;
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void StunInCombat() override;
  void SliceBody() { SliceBodyv = true; }

  hb::SceneObject* hitBoxObject() const override;
  void awake() override;
  void fixedUpdate() override;

protected:
  // Variation points of the family (slice1's behaviour by default).
  virtual void openHit();  // at HitboxTime: hit box on, trail on, sounds[0]
  virtual void drawBack(); // each step below PrepTime
  virtual void thrust();   // each step from PrepTime while the thrust is live
  virtual void atAttack(); // the step of AttackTime
  virtual bool abortsOnStun() const { return true; }
  virtual float clashRecoil() const { return kClashRecoil; }
  // The recorded body contact; slice1 deals damage even after the thrust stopped.
  virtual void resolveBody();

  void setUp();
  void resolveContact();
  void clash();
  void knockVictim(); // touched part, centre, first-hit shake and particle
  void endSlash();
  // The swing trail and the end-of-use slow-down of the held weapon and hand; a thrust with
  // a weapon body of its own replaces them.
  virtual void setTrail(bool on);
  void enableHitBox(bool on);
  void tint(hb::Color c);
  virtual void halveWeaponAndHand();
  hb::Vec2 torsoVelocity() const;
};

class slice2 : public slice1 {
public:
  static constexpr float kInvincibleRecoil = 20;
  static constexpr float kLift = 30; // upward force on torso and hip while turning to the aim

  // The hit box is never switched off by the ability, a stun does not abort it and a clash
  // throws the owner back more gently.
  bool invincible = false;
  // Carried, not read.
  ArmeSOPtr weaponData;
  float dashPower = 0;
  float size_Y = 0;

  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;

protected:
  void openHit() override;
  void drawBack() override;
  void thrust() override;
  void atAttack() override;
  bool abortsOnStun() const override { return !invincible; }
  float clashRecoil() const override { return invincible ? kInvincibleRecoil : kClashRecoil; }
  void resolveBody() override;
};
