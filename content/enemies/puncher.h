#pragma once
// The puncher: an enemy kind whose controller lists the swelling punch, the tired body launch
// and the elbow drop (template "fighter_puncher").
#include <span>

#include "content/enemies/enemy_kinds.h"

namespace hb {
class SceneObject;
}
class PlayerDirection;
class Hit_Two;
class TIredHit;
class elbow;

namespace content {

// The puncher's list, in priority order.
std::span<const AbilitySlot> puncherAbilities();

// The three strikes with their hit boxes on a built rig; the controller (when there is one)
// lists only them.
void addPuncherStrikes(hb::SceneObject& root, PlayerDirection& body);

// Template "fighter_puncher".
void registerPuncher();

} // namespace content
