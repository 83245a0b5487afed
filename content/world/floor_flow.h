#pragma once
// The pieces that frame a floor: the entry and exit doors, the opening cinematic, the ending
// light of the last floor, and the level root that the floor bootstrap places.
#include "engine/core/math.h"

namespace hb {
class Engine;
class SceneObject;
} // namespace hb

namespace content {

inline constexpr const char* EntryDoorTemplate = "entry_door";
inline constexpr const char* ExitDoorTemplate = "exit_door";
inline constexpr const char* EndingLightTemplate = "ending_light";
inline constexpr const char* CinematicTemplate = "cinematic_point";
inline constexpr const char* FloorLevelTemplate = "floor_level";

// Where the player's fighter stands when a floor starts (the entry door is placed there).
inline constexpr hb::Vec2 FloorPlayerStart{0, 0};
// Where the placeholder level puts the exit door (or the ending light).
inline constexpr hb::Vec2 FloorExitAt{55, 0};
// Seconds the opening cinematic shows the exit.
inline constexpr float FloorCinematicTime = 2.5f;

// Enemies the placeholder level places on a floor index.
int floorEnemyCount(int floor);

// The frame of the floor being played (GameInstance::levelData): the entry door at `entry`, the
// exit door at `exit` (the ending light on the last floor) and, on the first floor of each
// section, the cinematic that shows the exit; on the tutorial floor, the zone that sets the
// player's health and stamina low.
void placeFloorFrame(hb::Engine& engine, hb::Vec2 entry, hb::Vec2 exit);

// The templates above, the floor's clips and the floor scene.
void registerFloorFlow();

} // namespace content
