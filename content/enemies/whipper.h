#pragma once
// The whipper: the ordinary enemy's body and close strikes, a whip hanging from its first hand
// (a strand with its line, and the whip's weapon body riding the line, hidden between lashes),
// the dodge, and the whip slash (template "fighter_whipper"; record "whipSlice" in
// records/punch_whip_slash.json).
#include "content/enemies/enemy_kinds.h"

namespace content {

inline constexpr const char* WhipperTemplate = "fighter_whipper";
inline constexpr const char* WhipSliceRecord = "whipSlice";
inline constexpr int WhipperWhipPoints = 7;
inline constexpr hb::Color WhipperTrailColor{0.9f, 0.5f, 0.15f, 1};

// The whip slash's entry, appended to the ordinary enemy's list.
AbilitySlot whipperMove();

// Template "fighter_whipper".
void registerWhipperContent();

} // namespace content
