/*
 * Turns joystick input into the body's direction and shows that direction as an arrow.
 * ControlPlayer writes the value in update and AimAssist reads it in lateUpdate, so the arrow uses
 * the current frame's input.
 */
#include "game/core/input/control_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_view.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/joystick.h"

void ControlPlayer::update() {
  if (!playDir) return;
  // Stays zero when the chosen joystick is not set, which clears the previous input instead of
  // leaving the body steering by it.
  hb::Vec3 v{};
  if (playDir->DroiteGauche) {
    if (rightJoystick) v = rightJoystick->GetInputDirection();
  } else if (leftJoystick) {
    v = leftJoystick->GetInputDirection();
  }
  playDir->direction = {4 * v.x, 4 * v.y};
}

void AimAssist::lateUpdate() {
  if (attTrans) {
    const hb::Vec3 own = object().position();
    const hb::Vec3 target = attTrans->position();
    // Capped at 1 so a long frame lands on the body instead of overshooting it.
    const float k = std::min(1.0f, speed * engine().time().deltaTime);
    object().setPosition(
        hb::Vec3{own.x + (target.x - own.x) * k, own.y + (target.y - own.y) * k, own.z});
  }
  const hb::Vec2 d = playDir ? playDir->direction : hb::Vec2{};
  const bool pointing = d != hb::Vec2{};
  if (spAimAssist) spAimAssist->setEnabled(pointing);
  // Turned only while there is input, since a zero vector has no angle; the hidden arrow keeps its
  // last rotation.
  if (pointing) object().setRotation(std::atan2(d.y, d.x) * hb::kRadToDeg);
}
