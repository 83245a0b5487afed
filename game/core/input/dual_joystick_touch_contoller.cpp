/*
 * Decides which on-screen joystick a touch belongs to, and shows, places or hides it. The sticks
 * and their handle images are looked up once in awake, and fixedUpdate then passes the start and
 * end of each touch to touchBegan and touchEnded. The finger ids stored at the start link the two,
 * so a lifted finger affects only the side it was recorded for.
 */
#include "game/core/input/dual_joystick_touch_contoller.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "game/core/input/joystick.h"

using hb::Vec2;

namespace {

// The image on the first child of a joystick's object (the left joystick's decoration, the
// right joystick's handle): the one shown and hidden with the background.
hb::ui::Image* firstChildImage(const hb::Component& stick) {
  hb::SceneObject* c = stick.object().child(0);
  return c ? c->getComponent<hb::ui::Image>() : nullptr;
}

void setShown(hb::ui::Image* bg, hb::ui::Image* handle, bool on) {
  if (bg) bg->setEnabled(on);
  if (handle) handle->setEnabled(on);
}

} // namespace

void DualJoystickTouchContoller::awake() {
  if (leftJoystickBackgroundImage) {
    if (auto* s = leftJoystickBackgroundImage->getComponent<LeftJoystick>()) {
      leftStick = s;
      // Applied only once the stick component is found; a background without one keeps its
      // authored visibility and leaves leftStick as it was.
      leftJoystickBackgroundImage->setEnabled(leftJoystickAlwaysVisible);
      if (auto* h = firstChildImage(*s)) {
        leftHandleImage = h;
        h->setEnabled(leftJoystickAlwaysVisible);
      }
    }
  }
  if (rightJoystickBackgroundImage) {
    if (auto* s = rightJoystickBackgroundImage->getComponent<RightJoystick>()) {
      rightStick = s;
      rightJoystickBackgroundImage->setEnabled(rightJoystickAlwaysVisible);
      if (auto* h = firstChildImage(*s)) {
        rightHandleImage = h;
        h->setEnabled(rightJoystickAlwaysVisible);
      }
    }
  }
}

void DualJoystickTouchContoller::fixedUpdate() {
  auto& input = engine().service<hb::InputService>();
  for (const hb::Touch& t : input.touches()) {
    // Other phases are passed over, so a moving finger never re-centres the background.
    if (t.phase == hb::TouchPhase::Began)
      touchBegan(t.fingerId, t.position);
    else if (t.phase == hb::TouchPhase::Ended)
      touchEnded(t.fingerId);
  }
}

void DualJoystickTouchContoller::place(Joystick& stick, hb::ui::Image* bg, hb::ui::Image* handle,
                                       Vec2 t) {
  if (!stick.ready()) return;
  if (stick.joystickStaysInFixedPosition) {
    // A fixed joystick appears only when the touch lands on its background; a touch elsewhere on
    // that half changes nothing.
    if (stick.backgroundContains(t)) setShown(bg, handle, true);
    return;
  }
  // For a touch at (300, 200) and a background of 100 by 100, the corner goes to (350, 150) before
  // clamping, which puts the centre at (300, 200).
  const Vec2 s = stick.backgroundSize();
  // Puts the background's centre under the finger (its position is the bottom-right corner).
  stick.setBackgroundPosition(stick.clampToHalf({t.x + 0.5f * s.x, t.y - 0.5f * s.y}));
  setShown(bg, handle, true);
}

void DualJoystickTouchContoller::touchBegan(int finger, Vec2 t) {
  // Integer division: a width of 1081 gives 540. Both comparisons are strict, so a touch at
  // exactly that x takes neither side.
  const int half = engine().service<hb::InputService>().screenWidth() / 2;
  if (t.x < float(half)) {
    leftFingerId = finger;
    if (leftStick) place(*leftStick, leftJoystickBackgroundImage.get(), leftHandleImage.get(), t);
  }
  if (t.x > float(half)) {
    rightFingerId = finger;
    if (rightStick)
      place(*rightStick, rightJoystickBackgroundImage.get(), rightHandleImage.get(), t);
  }
}

void DualJoystickTouchContoller::touchEnded(int finger) {
  // The side comes from the stored id, not from where the finger lifts, so a drag across the
  // middle still hides the joystick it started on.
  if (finger == leftFingerId)
    setShown(leftJoystickBackgroundImage.get(), leftHandleImage.get(), leftJoystickAlwaysVisible);
  if (finger == rightFingerId)
    setShown(rightJoystickBackgroundImage.get(), rightHandleImage.get(),
             rightJoystickAlwaysVisible);
}
