#pragma once
// The player's guns, powers 5, 6 and 7: one ability in three templates with three records.
// A use charges while the joystick aims the gun arm (an aim marker turns with it and the camera
// shakes harder the longer the charge lasts), then fires a burst of pooled bullets in one step
// along the aim with a random spread, throws the fighter and the camera back, and recovers. The
// body is never taken: the fighter walks on while aiming. A gun whose record has a
// knockbackTouch above 1 and that holds the controller (power 6) fires again by itself while
// its button is held.
//
// Record fields in the gun's roles: DashForce bullet impulse, ReculForce recoil speed, SizeMax
// spread in degrees, knockbackCenter bullet knock-back, knockbackTouch refire switch,
// otherParam burst size, sounds[0] the shot.
#include <vector>

#include "game/player/next_step_hit.h"
#include "game/player/player_power.h"

class projectil;
class rageManag;

// A recorded contact (see NextStepHitAbility) turns into rage at the next step.
class ShotPl : public NextStepHitAbility, public PlayerPower {
public:
  static constexpr float kRagePerHit = 0.4f;
  static constexpr float kRefireStamina = 0.05f;
  static constexpr float kMuzzleOffset = 0.5f; // along the bullet's own -y from the arm
  static constexpr float kChargeShakeSteps = 5;
  static constexpr float kChargeShakeDivisor = 125; // shake power = realtime / this
  static constexpr float kKickDivisor = 100;        // camera kick = realtime / this per bullet

  hb::Ref<::rageManag> rageManag;
  hb::Ref<hb::ParticleSystem> PrepShot;           // charge effect
  hb::Ref<hb::SceneObject> targetBase;            // aim marker
  std::vector<hb::Ref<hb::RigidBody>> Projectile; // bullet pool; element 0 authored
  std::vector<hb::Ref<projectil>> Proj;           // the bullet component of each member
  int numBullet = 0;                              // bullets still to fire in this burst

  ShotPl();

  // Fills the pool from its first bullet (the first time) and points every bullet's report at
  // this gun.
  void weaponInit() override;
  // Gives the arm back.
  void weaponRemove() override;
  // Puts the pool away, with the bullets' detached hit effects.
  void weaponStow() override;
  // The pool and the effects live at the scene root: they go with the gun.
  void onDestroy() override;
  std::span<const hb::Ref<hb::RigidBody>> keptOutside() const override { return Projectile; }

  void StunInCombat() override;

  void fixedUpdate() override;

private:
  bool poolFilled_ = false;
  void setUp();
  void aim();
  void shoot();
  void endShot();
  void refire();
  void releaseBody();
  void showAim(bool on);
};

// On a gun's bullet: reports the character it touches (while on a side hit layer) to the gun
// that fired it, so that hits fill the player's rage. The bullet hurts by itself.
class shotReport : public hb::Component {
public:
  hb::Ref<ATTACK_CLASS> gun;
  void onTriggerEnter(hb::Collider& other) override;
};
