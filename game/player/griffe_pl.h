#pragma once
// The player's claw, power 3. The claw is its own body, hinged to the right hand; its weapon
// relay reports what it touches. One use is a lunging spin: until PrepTime the whole body dashes
// along the joystick while the hand and claw are held back, then the claw and hand are spun by a
// torque whose sign alternates from one use to the next while the hip keeps lunging, until
// AttackTime.
//
// Every body touched during the spin is hit in the next step at full damage, with the shake and
// particle each time; a blow whose damage exceeds the victim's health marks it to be cut apart
// at its death. Any weapon touched is a clash that throws the fighter back and blocks the arm a
// while, but the spin goes on.
#include "game/player/melee_power.h"

namespace hb {
class SpriteView;
}

class GriffePl : public MeleePower {
public:
  static constexpr float kClashArmBlock = 50;
  static constexpr float kShakeSteps = 7;
  static constexpr float kShakePower = 0.5f;
  static constexpr float kObjectShare = 0.5f; // of the claw's velocity given to a touched object

  int dir = 1;                     // spin sign, -1 or 1: drawn by init, negated at every set-up
  bool sound = false;              // cleared at set-up, not read
  hb::Ref<hb::SpriteView> swordSp; // the claw's sprite, given the record's colour

  // The draw of the first spin sign, with the common look-ups.
  void init() override;

  void StunInCombat() override;

  void fixedUpdate() override;

private:
  void setUp();
  void drive();
  void resolveSpin();
  void clash() override;
  void hitVictim() override;
};
