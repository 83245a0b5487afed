#pragma once
// The in-game overlay: the canvas with the two touch joysticks, their placement, the three
// action buttons and the keyboard fingers; the aim arrow; and the game camera's follow.
namespace hb {
class Engine;
class SceneObject;
} // namespace hb
class PlayerDirection;

namespace content {

// Template "player_overlay": the canvas and its controls, not yet tied to a fighter.
void registerOverlay();

// Places the overlay and the aim arrow for the player's fighter and puts `Cam` on the camera
// object. The player is the fighter whose body controller has `joueur` set (the first one);
// the camera object is the first one holding a camera when none is given. Returns the overlay
// root (null, logged, when the template is missing).
hb::SceneObject* addPlayerControls(hb::Engine& engine, hb::SceneObject* cameraObject = nullptr,
                                   PlayerDirection* player = nullptr);

} // namespace content
