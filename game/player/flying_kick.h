#pragma once
// The player's flying kicks. FlyingKickCore is the kick both variants share: a short crouch
// against the aim, then a two-footed flight along it whose speed and length grow with the
// run-up, then the resolution at step R = int(test4 x AttackTime) on the first character or
// object a boot hit box touched. In held mode the fighter then hangs limp, carrying a kicked
// enemy (never a boss) or object at the boot, steered with the joystick, until the use ends
// with a throw along the joystick.
//
// Hit_one1 is power 1 (slot power, equipped by combatControl): held mode follows the ability
// button, one bounce off the ground restarts the flight (rebonSc on the hit boxes), and a
// released button ends the use and throws what is carried; the thrown enemy stays on the
// player's side for 1 s and its flying body hurts what it strikes.
#include <vector>

#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"
#include "game/player/player_power.h"

namespace hb {
class ParticleSystem;
class RigidBody;
class SceneObject;
struct Collision;
} // namespace hb

class FlyingKickCore : public AbilityBase {
public:
  // Run-up: a run within this angle of the aim gives a bonus.
  static constexpr float kRunUpAngle = 60;
  static constexpr float kBonusMax = 10;
  static constexpr float kTimingBase = 0.4f;
  static constexpr float kTimingBonusMax = 0.5f;
  static constexpr float kHeldArmBlock = 20;
  static constexpr float kObjectKick = 50;      // speed of a kicked, not carried object
  static constexpr float kThrowEnemy = 80;      // x direction: a thrown enemy
  static constexpr float kThrowObject = 30;     // x direction: a thrown object
  static constexpr float kThrowRecoil = -75;    // x direction: the owner's torso and hip
  static constexpr float kAbortThrow = 40;      // x direction: an enemy let go by an abort
  static constexpr float kAbortSlowDown = 1.1f; // the owner's speeds are divided by this
  static constexpr float kCarryPull = 200;      // pose forces while carrying
  static constexpr float kCarriedObjectSpeed = 5;
  static constexpr float kGrabStun = 5;  // stun strength of a grabbed enemy
  static constexpr float kThrowStun = 4; // stun strength of a thrown enemy

  int realTime = 0;
  hb::Ref<hb::RigidBody> body, body2; // the feet driven in flight
  float dashPowerAdd = 0;             // run-up bonus added to DashForce
  std::vector<hb::Ref<hb::ParticleSystem>> partTrail;
  float ration = 1; // flight factor: 1 at set-up and after a bounce, -0.01 per step
  bool Bounce = false;
  int bounceTime = 0;
  float test1 = 1;    // strength factor (not 0)
  float test4 = 0.4f; // resolution timing factor, kept from the last run-up
  std::vector<hb::Ref<hb::SceneObject>> Hitbox; // the two boot hit boxes
  bool ragdoll = false;                         // held mode
  bool end = false;                             // the drive is over
  bool GrabEnnemy = false, GrabObject = false;
  bool bounceTap = false; // a bounce happened: its sound plays in the next step
  float val = 0;          // rotation offset of a carried enemy's parts (degrees)

  // The resolution step: int(test4 x AttackTime).
  int resolutionStep() const;

  void contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) override;
  void contactObject(hb::RigidBody* rbColl) override;
  void contactSol(hb::Vec2, hb::RigidBody*) override {}

  void fixedUpdate() override;

protected:
  // What tells the two variants apart.
  struct Tuning {
    float runDivisor = 350;     // |v|² giving the full timing bonus at angle 0
    bool clampBonus = true;     // dashPowerAdd at most kBonusMax
    bool takeOffSound = true;   // sounds[3] at set-up
    bool releaseControl = true; // control of the body cleared in every step
    bool hitBoxesAtHitboxTime = true;
    bool characterAtAnyStep = false; // a character contact before HitboxTime counts
    float steer = 0.5f;              // share of the live joystick in the feet's flight
    float armFactor = 1;             // factor of the arms' pull in flight
    bool followButton = true;        // held mode follows the ability button
    float heldArmBlock = kHeldArmBlock;
    float endArmBlock = kHeldArmBlock;
    float anchorFactor = 10;      // carry anchor = B + factor x (B - foot)
    bool releaseOnStunEnd = true; // a carried enemy whose stun ends is thrown
  };
  Tuning tuning;

  // Variant hooks.
  virtual void onSetUpEnd() {}
  // The character hit at the resolution (objectInfo is set).
  virtual void hitCharacter();
  // No character was touched by the resolution.
  virtual void missCharacter() {}
  // The carry anchor's base point B (the boot, or the authored anchor).
  virtual bool anchorBase(hb::Vec2& out) const = 0;
  // Held mode this step (the button, or always).
  virtual bool heldNow() const { return false; }

  // Pieces of the step script.
  void setUp();
  void drive();
  void resolution();
  void recovery();
  void endOfUse();
  void carryEnemy();
  void carryObject();
  void throwEnemy(bool sound);
  void throwObject(bool sound);
  void dropObject();
  void rebound();
  void knockAndHurt();
  void setHitBoxes(bool on);
  void restartTrails();
  void tintTrails();
  void setScripts(bool balances, bool legs, bool feet);
  void slowOwner();
  void abortUse(bool limp);
  // Sends a let-go enemy flying: its centre, torso and head all at `fly`.
  static void fling(UnitLife& v, hb::Vec2 fly);
  // What an abort does to the carried enemy it lets go of, before throwing it.
  virtual void letGoOnAbort(UnitLife&) {}
  bool ownerStunned() const;
  bool anchor(hb::Vec2& out) const;
  void carryPose();
  void carryFeet();
  void throwSound();
  UnitLife* victim() const { return objectInfo.get(); }
  PlayerDirection* victimBody() const;
  hb::Ref<UnitLife> carried_; // the enemy being carried
};

class Hit_one1 : public FlyingKickCore, public PlayerPower {
public:
  // The two boots; the first is the carry anchor.
  std::vector<hb::Ref<hb::SceneObject>> piedSkin;

  Hit_one1();

  // Finds the sound source, camera and hit-particle pool, then starts the idle trails in the
  // owner's colour.
  void init() override;
  // Puts trails, hit boxes and boots onto the feet.
  void weaponInit() override;
  // Combat off.
  void weaponRemove() override;
  // Brings its six parts back from the feet under the kick's object.
  void weaponStow() override;
  // The parts still on the feet go with the kick.
  void onDestroy() override;
  void StunInCombat() override;
  // The bounce (from rebonSc): back to PrepTime along the reflected aim, once per use.
  void bounce(hb::Vec2 normal);

protected:
  bool anchorBase(hb::Vec2& out) const override;
  bool heldNow() const override;
  void letGoOnAbort(UnitLife& v) override;

private:
  template <class F> void forEachPart(F&& f) const;
};

// On a solid collider of the kick that meets the ground: a ground contact during the flight
// bounces the kick once.
class rebonSc : public hb::Component {
public:
  hb::Ref<Hit_one1> kickData;
  void onCollisionEnter(const hb::Collision& c) override;
};
