#pragma once
// The healing meditation that combatControl starts with the main button while the joystick is
// idle. It lasts while the button is held (`meditate`) and two tail steps after. The pose, the
// hover and the healing come with the meditation's own work; until then a use only keeps the
// hold-and-tail timing, so the controller's flow is complete.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class combatControl;
class PlayerDirection;

class Medite : public hb::Component {
public:
  hb::Ref<PlayerDirection> playMove;
  hb::Ref<combatControl> cc;
  bool meditate = false; // the button is still held
  int time = 0;
  int numTime = 2; // tail steps still to run

  void StunInCombat();
  void fixedUpdate() override;

private:
  void end();
};
