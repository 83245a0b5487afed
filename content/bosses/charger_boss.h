#pragma once
// The charging boss: a big toxic fighter that rears up and charges, flies up, slams down
// releasing toxic shots to either side, and spits fans of shots (template "boss_charger").
namespace content {

inline constexpr const char* ChargerBossTemplate = "boss_charger";

void registerChargerBoss();

} // namespace content
