#include "game/core/input/steering_side.h"

#include "engine/core/scene_object.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/control_player.h"
#include "game/core/input/joystick.h"

namespace {

void keep(Joystick* stick, bool on) {
  if (!stick || stick->object().activeSelf() == on) return;
  if (!on) stick->OnPointerUp(); // no release reaches an inactive joystick
  stick->object().setActive(on);
}

} // namespace

void SteeringSide::update() {
  // With no player yet there is no steering side to choose: both stay as authored.
  if (!control || !control->playDir) return;
  const bool right = control->playDir->DroiteGauche;
  keep(control->leftJoystick.get(), !right);
  keep(control->rightJoystick.get(), right);
}
