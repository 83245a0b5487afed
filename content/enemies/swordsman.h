#pragma once
// The swordsman: the ordinary enemy's body and close strikes, a blade in its first hand and the
// two weapon slashes (template "fighter_swordsman").
#include <span>

#include "content/enemies/enemy_kinds.h"

namespace content {

inline constexpr const char* SwordsmanTemplate = "fighter_swordsman";

// The slashes appended to the ordinary enemy's list, in priority order.
std::span<const AbilitySlot> swordsmanMoves();

// Templates "enemy_blade" and "fighter_swordsman".
void registerSwordsmanContent();

} // namespace content
