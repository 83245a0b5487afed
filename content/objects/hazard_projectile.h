#pragma once
// Hazard projectile templates: "hazard_blast" (an energy ball on the enemies' hit layer, with
// its trail and a burst effect that switches itself off) and "hazard_thought" (a thought
// projectile on the default layer, where it meets both sides' bodies; its launcher sets
// `sender`). Both are weightless pooled bodies: a launcher places them, sets their velocity and
// activates them.
#include "engine/core/math.h"

namespace content {

inline constexpr const char* HazardBlastTemplate = "hazard_blast";
inline constexpr const char* HazardThoughtTemplate = "hazard_thought";
inline constexpr float HazardBlastRadius = 0.25f;
inline constexpr float HazardThoughtRadius = 0.2f;
// Steps the blast's burst effect stays on.
inline constexpr int HazardBurstSteps = 15;
// Seconds before a thought's hit collider arms.
inline constexpr float HazardThoughtArmTime = 0.2f;

void registerHazardProjectiles();

} // namespace content
