#pragma once
// The strikes built into every fighter: the head-butt with its relay on the head, and the two
// kicks with a relay on each foot. All rest disabled until something enables them.
namespace hb {
class SceneObject;
}
class PlayerDirection;

namespace content {

struct FighterParams;

// Wind-up speed and strike force of the head-butt.
inline constexpr float HeadButtWindUp = 3;
inline constexpr float HeadButtForce = 30;

// Adds Head_hit, hit_pied and hit_pied1 to the rig's root and their relays to the head and
// feet. Call it before the enemy controller, which lists them.
void addBuiltInStrikes(hb::SceneObject& root, PlayerDirection& body, const FighterParams& p);

} // namespace content
