#pragma once
// Keeps only the joystick that steers the player on the overlay: the other one's object is
// inactive, so a finger on its half (a button press on the right by default) does not bring up
// a joystick that moves nothing. Follows the steering side (`DroiteGauche`) every frame; a
// joystick put away while held is released first.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class ControlPlayer;

class SteeringSide : public hb::Component {
public:
  hb::Ref<ControlPlayer> control;

  void update() override;
};
