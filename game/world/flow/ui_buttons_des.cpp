/*
 * Copies the layout held by GameInstance onto the floor's controls after a short delay, then moves
 * the joystick's rest point to match. The order matters, as the rest point is computed from where
 * ButtonsPos[3] has just been placed.
 */
#include "game/world/flow/ui_buttons_des.h"

#include "engine/core/log.h"
#include "engine/ui/canvas_rect.h"
#include "game/core/input/joystick.h"
#include "game/world/flow/game_instance.h"

void UIButtonsDes::awake() { bindMethod("init", &UIButtonsDes::init); }

void UIButtonsDes::start() { invoke("init", kInitDelay); }

void UIButtonsDes::init() {
  GI = GameInstance::get();
  if (!GI) {
    hb::log::warn("UIButtonsDes: no GameInstance; the controls keep their authored places");
    return;
  }
  const hb::Vec2 to[] = {GI->ButtonMain, GI->Button1, GI->Button2, GI->JoystickPos};
  for (size_t i = 0; i < 4 && i < ButtonsPos.size(); ++i)
    if (ButtonsPos[i]) ButtonsPos[i]->setAnchoredPosition(to[i]);

  Joystick* stick = joystick.get();
  if (!stick || !stick->ready() || ButtonsPos.size() < 4 || !ButtonsPos[3]) return;
  // The joystick's own position is its bottom-right corner.
  const auto c = ButtonsPos[3]->worldCorners();
  const hb::Vec2 centre = (c[0] + c[2]) * 0.5f;
  const hb::Vec2 s = stick->backgroundSize();
  // Half the size to the right and down: for a 200 x 100 background, the centre plus (100, -50).
  stick->setRest(centre + hb::Vec2{0.5f * s.x, -0.5f * s.y});
}
