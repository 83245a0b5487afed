#pragma once
// Headless floors on a fresh data folder. The fixture starts on a small menu stand-in that places
// the persistent objects, so a test can choose the floor index before the real floor scene loads;
// build() instead loads a bare floor (the authored layers, the faction lists and the floor map) for
// one floor index with a seeded generator.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/levelgen/floor_map.h"
#include "content/physics_layers.h"
#include "content/scenes/floor.h"
#include "content/scenes/sandbox.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "engine/render/terrain_shape.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/game_manage.h"
#include "game/world/levelgen/map_generator.h"
#include "tests/support/temp_dir.h"

namespace floortest {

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

  hb::Engine& e() { return *engine; }
  GameInstance* gi() { return GameInstance::get(); }
  hb::KeyValueStore& store();
  hb::AudioService& audio() { return engine->service<hb::AudioService>(); }
  hb::AudioSource* music() { return engine->findFirst<hb::AudioSource>(); }

  // Loads the floor scene on floor index `floor` and runs its first step.
  void playFloor(int floor);
  // The rooms' scene (authored layers, the faction lists, a flat ground far below the rooms) on
  // floor index `floor`.
  void roomsScene(int floor);
  void step(long long n = 1) { e().runSteps(n); }
  long long steps() const { return engine->time().stepCount; }

  hb::SceneObject* player() { return engine->findByName("Player"); }
  std::vector<UnitLife*> enemies();
  void killEnemies();
  // Carries the player's fighter (root and limbs together) so that its torso is above `feet`
  // and its lowest limb just clear of that point.
  void movePlayerTo(hb::Vec2 feet);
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

  hbtest::TempDir dir;
  std::unique_ptr<hb::Engine> engine;
  hb::log::Capture logs;

private:
  // A fresh engine on the fixture's data folder with the given seed.
  void newEngine(uint64_t seed);
};

} // namespace floortest
