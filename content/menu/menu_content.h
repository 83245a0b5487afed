#pragma once
// The menu scene's canvas: home page, floor panel, arcade panel, options and the control-layout
// editor, wired to a MenuManager; and the layout component of a floor's touch controls.
#include <string_view>

namespace hb {
class Camera;
class Engine;
class SceneObject;
} // namespace hb
class MenuManager;
class UIButtonsDes;

namespace content {

// Names of the menu's objects that tests and tools look up.
inline constexpr std::string_view MenuCanvasName = "MenuCanvas";
inline constexpr std::string_view MenuManagerName = "MenuManager";

// Builds the menu canvas (drawn through `camera`) and its MenuManager, every control wired.
MenuManager& buildMenu(hb::Engine& e, hb::Camera& camera);

// Gives a player overlay (the "player_overlay" template's root) the component that moves its
// main button, two slot buttons and left joystick to the stored control layout when the floor
// starts. Returns it; null (logged) when the overlay lacks its buttons.
UIButtonsDes* addControlLayout(hb::SceneObject& overlay);

} // namespace content
