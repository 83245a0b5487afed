#pragma once
// The flying kick: from step 15 the head and the torso are flown along the live aim (so the
// joystick steers the flight) until step 40, when a recorded touch is resolved. No script is
// switched off and there is no abort.
#include "game/core/attack/head_hit.h"

class hit_pied1 : public BodyStrike {
public:
  static constexpr int kEndStep = 40;
  static constexpr int kFlightStep = 15;
  static constexpr float kHeadSpeed = 20;
  static constexpr float kTorsoSpeed = 10;

  int endStep() const override { return kEndStep; }
  void PunchSound() {}

  void fixedUpdate() override;
};
