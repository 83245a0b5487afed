#pragma once
// Weapon slashes of ordinary enemies, swung with the weapon held in the first hand.
//   slice1 - a straight slash: the weapon is drawn back until PrepTime, then driven with the
//            body along the aim until AttackTime;
//   slice2 - a lunging slash: the arm and weapon turn to the aim while the body lifts, then
//            the same drive, the hip lunging by DashForce.
//
// Next-step resolution (SwingAbility): every body met during the swing is hurt, a touched
// weapon is a clash that stops the thrust and throws the owner back against its aim.
//
// slice1 is the step script of every weapon attack of ordinary enemies (the slash with shots,
// the spear, the whip and the gauntlet punch vary it):
//
//   set-up (time 0) -> time + 1 -> eachStep -> openHit at HitboxTime -> drawBack below
//   PrepTime, thrust from PrepTime while the thrust is live -> atAttack at AttackTime (a miss
//   ends, a touch recovers) -> recovery count -> abort when the owner is stunned -> the contact
//   recorded in the last step resolved (a clash, or one body resolution).
//
// A member varies it through the hooks below (the struck-with body, its trail, the motion, the
// knock-back, the hit sound) and the rules it fixes in its constructor.
#include <optional>

#include "game/core/attack/swing_ability.h"

namespace hb {
class Collider;
class SpriteView;
} // namespace hb

class slice1 : public SwingAbility {
public:
  static constexpr float kClashRecoil = 100;     // owner's torso and hip speed after a clash
  static constexpr float kInvincibleRecoil = 20; // the same for an invincible slash
  static constexpr float kShakeSteps = 7;        // fixed shake of a use's first hit
  static constexpr float kShakePower = 0.5f;
  static constexpr float kLiftCentreSpeed = 22; // |dirHit.x| x this lifts a whole victim

  hb::Ref<hb::Collider> hitBox; // the slash's reporting collider (enabled flag switched)
  hb::Ref<hb::SpriteView> sp;   // the weapon sprite, tinted during a use
  float actualAngle = 0;        // carried, not read

  slice1();

  // The abort: the end without giving back the second arm; the hit flags are dropped.
  void StunInCombat() override;

  hb::SceneObject* hitBoxObject() const override;
  void fixedUpdate() override;

protected:
  // What a member of the family fixes in its constructor (slice1's by default).
  struct SlashRule {
    std::optional<bool> combat = true;     // owner's Combat at set-up (none: left as it is)
    bool hurtsAfterThrust = true;          // a body contact after the thrust still hurts
    bool abortsOnContact = false;          // every resolved contact ends the use at once
    bool soundAtAttack = false;            // sounds[1] at AttackTime when something was touched
    bool keepsWeaponAfterRecovery = false; // the end after recovery leaves weapon and trail
    int hitClip = 1;                       // the record's clip of a body hit (-1: none)
  };
  SlashRule rule;

  // Hooks of the step script (slice1's behaviour by default).
  void onSetUp() override {} // the member's own set-up, after the common one
  virtual void eachStep() {} // every step, right after the counters
  virtual void openHit();    // at HitboxTime: hit box on, trail on, sounds[0]
  virtual void drawBack();   // each step below PrepTime
  virtual void thrust();     // each step from PrepTime while the thrust is live
  // An invincible slash keeps its hit box on, ignores the owner's stun and clashes softly.
  virtual bool invincibleSlash() const { return false; }
  // The struck-with body: the held weapon.
  virtual hb::RigidBody* weapon() const;
  // The touched part's knock-back, before knockbackTouch: the weapon's velocity.
  virtual hb::Vec2 touchVelocity() const;
  // A whole victim's centre velocity on a hit (none: left alone): the owner's torso velocity
  // x knockbackCenter, lifted by |dirHit.x| x kLiftCentreSpeed.
  virtual std::optional<hb::Vec2> centreKnock() const;
  // The swing trail: the held weapon's.
  virtual void setTrail(bool on);
  // Extra work of every end and the abort, after the common one.
  virtual void onEnd() {}

  void setUp();
  void atAttack();
  void resolveContact();
  void resolveBody();
  // A miss at AttackTime or the recovery run out.
  void endSlash(bool afterRecovery);
  float clashRecoil() const { return invincibleSlash() ? kInvincibleRecoil : kClashRecoil; }
  void enableHitBox(bool on);
  void tint(hb::Color c);
  // The end-of-use slow-down: the struck-with body and the hand keep half their velocity.
  void halveWeaponAndHand();
  void playClip(int clip, float maxVolume);
  hb::Vec2 torsoVelocity() const;
  hb::Vec2 centreLift() const;
};

class slice2 : public slice1 {
public:
  static constexpr float kLift = 30; // upward force on torso and hip while turning to the aim

  // The hit box is never switched off by the ability, a stun does not abort it and a clash
  // throws the owner back more gently.
  bool invincible = false;
  // Carried, not read.
  ArmeSOPtr weaponData;
  float dashPower = 0;
  float size_Y = 0;

  // A body contact counts only while the thrust is live; no hit sound but one at AttackTime.
  slice2();

  void contactObject(hb::RigidBody*) override {}

protected:
  void drawBack() override;
  void thrust() override;
  bool invincibleSlash() const override { return invincible; }
};
