#pragma once
// Switches a short-lived effect object off again a fixed number of physics steps after it was
// switched on (or destroys it). The feet also find their dust objects by this component.
#include "engine/core/component.h"

class DestroyInTime : public hb::Component {
public:
  int time = 0;
  int timeToDesactive = 0;
  bool DestroyPerma = false;

  void onEnable() override;
  void fixedUpdate() override;
};
