#pragma once
// The lunge with swinging arms: one push forward and up, then the upper arms flip between
// forward and back every 10 steps until the resolution. Flat aim (left or right only), no
// sound, no camera shake. Its hit box is authored on the owner's side hit layer.
#include "game/abilities/enemy/leg_strike.h"

class multipleKick : public LegStrike {
public:
  // Steps between two flips of the upper arms.
  static constexpr int kFlipSteps = 10;

  multipleKick();
  void PunchSound() {}

  void fixedUpdate() override;

private:
  void armsPose();
};
