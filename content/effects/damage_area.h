#pragma once
// Damage zone templates: a static trigger box on a side hit layer with a damageArea.
//   "damage_zone": on the enemies' hit layer, it hurts characters of the player's side.
//   "damage_zone_ally": on the player's hit layer, it hurts the enemies.
namespace content {

inline constexpr const char* DamageZoneTemplate = "damage_zone";

// Zone values of the templates.
inline constexpr float kZoneDamage = 10;
inline constexpr float kZoneStun = 1.7f;

void registerDamageZones();

} // namespace content
