#pragma once
// The thrown-body damage object of a fighter: an inactive trigger on the torso, on the
// player-side hit layer (only the player throws characters, so a thrown body strikes the
// enemies' side), linked to the rig's UnitLife, which switches it on when the body is thrown.
namespace hb {
class SceneObject;
}
class PlayerDirection;
class selfDam;

namespace content {

struct FighterParams;

// Adds it to a rig built under root; call it after the rig's UnitLife exists.
selfDam* addSelfDam(hb::SceneObject& root, PlayerDirection& body, const FighterParams& p);

} // namespace content
