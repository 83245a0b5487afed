#pragma once
// Authored rooms, zones and floor helpers: the multi-storey room and its pieces, the corridor of
// tilted bars, the boss room, the random room, the zone trigger, the floor gates, the fading
// block, the tutorial stat zone, the x follower and the unparenting group.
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

void registerRooms();

} // namespace content
