#pragma once
// The pieces that frame a floor: the entry and exit doors, the opening cinematic, the ending
// light of the last floor, and the level root that the floor bootstrap places.
#include "content/levelgen/floor_map.h"
#include "engine/core/math.h"

namespace hb {
class Engine;
class SceneObject;
} // namespace hb
class GenLevel;

namespace content {

inline constexpr const char* EntryDoorTemplate = "entry_door";
inline constexpr const char* ExitDoorTemplate = "exit_door";
inline constexpr const char* EndingLightTemplate = "ending_light";
inline constexpr const char* CinematicTemplate = "cinematic_point";
inline constexpr const char* FloorLevelTemplate = "floor_level";

// Where the player's fighter stands when a floor starts: the generated floor's entry, where the
// entry door is placed.
inline constexpr hb::Vec2 FloorPlayerStart = kFloorEntry;
// Local distance from the exit lift's centre down to its floor.
inline constexpr float LiftFloorBelowCentre = 0.44f;
// Seconds the opening cinematic shows the exit.
inline constexpr float FloorCinematicTime = 2.5f;

// The frame of the floor being played (GameInstance::levelData): the entry door at `entry`, the
// exit door on the exit lift (the ending light on the last floor) and, on the first floor of
// each section, the cinematic that shows the exit; on the tutorial floor, the zone that sets the
// player's health and stamina low.
void placeFloorFrame(hb::Engine& engine, hb::Vec2 entry, hb::SceneObject* exitLift);

// What a scene to fight in holds besides its level: the objects that outlive scene loads (copies
// of the menu's remove themselves; the music object carries the shared audio source), the
// faction lists, the dust puffs and the weapon register, then the bootstrap with the four music
// tracks, returned.
GenLevel& placeFightBasics(hb::Engine& engine);

// The templates above, the floor's clips and the floor scene.
void registerFloorFlow();

} // namespace content
