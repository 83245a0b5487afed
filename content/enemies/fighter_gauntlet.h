#pragma once
// The gauntlet fighter: the ordinary enemy's body and close strikes, a heavy gauntlet on its
// first hand and the gauntlet punch (template "fighter_gauntlet"; record "PunchGant" in
// records/punch_gauntlet.json).
#include <span>

#include "content/enemies/enemy_kinds.h"

namespace content {

inline constexpr const char* GauntletFighterTemplate = "fighter_gauntlet";
inline constexpr const char* GauntletPunchRecord = "PunchGant";

// The punch appended to the ordinary enemy's list.
std::span<const AbilitySlot> gauntletFighterMoves();

void registerGauntletFighterContent();

} // namespace content
