// The generated floor inside the game's own floor scene: the bootstrap fixes the floor before the
// generator reads it, and the doors stand where the map says.
#include <cstdlib>

#include "content/content.h"
#include "content/scenes/floor.h"
#include "engine/platform/platform.h"
#include "game/world/flow/game_instance.h"
#include "tests/support/generator_fixture.h"
#include "tests/support/temp_dir.h"

namespace floortest {
namespace {

TEST(FloorSceneMap, BuildsTheFloorTheGameIsOn) {
  content::registerAll();
  hbtest::TempDir dir;
  for (int floor : {0, 19, 46, 79}) {
    SCOPED_TRACE(floor);
    hb::Engine engine;
    engine.service<hb::Platform>().setDataFolder(dir.path());
    engine.random().setSeed(3);
    ASSERT_TRUE(engine.loadSceneNow(content::FloorSceneName));
    GameInstance* gi = GameInstance::get();
    ASSERT_TRUE(gi);
    gi->Level = floor;
    engine.runSteps(3);
    auto* g = engine.findFirst<MapGenerator>();
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->Finished);
    EXPECT_EQ(g->section, floor / 10 + 1);
    EXPECT_EQ(g->level, floor % 10 + 1);
    // The way out rides on the lift, at the foot of the shaft.
    ASSERT_TRUE(g->AscenseurSortie);
    int carried = 0;
    for (hb::SceneObject* c : g->AscenseurSortie->children()) carried += c->name() != "Rope";
    EXPECT_GE(carried, 1);
  }
  GameInstance::levelData = 0;
}

} // namespace
} // namespace floortest
