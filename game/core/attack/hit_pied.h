#pragma once
// The legs-together kick: 19 steps of drive (head and feet pushed back along the aim, hands
// thrown forward, the legs held together), then the body coasts until step 45, when it is
// stilled and a recorded touch is resolved. No abort.
#include "game/core/attack/head_hit.h"

class hit_pied : public BodyStrike {
public:
  static constexpr int kEndStep = 45;
  static constexpr int kDriveSteps = 19;
  static constexpr int kUnfreezeStep = 15;

  int endStep() const override { return kEndStep; }
  void PunchSound() {}

  void fixedUpdate() override;

private:
  void setScripts(PlayerDirection& pd, bool on);
};
