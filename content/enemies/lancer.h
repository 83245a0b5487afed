#pragma once
// The lancer: the ordinary enemy's body and close strikes, a spear in its first hand and the
// single-hit thrust (template "fighter_lancer").
namespace content {

inline constexpr const char* LancerTemplate = "fighter_lancer";

// Template "fighter_lancer" (the spear is the enemy blade).
void registerLancer();

} // namespace content
