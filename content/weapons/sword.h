#pragma once
// The player's sword (power 2): a blade on its own body, hinged by its grip to the right hand
// when combatControl equips it, with the weapon relay, the blade's reporting collider, its
// sprite and swing trail, and the slicePl ability with its records ("slicePl" in
// records/punch_sword.json and records/armeso_sword.json).
#include "engine/core/math.h"

namespace content {

// Template name; entry 0 of the controller's power template list.
inline constexpr const char* SwordTemplate = "sword";
// Name of the sword's Punch and ArmeSO records.
inline constexpr const char* SwordRecord = "slicePl";

// Layout in the sword's local space, its origin on the hand's centre, the blade along -y.
inline constexpr hb::Vec2 SwordGrip{0, -0.16f}; // hinge anchor, near the end of the hand
inline constexpr float SwordBladeStart = -0.2f;
inline constexpr float SwordBladeLength = 1.1f;
inline constexpr float SwordBladeWidth = 0.12f;

void registerSwordContent();

} // namespace content
