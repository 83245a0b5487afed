#pragma once
// Eases the time scale back to normal speed after anything lowered it (x 1.07 per physics
// step, then exactly 1) and keeps the physics step length at time scale / 50.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class combatControl;

class TimeManip : public hb::Component {
public:
  hb::Ref<combatControl> cc; // not used

  void fixedUpdate() override;
};
