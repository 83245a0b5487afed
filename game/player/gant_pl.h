#pragma once
// The player's gauntlet, power 4. The fist is its own body, hinged to the right hand; its weapon
// relay reports what it touches. One use is a charging punch: until PrepTime the fist is cocked
// back and pointed along the aim, then it is pushed forward while the hip runs along the aim
// faster and faster (0.3 more every step) until AttackTime. The aim follows the joystick at a
// limited turning rate (0.03 per axis and step), so the charge can be steered; the body
// controller keeps the legs.
//
// Every body touched during the charge is hit in the next step at full damage (no body is ever
// cut); only the first hit of a use shakes the camera and shows a particle unless otherParam is
// 1. A weapon touched is a clash that ends the charge: the use resolves in the next step.
#include "game/player/melee_power.h"

class GantPl : public MeleePower {
public:
  static constexpr float kSteer = 0.03f; // aim turn per axis and step
  static constexpr float kAccel = 0.3f;  // lunge speed added every charge step
  static constexpr float kClashArmBlock = 100;
  static constexpr float kShakeSteps = 7;
  static constexpr float kShakePower = 0.5f;

  hb::Vec2 dirHitMemo{}; // the last joystick vector seen pushed (from set-up on)
  float accel = 0;       // run-up speed added to the hip's lunge

  // One axis of the aim moved kSteer toward `to` (down when above it, otherwise up).
  static float steer(float from, float to);

  void weaponInit() override;
  void StunInCombat() override;

  void fixedUpdate() override;

private:
  void setUp();
  void drive();
  void pointFist();
  void resolveCharge();
  void clash() override;
  void hitVictim() override;
};
