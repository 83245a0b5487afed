/*
 * Polls the steering joystick and the three buttons, and passes a place to the input service only
 * when it differs from the one last sent. The cached centre, radius, points and set flags record
 * what the service was told. update() fills that cache and onDisable() uses it to withdraw what is
 * registered, so cache and service must change together.
 */
#include "game/core/input/keyboard_fingers.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_rect.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/control_player.h"
#include "game/core/input/joystick.h"

void KeyboardFingers::update() {
  auto& input = engine().service<hb::InputService>();

  Joystick* stick = nullptr;
  if (control) {
    const bool right = control->playDir && control->playDir->DroiteGauche;
    stick = right ? static_cast<Joystick*>(control->rightJoystick.get())
                  : static_cast<Joystick*>(control->leftJoystick.get());
  }
  // A stick that is absent, not ready or hidden leaves both at zero, so hiding it counts as a
  // change and sends radius 0.
  hb::Vec2 centre{};
  float radius = 0;
  if (stick && stick->ready() && stick->object().activeInHierarchy()) {
    const hb::Vec2 s = stick->backgroundSize();
    // The rest place is the bottom-right corner: (300, 20) with a 200 by 200 background gives the
    // centre (200, 120).
    centre = stick->restPlace() + hb::Vec2{-0.5f * s.x, 0.5f * s.y};
    radius = reach * s.x;
  }
  // Setting the joystick place restarts a held direction: only on a real change.
  if (centre != joyCentre_ || radius != joyRadius_) {
    // Must be read before joyRadius_ is overwritten; it is true only when the radius goes from
    // zero to positive.
    const bool back = joyRadius_ <= 0 && radius > 0;
    joyCentre_ = centre;
    joyRadius_ = radius;
    input.setKeyboardJoystick(centre, radius, upDiagonal);
    if (back) input.restartKeyboardJoystick();
  }

  for (size_t i = 0; i < buttons.size(); ++i) {
    const hb::CanvasRect* rt = buttons[i].get();
    const bool on = rt && rt->object().activeInHierarchy();
    if (!on) {
      if (buttonSet_[i]) input.clearKeyboardButton(int(i));
      buttonSet_[i] = false;
      continue;
    }
    const auto c = rt->worldCorners();
    const hb::Vec2 mid = (c[0] + c[2]) * 0.5f;
    if (!buttonSet_[i] || mid != buttonPoint_[i]) {
      input.setKeyboardButton(int(i), mid);
      buttonPoint_[i] = mid;
      buttonSet_[i] = true;
    }
  }
}

void KeyboardFingers::onDisable() {
  auto* input = engine().findService<hb::InputService>();
  if (!input) return;
  if (joyRadius_ > 0) input->setKeyboardJoystick({}, 0);
  joyRadius_ = 0;
  joyCentre_ = {};
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttonSet_[i]) input->clearKeyboardButton(int(i));
    buttonSet_[i] = false;
  }
}
