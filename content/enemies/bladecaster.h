#pragma once
// The bladecaster: the ordinary enemy's body and close strikes, a blade in its first hand and
// the slash that throws shots while it thrusts (template "fighter_bladecaster"). Its shots are
// "slash_shot": the shared bullet with a flight time after which it goes back to the pool.
#include <span>

#include "content/enemies/enemy_kinds.h"

namespace content {

inline constexpr const char* BladecasterTemplate = "fighter_bladecaster";
inline constexpr const char* SlashShotTemplate = "slash_shot";
inline constexpr int SlashShotPool = 3;
inline constexpr int SlashShotFlightSteps = 60;
inline constexpr float SlashShotDamage = 6;
inline constexpr float SlashShotStun = 1;

// The slash appended to the ordinary enemy's list.
std::span<const AbilitySlot> bladecasterMoves();

// Templates "slash_shot" and "fighter_bladecaster".
void registerBladecasterContent();

} // namespace content
