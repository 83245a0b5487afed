#pragma once
// Places the two joysticks: a touch that begins on a half of the screen shows that half's
// joystick and, in floating mode, centres its background under the finger; when that finger
// lifts, the joystick is hidden again unless it is always visible. Runs in the physics step,
// where touches are seen at their beginning and end (the drag itself reaches the joystick
// through the canvas's pointer events).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace hb::ui {
class Image;
}
class Joystick;
class LeftJoystick;
class RightJoystick;

class DualJoystickTouchContoller : public hb::Component {
public:
  hb::Ref<hb::ui::Image> leftJoystickBackgroundImage, rightJoystickBackgroundImage;
  bool leftJoystickAlwaysVisible = false, rightJoystickAlwaysVisible = false;
  hb::Ref<hb::ui::Image> leftHandleImage, rightHandleImage;
  hb::Ref<LeftJoystick> leftStick;
  hb::Ref<RightJoystick> rightStick;
  int leftFingerId = -1, rightFingerId = -1;

  void awake() override;
  void fixedUpdate() override;

  // One touch of the current step (what fixedUpdate does for each).
  void touchBegan(int finger, hb::Vec2 t);
  void touchEnded(int finger);

private:
  void place(Joystick& stick, hb::ui::Image* bg, hb::ui::Image* handle, hb::Vec2 t);
};
