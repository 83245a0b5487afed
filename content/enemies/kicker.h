#pragma once
// The kicker: an enemy kind whose controller lists the leg strikes (the giant kick, the lunge
// with swinging arms, the drawn-back thrust) and the held pose, template "fighter_kicker".
#include <span>

#include "content/enemies/enemy_kinds.h"

namespace hb {
class SceneObject;
}
class PlayerDirection;

namespace content {

struct FighterParams;

// The kicker's ability list, in priority order.
std::span<const AbilitySlot> kickerAbilities();

// Adds KickGeant, multipleKick, MultiplePied and KickPose to the rig's root, with their hit
// boxes on the feet and the first hand, all disabled.
void addEnemyKicks(hb::SceneObject& root, PlayerDirection& body, const FighterParams& p);

// Template "fighter_kicker".
void registerKickerContent();

} // namespace content
