#pragma once
// Desktop keys as fingers on the overlay: tells the input service where the arrow/WASD finger
// goes down (the rest centre of the joystick that steers the player) and where J, K and L press
// (the centres of the three buttons). Kept current every frame, so a moved control or a new
// steering side is followed; the places are cleared when the overlay goes away. A joystick put
// away (a cinematic hides the controls) drops its finger; when it is back, a held arrow presses
// it again, so a key held through the cinematic steers afterwards.
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace hb {
class CanvasRect;
}
class ControlPlayer;

class KeyboardFingers : public hb::Component {
public:
  hb::Ref<ControlPlayer> control;
  std::array<hb::Ref<hb::CanvasRect>, 3> buttons; // button 0, 1 and the main button 2
  // Travel of the finger from the centre, as a share of the background's width. Just inside
  // the clamp (a vector of 0.2498, a direction of 0.999): further out, the floating background
  // would follow the finger, and the next held direction would then be measured from a moved
  // centre.
  float reach = 0.1249f;
  // Up with a side key: the finger goes this many degrees above the horizontal. At 45 degrees
  // the air steering's lift (0.71 of the input) barely carries a fighter's weight, so a keyboard
  // jump could not climb a step; at 60 it lifts (0.87) and still carries half the pace forward.
  float upDiagonal = 60;

  void update() override;
  void onDisable() override;

private:
  hb::Vec2 joyCentre_{};
  float joyRadius_ = 0;
  std::array<hb::Vec2, 3> buttonPoint_{};
  std::array<bool, 3> buttonSet_{};
};
