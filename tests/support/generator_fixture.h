#pragma once
// A headless floor: the authored layers, the faction lists and the floor map, built for one
// floor index with a seeded generator.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "content/levelgen/floor_map.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/terrain_shape.h"
#include "game/world/levelgen/map_generator.h"

namespace lgtest {

// Scene "lg-floor": layers, GameManage, the floor map. beforeStart (when set) runs on each new
// generator before it starts; loads counts the scene's builds.
struct FloorScene {
  static inline std::function<void(MapGenerator&)> beforeStart;
  static inline int loads = 0;
  // Places the floor scene's camera and environment visuals before the map.
  static inline bool withVisuals = false;
  static void registerOnce();
};

class FloorTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Builds floor `floor` with the given seed: loads the scene and runs the first step.
  MapGenerator& build(int floor, uint64_t seed = 1);
  MapGenerator* gen() const;
  hb::TerrainShape& terrain() const { return *gen()->map; }
  // Whether a world point lies inside the rock (the terrain outline, even-odd rule).
  bool inRock(hb::Vec2 world) const;
  int countNamed(const char* name) const;
  // The fighters the build placed (the scene has no player), in placement order, the boss
  // apart; null when there is no boss.
  std::vector<hb::SceneObject*> placedEnemies() const;
  hb::SceneObject* placedBoss() const;

  std::unique_ptr<hb::Engine> engine;
  hb::log::Capture logs;
};

} // namespace lgtest
