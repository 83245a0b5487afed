#pragma once
// Authored rooms, zones and floor helpers: the multi-storey room and its pieces, the corridor of
// tilted bars, the boss room, the random room, the zone trigger, the floor gates, the fading
// block, the tutorial stat zone, the x follower and the unparenting group; and the arcade's
// start hall, the way on that ends each of its rooms, its enemy groups and its bonus pick-ups.
#include "engine/core/math.h"

namespace content {

inline constexpr const char* ChambreTemplate = "room_chambre";
inline constexpr const char* StoreyLowTemplate = "room_storey_low";
inline constexpr const char* StoreyHighTemplate = "room_storey_high";
inline constexpr const char* SlabTemplate = "room_slab";
inline constexpr const char* CorridorTemplate = "room_corridor";
inline constexpr const char* BarTemplate = "room_bar";
inline constexpr const char* JointTemplate = "room_joint";
inline constexpr const char* BossRoomTemplate = "boss_room";
inline constexpr const char* RandomRoomTemplate = "random_room";
inline constexpr const char* ZoneTriggerTemplate = "zone_trigger";
inline constexpr const char* ZoneContTemplate = "zone_cont";
inline constexpr const char* UpgradeGatesTemplate = "upgrade_gates";
inline constexpr const char* FadingBlockTemplate = "fading_block";
inline constexpr const char* TutoStatZoneTemplate = "tuto_stat_zone";
inline constexpr const char* FollowXZoneTemplate = "follow_x_zone";
inline constexpr const char* UnparentGroupTemplate = "unparent_group";
inline constexpr const char* ArcadeHallTemplate = "arcade_hall";
inline constexpr const char* WayOnTemplate = "room_way_on";
// Prefix of the bonus pick-ups' templates, "room_bonus_<power>".
inline constexpr const char* BonusTemplate = "room_bonus";

// The arcade's start hall: the player stands at its origin, on its floor; the first room starts
// at its right end.
inline constexpr hb::Vec2 ArcadePlayerStart{0, 0};
inline constexpr float ArcadeHallEnd = 12;
// Stored highest floor that opens each upgrade gate of the hall, and the power behind it.
inline constexpr int ArcadeUpgradeFloors[] = {10, 30, 50};
inline constexpr int ArcadeUpgradePowers[] = {4, 8, 9};
// Rooms of the arcade's run (the zones its triggers place) and its boss rooms.
inline constexpr const char* ArcadeRoomZones[] = {ChambreTemplate, ChambreTemplate,
                                                  CorridorTemplate};
// One boss room per lap, in turn.
inline constexpr const char* ArcadeBossZones[] = {BossRoomTemplate, "boss_room_2", "boss_room_3"};

void registerRooms();

} // namespace content
