#pragma once
// Puts a floor's touch controls where the player left them in the menu's layout editor: shortly
// after the floor starts, the anchored positions of the four controls become the stored ones.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class CanvasRect;
}
class GameInstance;
class Joystick;

class UIButtonsDes : public hb::Component {
public:
  hb::Ref<GameInstance> GI;
  // 0 main button, 1 slot-1 button, 2 slot-2 button, 3 joystick (the order of the editor).
  std::vector<hb::Ref<hb::CanvasRect>> ButtonsPos;
  // A floating joystick remembers its resting place when it wakes; when set, it is moved to
  // rest centred on ButtonsPos[3] once that has been placed.
  hb::Ref<Joystick> joystick;

  static constexpr float kInitDelay = 0.02f;

  void awake() override;
  void start() override;
  void init();
};
