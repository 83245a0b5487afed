#pragma once
// The player's pause and options widgets on the overlay: the pause button, the home and
// options buttons shown while paused, and the options panel (sound and music switches, the
// zoom slider with its default button, the aim-indicator switch), bound to the controller. The
// back key (Escape on the desktop) presses the pause button.
namespace hb {
class Engine;
class SceneObject;
} // namespace hb
class combatControl;

namespace content {

// Adds the widgets under the overlay root and wires them to cc. The in-game controls hidden
// while paused are the overlay's "JoystickPanel" and "Buttons".
void addOptionButtons(hb::Engine& engine, hb::SceneObject& overlay, combatControl& cc);

} // namespace content
