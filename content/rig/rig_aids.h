#pragma once
// The small parts a fighter carries around its life and body: the health bar, the corpse and
// its death puff, the head bounce, the hand markers, the boss's stun protection, and for the
// player the rage meter.
namespace hb {
class SceneObject;
}
class PlayerDirection;
class UnStuckPlayer;

namespace content {

struct FighterParams;

// Adds them to a rig built under root; call it after the rig's UnitLife exists.
void addAids(hb::SceneObject& root, PlayerDirection& body, const FighterParams& p);

// The unsticking check for a fighter's root (after its rig is built). Rigs do not carry it by
// default: it lifts a fighter held still against a wall, so a crowd can push it over a wall
// that has no ceiling above; a level whose walls reach its ceiling can add it to the player.
// (On the sandbox's idle player pressed by six enemies it lifts the player over the crowd.)
// stunMove is not on the rigs either: nothing switches it on only during a stun, and always on
// it would brake every walk.
UnStuckPlayer* addUnStuck(hb::SceneObject& root);

} // namespace content
