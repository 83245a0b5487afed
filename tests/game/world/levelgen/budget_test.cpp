// The enemy budget, the shapers' drawn steps and the floor map's entry and exit.
#include <algorithm>
#include <cmath>
#include <set>

#include "content/levelgen/floor_map.h"
#include "game/world/flow/game_instance.h"
#include "game/world/services/in_game_sound_manag.h"
#include "tests/support/generator_fixture.h"

namespace floortest {
namespace {

using hb::Vec2;

// Template index of each placed enemy in the section's list.
std::vector<int> boughtIndices(const MapGenerator& g, const std::vector<hb::SceneObject*>& placed) {
  const auto& list = g.enemyZone[size_t(g.section - 1)].PowerUp;
  std::vector<int> out;
  for (hb::SceneObject* e : placed)
    out.push_back(int(std::find(list.begin(), list.end(), e->templateName()) - list.begin()));
  return out;
}

void clearPlaced(hb::Engine& engine, const std::vector<hb::SceneObject*>& enemies,
                 hb::SceneObject* boss) {
  for (hb::SceneObject* e : enemies) engine.destroy(e);
  if (boss) engine.destroy(boss);
  engine.flushDestroys();
}

TEST_F(FloorTest, EmptyBudgetTopsUpWithTheCheapestEnemy) {
  MapGenerator& g = build(4, 3);
  for (int run = 0; run < 10; ++run) {
    clearPlaced(*engine, placedEnemies(), placedBoss());
    g.difficultyLevel = g.difficultyLevelMax = 0;
    ASSERT_FALSE(g.InstantEnemy().stopped());
    EXPECT_EQ(boughtIndices(g, placedEnemies()), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(g.difficultyLevel, -3); // the top-up runs the budget below zero
  }
}

TEST_F(FloorTest, SpendingNeverExceedsTheBudget) {
  // With regrowth off, whatever is bought costs exactly what left the budget; a boss floor
  // keeps a third of it.
  struct Case {
    int floor;
    int budget;
    int kept; // budget after the boss
  };
  for (Case c : {Case{12, 7, 7}, Case{9, 10, 3}, Case{69, 14, 4}, Case{75, 40, 40}}) {
    SCOPED_TRACE(c.floor);
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      MapGenerator& g = build(c.floor, seed);
      clearPlaced(*engine, placedEnemies(), placedBoss());
      g.difficultyLevel = c.budget;
      g.difficultyLevelMax = -100;
      ASSERT_FALSE(g.InstantEnemy().stopped());
      int spent = 0;
      const std::vector<int> idx = boughtIndices(g, placedEnemies());
      for (int b : idx) {
        ASSERT_LT(b, int(g.enemyZone[size_t(g.section - 1)].PowerUp.size()));
        spent += b + 1;
      }
      EXPECT_EQ(c.kept - g.difficultyLevel, spent);
      EXPECT_GE(idx.size(), 3u);
    }
  }
}

TEST_F(FloorTest, TerraceStepsAreNeverZero) {
  // Each drawn step k (0 taken as 1) moves the pair by k x h: never by 0, at most 2 h.
  MapGenerator& g = build(1, 11);
  const float h = 0.5f;
  std::set<int> steps;
  for (int run = 0; run < 200; ++run) {
    const float y0 = g.P(25).y, y1 = g.P(26).y;
    EXPECT_EQ(g.montagneTrapezeRect(25, h), 29);
    const float d = g.P(25).y - y0;
    EXPECT_FLOAT_EQ(g.P(26).y - y1, d);
    steps.insert(int(std::lround(d / h)));
  }
  EXPECT_EQ(steps, (std::set<int>{-2, -1, 1, 2}));
  std::set<int> ceiling;
  for (int run = 0; run < 300; ++run) {
    const float c0 = g.P(14).y;
    g.montagneTrapezeRectDouble(25, h);
    ceiling.insert(int(std::lround((g.P(14).y - c0) / h)));
  }
  EXPECT_EQ(ceiling, (std::set<int>{-4, -3, -2, -1, 1, 2}));
}

TEST_F(FloorTest, StepDownKeepsTheSeamClosed) {
  for (int floor : {0, 20, 3, 44, 78}) {
    MapGenerator& g = build(floor, 5);
    if (floor == 0 || floor == 20)
      EXPECT_EQ(g.P(2), (Vec2{30, 16.02f})); // fixed floors never step down
    else
      EXPECT_EQ(g.P(2), (g.P(41) + Vec2{0, 0.02f}));
  }
}

TEST_F(FloorTest, OutOfRangeFloorIndexIsClamped) {
  for (int floor : {-3, 80, 500}) {
    MapGenerator& g = build(floor, 1);
    EXPECT_TRUE(g.Finished);
    EXPECT_EQ(g.section, floor < 0 ? 1 : 8);
  }
}

TEST_F(FloorTest, EntryAndExitLieOnTheFloor) {
  for (int floor : {0, 14, 39, 79}) {
    SCOPED_TRACE(floor);
    MapGenerator& g = build(floor, 2);
    const Vec2 entry = content::kFloorEntry;
    EXPECT_FALSE(inRock(entry + Vec2{0, 0.3f}));
    EXPECT_TRUE(inRock(entry - Vec2{0, 0.3f}));
    const Vec2 lift = g.AscenseurSortie->position2();
    const float floorY = terrain().worldPoint(37).y;
    EXPECT_NEAR(lift.y - floorY, 0.44f * content::kMapScale, 1e-3f);
    EXPECT_FALSE(inRock(lift));
  }
}

TEST_F(FloorTest, WatchdogStopsTheCameraFollowBeforeReloading) {
  FloorScene::beforeStart = [](MapGenerator& g) { g.RedStickP.clear(); };
  engine.reset();
  engine = std::make_unique<hb::Engine>();
  hb::SceneObject* music = engine->instantiate("InGameSoundManag", {0, 0});
  ASSERT_TRUE(music);
  engine->dontDestroyOnLoad(*music);
  auto* sound = music->getComponent<InGameSoundManag>();
  sound->FollowCam = true;
  GameInstance::levelData = 0; // the tutorial places RedStickP entry 0
  ASSERT_TRUE(engine->loadSceneNow("lg-floor"));
  engine->runSteps(4);
  EXPECT_FALSE(gen()->Finished);
  EXPECT_TRUE(sound->FollowCam);
  engine->runSteps(2); // 0.1 s: the watchdog
  EXPECT_FALSE(sound->FollowCam);
  EXPECT_EQ(FloorScene::loads, 2);
}

} // namespace
} // namespace floortest
