#pragma once
// The generated floor: the cave terrain with its generator ("floor_map" template), the pieces the
// generator places (platform, wall piece, tutorial labels and zone, figures, story pieces), the
// per-section bosses, and the section records (enemy lists, boss list, palettes).
//
// Layout, in generator units (the generator sits at the origin with scale kMapScale, so world
// units are these times kMapScale):
// - entry: the left chamber's floor, x -4.5 .. 2, at y -0.5; never reshaped, so the entry door
//   and the player can be placed at FloorMap::entry before the build runs;
// - the cave runs to the right (floor points every 2 units from x 2 to 24);
// - exit: the lift `AscenseurSortie` stands at the foot of the shaft at the right end (x 28);
//   the build (the generator's start, in the first fixed step) lowers it with the floor, so
//   parent the exit door under FloorMap::exitLift, or read its position after the first step.
#include <string>
#include <vector>

#include "content/rig/fighter_rig.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class MapGenerator;
struct poweUpCont;
struct ColorEnv;

namespace content {

inline constexpr const char* FloorMapTemplate = "floor_map";
// World units per generator unit: the cave grows with the fighters' body size, so every passage
// keeps the room it has for a sheet-sized fighter at scale 5.
inline constexpr float kMapScale = 5 * kBodySize;
inline constexpr hb::Vec2 kFloorEntry{-2 * kMapScale, -0.5f * kMapScale};

struct FloorMap {
  hb::SceneObject* root = nullptr;   // the generator's object
  MapGenerator* generator = nullptr; // builds the floor in its start (reads levelData)
  hb::Vec2 entry = kFloorEntry;      // world point on the floor for the entry door
  hb::Ref<hb::SceneObject> exitLift; // moved onto the floor's right end by the build
};

// Places the floor map into the current scene. The generator reads GameInstance::levelData when
// it starts (its first fixed step, in creation order): set it before, or create the component
// that sets it in its own start (GenLevel) before calling this. The floor is coloured through the
// scene's sky line (SkyObjectName) and tile backdrop (TilemapObjectName); the map brings a sky
// line and a plain tile band when the scene has none yet (the environment visuals bring the
// facade, and their sky caps follow this sky). The scene needs
// a GameManage for the placed enemies to join their side. root is null if the template failed.
FloorMap addFloorMap(hb::Engine& engine);

// Records of the floors, read once from content/records.
const std::vector<poweUpCont>& enemyZoneRecords(); // enemy_zone.json, entry s - 1
const poweUpCont& bossZoneRecord();                // boss_zone.json
const std::vector<ColorEnv>& colorEnvRecords();    // color_env.json

// The floor map and its pieces.
void registerFloorMap();

} // namespace content
