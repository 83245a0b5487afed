#pragma once
// The giant kick: a leap along the aim with the second leg thrown out straight, the arms
// flung back. Jump-to-resolution contacts from its hit box; wind-up and impact sounds; no
// camera shake.
#include "game/abilities/enemy/leg_strike.h"

class KickGeant : public LegStrike {
public:
  // The aim of a use is the owner's direction shrunk by this (not normalised).
  static constexpr float kAimDivisor = 1.1f;

  KickGeant();
  // Nothing: the kick's sounds come from its step script.
  void PunchSound() {}

protected:
  void onSetUp() override;
  void windUpPose() override;
  void strikePose() override;

private:
  void upperBody(float a, float s);
};
