#pragma once
// The flyer: the ordinary enemy's body and close strikes, plus the two-footed flying kick
// (template "fighter_flyer").
#include <span>

#include "content/enemies/enemy_kinds.h"

namespace hb {
class SceneObject;
}
class PlayerDirection;
class Hit_one;

namespace content {

// The moves appended to the ordinary enemy's list.
std::span<const AbilitySlot> flyerMoves();

// The flying kick, resting, on a built rig: its record, feet reporting to it, a trail on each
// foot and the scene's source, camera and hit-particle pool; listed after the rig's other
// abilities when it has a controller.
Hit_one& addFlyingKick(hb::SceneObject& root, PlayerDirection& body);

// Template "fighter_flyer".
void registerFlyerContent();

} // namespace content
