#pragma once
// The player's three guns (powers 5 to 7, templates "gun_1", "gun_2", "gun_3"): a barrel held
// in the right hand, the charge effect, the aim marker and a pool of bullets ("gun_bullet": the
// shared bullet with a report to its gun and a flight time after which it goes back to the
// pool). Their records are "ShotPl_1" to "ShotPl_3" in records/punch_guns.json.
#include <array>

namespace content {

inline constexpr std::array<const char*, 3> GunTemplates{"gun_1", "gun_2", "gun_3"};
inline constexpr const char* GunBulletTemplate = "gun_bullet";
// Pool length of each gun.
inline constexpr std::array<int, 3> GunPoolSizes{4, 10, 9};
// Steps a bullet flies before it goes back to its pool unspent.
inline constexpr int GunBulletFlightSteps = 75;

void registerGunContent();

} // namespace content
