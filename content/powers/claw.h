#pragma once
// The player's claw (power 3): three curved blades on their own body, hinged by the grip to the
// right hand when combatControl equips it, with the weapon relay, the reporting collider, the
// sprite and trail, and the GriffePl ability with its record ("GriffePl" in
// records/punch_claw.json).
#include "engine/core/math.h"

namespace content {

// Template name; entry 1 of the controller's power template list.
inline constexpr const char* ClawTemplate = "claw";
inline constexpr const char* ClawRecord = "GriffePl";

// Layout in the claw's local space, its origin on the hand's centre, the blades along -y.
inline constexpr hb::Vec2 ClawGrip{0, -0.16f}; // hinge anchor
inline constexpr float ClawStart = -0.14f;
inline constexpr float ClawLength = 0.6f;
inline constexpr float ClawWidth = 0.3f;

void registerClawContent();

} // namespace content
