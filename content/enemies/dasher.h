#pragma once
// The dasher: the ordinary enemy's body and close strikes, plus the dodge and the dash
// (template "fighter_dasher").
#include <span>

#include "content/enemies/enemy_kinds.h"

namespace hb {
class SceneObject;
}
class PlayerDirection;

namespace content {

// The moves appended to the ordinary enemy's list, in priority order.
std::span<const AbilitySlot> dasherMoves();

// The dash and the dodge, resting, on a built rig; listed after the rig's other abilities when
// it has a controller.
void addDasherMoves(hb::SceneObject& root, PlayerDirection& body);

// Template "fighter_dasher".
void registerDasherContent();

} // namespace content
