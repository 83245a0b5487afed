#pragma once
// World objects that react to hits: the crate, the timed bomb and the energy box with its
// barrier. Their clips are the synthesised "land", "explosion" and "hit".
#include "engine/core/math.h"

namespace content {

inline constexpr const char* CrateTemplate = "crate";
inline constexpr hb::Vec2 kCrateSize{0.9f, 0.9f};
inline constexpr float kCrateMass = 2;
inline constexpr int kCrateBreakSteps = 25; // lifetime of the breaking effect

inline constexpr const char* BombTemplate = "bomb";
inline constexpr float kBombRadius = 0.35f;
inline constexpr float kBombMass = 1.5f;
inline constexpr int kBombSteps = 150; // 3 s from its switching on to the explosion
inline constexpr float kBombDamage = 25;
inline constexpr float kBombBlastSize = 3;

inline constexpr const char* EnergyBoxTemplate = "energy_box";
inline constexpr hb::Vec2 kEnergyBoxSize{0.8f, 0.8f};
// The barrier: a tall wall standing beside the box, free of it once placed.
inline constexpr hb::Vec2 kBarrierSize{0.4f, 5};
inline constexpr hb::Vec2 kBarrierOffset{3, 2.1f};

// The three object templates ("crate", "bomb", "energy_box").
void registerDestructibleContent();

// The crate's own template (crate.cpp); the other two are in bomb.cpp and energy_box.cpp.
void registerCrate();
void registerBomb();
void registerEnergyBox();

} // namespace content
