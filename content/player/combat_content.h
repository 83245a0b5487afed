#pragma once
// The player's combat content: the ability controller on the player's fighter with its power
// template list and records, the icon bubble and its sprites, the stamina bar, the slow-motion
// easing and the meditation; and the controller's on-screen parts on the overlay canvas (the
// three buttons bound to onPress / onRelease, the slot icons, the continue button).
#include <array>
#include <memory>
#include <string_view>

namespace hb {
class Engine;
class SceneObject;
class Texture;
} // namespace hb
class PlayerDirection;
class combatControl;

namespace content {

// Templates of the power objects in the controller's index order: 0 sword, 1 claw,
// 2 gauntlet, 3 to 5 the three guns, 6 energy blast, 7 whip, 8 flying kick. A power whose
// template is not registered yet equips nothing and fires nothing (logged once).
inline constexpr std::array<std::string_view, 9> kPowerTemplates{
    "sword", "claw", "gauntlet", "gun_1", "gun_2", "gun_3", "energy_blast", "whip", "flying_kick"};
// Names of the powers' Punch records by power::recordIndex (entry 0 unused).
inline constexpr std::array<std::string_view, 10> kPowerRecords{
    "",         "slicePl",  "GriffePl",    "GantPl",  "ShotPl_1",
    "ShotPl_2", "ShotPl_3", "energyBlast", "fouetPl", "Hit_one1"};

// Adds combatControl (with TimeManip, Medite, the bubble and the stamina bar) to the player's
// fighter root. Called by the rig builder for the player kind.
combatControl& addCombatControl(hb::SceneObject& root, PlayerDirection& body, hb::Engine& engine);

// Binds the overlay's three buttons to the player's controller, puts the slot icons on
// buttons 0 and 1, and adds the continue button. Does nothing (logged) without a controller.
void addCombatButtons(hb::Engine& engine, hb::SceneObject& overlay, PlayerDirection* player,
                      hb::SceneObject* cameraObject);

// The icon texture of a power 1 to 9: a white glyph on transparent, tinted by the icon's
// colour (null for other numbers).
std::shared_ptr<const hb::Texture> powerIcon(int power);

// The "stamina", "slots" and "power" fields of the executable's report.
void registerCombatContent();

} // namespace content
