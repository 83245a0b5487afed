#pragma once
// The acrobat: an enemy kind that blinks away in a puff of smoke and rolls into its target
// (template "fighter_acrobat").
namespace hb {
class SceneObject;
}
class PlayerDirection;

namespace content {

// The blink and the roll with their smoke, hit boxes and trails on a built rig; the controller
// lists only them.
void addAcrobatMoves(hb::SceneObject& root, PlayerDirection& body);

// Template "fighter_acrobat".
void registerAcrobat();

} // namespace content
