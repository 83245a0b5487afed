#pragma once
// The player's whip (power 9, template "whip"), made under the right hand at local (0, 1.5, 0)
// by the ability controller: a strand hanging from the end of the hand with its line, the tip
// body with its round reporting collider and weapon relay (hidden until a use), and the fouetPl
// ability with its record ("fouetPl" in records/punch_whip.json).
#include "content/rig/fighter_rig.h"
#include "engine/core/math.h"

namespace content {

inline constexpr const char* WhipTemplate = "whip";
inline constexpr const char* WhipRecord = "fouetPl";

// Layout. The whip's root sits 1.5 up the hand; its anchor is brought back to the end of the
// hand, and its scale sets the unit of the strand's spacing.
inline constexpr float WhipHandEnd = 0.16f * kBodySize; // below the hand's centre
inline constexpr hb::Vec2 WhipAnchor{0, -1.5f - WhipHandEnd};
inline constexpr float WhipAnchorScale = 0.1f;
inline constexpr int WhipPoints = 8;
inline constexpr float WhipTipRadius = 0.12f;
inline constexpr hb::Color WhipTrailColor{0.85f, 0.2f, 0.1f, 1};

void registerWhipContent();

} // namespace content
