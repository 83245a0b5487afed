#include <algorithm>
#include <set>
#include <string>

#include "engine/physics/effectors.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "engine/render/sprite_view.h"
#include "engine/render/tilemap.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/world/flow/floors.h"
#include "game/world/flow/game_manage.h"
#include "tests/support/generator_fixture.h"

namespace floortest {
namespace {

using hb::Vec2;

bool bossFloor(int f) { return f == 9 || f == 19 || f == 39 || f == 49 || f == 69; }

// Every body of a placed character.
std::vector<hb::RigidBody*> bodies(hb::SceneObject& o) {
  return o.getComponentsInChildren<hb::RigidBody>(true);
}

// Whether segments ab and cd cross at a point inside both.
bool cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  auto side = [](Vec2 o, Vec2 p, Vec2 q) { return hb::cross(p - o, q - o); };
  const float d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
  return d1 * d2 < 0 && d3 * d4 < 0;
}

// The first pair of non-neighbouring outline edges that cross, or -1.
int firstCrossing(const MapGenerator& g) {
  const int n = g.map->pointCount();
  for (int i = 0; i < n; ++i)
    for (int j = i + 2; j < n; ++j)
      if (!(i == 0 && j == n - 1) && cross(g.P(i), g.P(i + 1), g.P(j), g.P((j + 1) % n)))
        return i * 100 + j;
  return -1;
}

TEST_F(FloorTest, EveryFloorFinishesWithItsPlacements) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    for (int floor = 0; floor < 80; ++floor) {
      SCOPED_TRACE("floor " + std::to_string(floor) + " seed " + std::to_string(seed));
      MapGenerator& g = build(floor, seed);
      ASSERT_TRUE(g.Finished);
      EXPECT_EQ(g.section, floor / 10 + 1);
      EXPECT_EQ(g.level, floor % 10 + 1);
      EXPECT_EQ(terrain().pointCount(), 42);
      // The reshaped cave is still one simple outline (filled and collided as drawn).
      EXPECT_EQ(firstCrossing(g), -1);
      const bool placed = !floors::isFixed(floor);
      EXPECT_EQ(placedBoss() != nullptr, bossFloor(floor));
      if (placed) {
        EXPECT_GE(placedEnemies().size(), 3u);
        // Head room: every floor point of the run at least 0.9 under its ceiling point.
        for (int k = 0; k <= 9; ++k) EXPECT_LE(g.P(25 + k).y, g.P(14 - k).y - 0.9f) << "k " << k;
      } else {
        EXPECT_EQ(placedEnemies().size(), floor == 0 ? 2u : 0u);
        EXPECT_EQ(countNamed("floor_platform") + countNamed("paroi") + countNamed("crate"),
                  floor == 0 ? 2 : 0); // the tutorial's two wall pieces
      }
      // The enemies joined the enemy side once awake.
    }
  }
}

TEST_F(FloorTest, PlacedFightersStartAndLandInsideTheCave) {
  // One floor of each section, boss floors included, and the densest last section.
  for (int floor : {0, 9, 13, 19, 27, 39, 44, 49, 58, 69, 71, 75, 78}) {
    for (uint64_t seed : {4u, 5u}) {
      SCOPED_TRACE("floor " + std::to_string(floor) + " seed " + std::to_string(seed));
      MapGenerator& g = build(floor, seed);
      ASSERT_TRUE(g.Finished);
      std::vector<hb::SceneObject*> placed;
      placed = placedEnemies();
      if (placedBoss()) placed.push_back(placedBoss());
      for (hb::SceneObject* f : placed)
        for (hb::RigidBody* b : bodies(*f))
          EXPECT_FALSE(inRock(b->object().position2()))
              << f->name() << " " << b->object().name() << " placed in the rock";
      // Four seconds to fall from under the ceiling, land, slide or sink in the water.
      engine->runSteps(200);
      float lowestFloor = 1e9f;
      for (int i = 23; i <= 38; ++i) lowestFloor = std::min(lowestFloor, terrain().worldPoint(i).y);
      for (hb::SceneObject* f : placed) {
        auto* body = f->getComponentInChildren<PlayerDirection>(true);
        const Vec2 hip = body->rb2->object().position2();
        EXPECT_FALSE(inRock(hip)) << f->name() << " ended in the rock at " << hip.x << ", "
                                  << hip.y;
        EXPECT_GT(hip.y, lowestFloor) << f->name() << " fell through the floor";
      }
    }
  }
}

// A placed fighter fallen far below the level is taken away at the generator's next look (one
// a second); one fallen a little below the floor, and one in the cave, stay.
TEST_F(FloorTest, AFighterFallenFarBelowTheLevelIsTakenAway) {
  build(13, 4);
  const std::vector<hb::SceneObject*> placed = placedEnemies();
  ASSERT_GE(placed.size(), 3u);
  float lowest = 1e9f; // of the floor run
  for (int i = 23; i <= 38; ++i) lowest = std::min(lowest, terrain().worldPoint(i).y);
  // Carries a fighter (root and limbs together) so that its highest body is at y = top.
  auto carryTo = [](hb::SceneObject& f, float top) {
    float highest = -1e9f;
    for (hb::RigidBody* b : bodies(f)) highest = std::max(highest, b->object().position2().y);
    f.setPosition(f.position() + hb::Vec3{0, top - highest, 0});
  };
  const hb::Ref<hb::SceneObject> far = placed[0], near = placed[1], inCave = placed[2];
  carryTo(*placed[0], lowest - 300);
  carryTo(*placed[1], lowest - 20);
  engine->runSteps(50);
  EXPECT_FALSE(far.get()) << "a fighter 300 units below the level should be taken away";
  EXPECT_TRUE(near.get()) << "a fighter 20 units below the floor should stay";
  EXPECT_TRUE(inCave.get());
}

// A fighter fallen far below but for one body held in the cave stays: any solid moving piece
// in reach keeps it, whether the look meets that piece first or last.
TEST_F(FloorTest, AFighterWithOneBodyStillInTheCaveStays) {
  for (const bool heldFirst : {true, false}) {
    SCOPED_TRACE(heldFirst ? "first body held" : "last body held");
    build(13, 4);
    const std::vector<hb::SceneObject*> placed = placedEnemies();
    ASSERT_GE(placed.size(), 1u);
    hb::SceneObject& f = *placed[0];
    const std::vector<hb::RigidBody*> parts = bodies(f);
    ASSERT_GE(parts.size(), 2u);
    hb::SceneObject& held = (heldFirst ? parts.front() : parts.back())->object();
    const hb::Vec3 inCave = held.position();
    f.setPosition(f.position() + hb::Vec3{0, -300, 0});
    const hb::Ref<hb::SceneObject> fighter = &f;
    for (int i = 0; i < 50 && fighter; ++i) {
      held.setPosition(inCave);
      engine->runSteps(1);
    }
    EXPECT_TRUE(fighter.get()) << "a fighter with a body in the cave should stay";
  }
}

TEST_F(FloorTest, TutorialFloorIsTheAuthoredLesson) {
  MapGenerator& g = build(0, 7);
  ASSERT_TRUE(g.Finished);
  const std::pair<int, Vec2> fixed[] = {{12, {8.64f, 2.4f}},      {11, {8.64f, -1.3f}},
                                        {10, {8.88f, -1.3f}},     {9, {8.88f, -1.18f}},
                                        {8, {13.07007f, -1.18f}}, {7, {13.07007f, 2}}};
  for (auto [i, p] : fixed) EXPECT_EQ(g.P(i), p) << "P" << i;
  EXPECT_FALSE(g.waterObj->activeSelf());
  ASSERT_EQ(placedEnemies().size(), 2u);
  for (hb::SceneObject* e : placedEnemies()) {
    EXPECT_EQ(e->templateName(), g.enemyZone[0].PowerUp[2]);
    auto* ai = e->getComponentInChildren<ennemyManag>(true);
    ASSERT_TRUE(ai);
    ASSERT_FALSE(ai->chanceAbilities.empty());
    for (int c : ai->chanceAbilities) EXPECT_EQ(c, 0);
  }
  EXPECT_EQ(countNamed("tuto_label_0") + countNamed("tuto_label_1") + countNamed("tuto_label_2"),
            3);
  EXPECT_EQ(countNamed("tuto_zone"), 1);
  EXPECT_EQ(countNamed("red_stick_tuto"), 1);
  // The tutorial's wall pieces lie across, freed from the generator.
  for (hb::SceneObject* w : engine->findAllByName("paroi", true)) {
    EXPECT_EQ(w->parent(), nullptr);
    EXPECT_FLOAT_EQ(w->rotation(), 90);
  }
}

TEST_F(FloorTest, StoryAndEndingFloorsPlaceTheirPieces) {
  struct Case {
    int floor;
    const char* piece;
  };
  for (Case c : {Case{20, "story_dream_1"}, Case{50, "story_dream_2"}, Case{79, "red_stick"}}) {
    SCOPED_TRACE(c.floor);
    MapGenerator& g = build(c.floor, 3);
    ASSERT_TRUE(g.Finished);
    EXPECT_EQ(countNamed(c.piece), 1);
    EXPECT_EQ(countNamed("story_gate"), c.floor == 79 ? 0 : 1);
    EXPECT_EQ(engine->findFirst<GameManage>()->ennemyCount(), 0);
  }
  // The ending floor sinks the middle of its run into a bowl.
  MapGenerator& g = build(79, 3);
  EXPECT_FLOAT_EQ(g.P(29).y, -0.5f - 1.7f);
  EXPECT_FLOAT_EQ(g.P(27).y, -0.5f - 1.1f);
}

TEST_F(FloorTest, WaterOfTheMarkedFloors) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    EXPECT_TRUE(build(39, seed).waterObj->activeSelf()) << seed;
    EXPECT_FALSE(build(69, seed).waterObj->activeSelf()) << seed;
  }
}

TEST_F(FloorTest, FinishingColoursFollowTheSection) {
  for (int floor : {5, 33, 61}) {
    SCOPED_TRACE(floor);
    MapGenerator& g = build(floor, 2);
    ASSERT_TRUE(g.Finished);
    const ColorEnv& pal = g.colorsEnviron[size_t(g.section - 1)];
    const hb::Color c0 = pal.at(0), c1 = pal.at(1);
    EXPECT_EQ(g.mapC->color, c0);
    EXPECT_EQ(g.sky->endColor, c1);
    const hb::Color hex = g.spHex[0]->color;
    EXPECT_FLOAT_EQ(hex.r, c1.r * 5);
    EXPECT_FLOAT_EQ(hex.a, c1.a * 5);
    auto* tiles = engine->findByName(TilemapObjectName, true)->getComponent<hb::Tilemap>();
    EXPECT_FLOAT_EQ(tiles->color.g, c0.g * 2);
    for (auto* s : g.Buildings2->getComponentsInChildren<hb::SpriteView>(true)) {
      EXPECT_FLOAT_EQ(s->color.r, (c0.r + c1.r) / 2);
      EXPECT_FLOAT_EQ(s->color.a, 1);
    }
    const bool swamp = g.section == 4;
    EXPECT_FLOAT_EQ(g.waterPhys->drag, swamp ? 4.12f : 2.0f);
    EXPECT_FLOAT_EQ(g.spWater->color.g, swamp ? 0.76f : 0.9f);
    // Platforms take the ground colour, and are ground to the feet.
    for (hb::SceneObject* p : engine->findAllByName("floor_platform", true)) {
      EXPECT_EQ(p->getComponent<hb::SpriteView>()->color, c0);
      EXPECT_TRUE(p->compareTag(GroundTag));
    }
    // The exit lift stands on P37.
    const hb::Vec3 lift = g.AscenseurSortie->localPosition();
    EXPECT_FLOAT_EQ(lift.x, g.P(37).x);
    EXPECT_FLOAT_EQ(lift.y, g.P(37).y + 0.44f);
  }
}

TEST_F(FloorTest, FloorColoursTheSceneVisuals) {
  // Beside the floor scene's visuals there is one sky line and one tile facade, and the floor
  // colours those.
  FloorScene::withVisuals = true;
  MapGenerator& g = build(45, 2);
  ASSERT_TRUE(g.Finished);
  const ColorEnv& pal = g.colorsEnviron[size_t(g.section - 1)];
  ASSERT_EQ(engine->findAllByName(SkyObjectName, true).size(), 1u);
  ASSERT_EQ(engine->findAllByName(TilemapObjectName, true).size(), 1u);
  EXPECT_EQ(g.sky->endColor, pal.at(1));
  auto* tiles = engine->findByName(TilemapObjectName, true)->getComponent<hb::Tilemap>();
  EXPECT_FLOAT_EQ(tiles->color.b, pal.at(0).b * 2);
}

TEST_F(FloorTest, PlatformChanceFollowsTheHeadRoom) {
  // A flat cave of the given height, the platform pass run 40 times over its ten slots.
  struct Case {
    float room;
    float lo, hi; // share of slots with a platform
  };
  for (Case c : {Case{2.9f, 0, 0}, Case{3.1f, 0.04f, 0.14f}, Case{5.1f, 0.17f, 0.33f}}) {
    SCOPED_TRACE(c.room);
    MapGenerator& g = build(1, 9);
    int made = 0;
    for (int run = 0; run < 40; ++run) {
      for (int i = 24; i <= 35; ++i) g.setP(i, {g.P(i).x, 0});
      for (int q = 4; q <= 15; ++q) g.setP(q, {g.P(q).x, c.room});
      const int before = countNamed("floor_platform");
      ASSERT_FALSE(g.InstantPlatform().stopped());
      made += countNamed("floor_platform") - before;
    }
    const float share = float(made) / 400;
    EXPECT_GE(share, c.lo);
    EXPECT_LE(share, c.hi);
  }
}

TEST_F(FloorTest, BrokenContentStopsTheBuildAndTheWatchdogGivesUp) {
  // An empty enemy list for every section: each build stops at its first enemy.
  FloorScene::beforeStart = [](MapGenerator& g) {
    for (auto& list : g.enemyZone) list.PowerUp.clear();
  };
  MapGenerator& g = build(12, 1);
  EXPECT_FALSE(g.Finished);
  EXPECT_TRUE(logs.contains("floor build stopped"));
  // The watchdog reloads after 0.1 s, up to its cap; then the floor is left as it stands.
  engine->runSteps(100);
  EXPECT_EQ(FloorScene::loads, 1 + MapGenerator::kMaxReloads);
  EXPECT_TRUE(logs.contains("the floor is left as it stands"));

  // A sound build resets the count.
  FloorScene::beforeStart = nullptr;
  MapGenerator& ok = build(12, 1);
  engine->runSteps(10);
  EXPECT_TRUE(ok.Finished);
  EXPECT_EQ(MapGenerator::failedBuilds, 0);
}

TEST_F(FloorTest, MissingPiecesStopTheBuild) {
  const std::function<void(MapGenerator&)> faults[] = {
      [](MapGenerator& g) { g.colorsEnviron.resize(1); },  // no palette for section 2
      [](MapGenerator& g) { g.bossZone.PowerUp.clear(); }, // floor 19 has a boss
      [](MapGenerator& g) { g.Paroi = "no_such_template"; },
      [](MapGenerator& g) { g.AscenseurSortie = nullptr; },
  };
  for (size_t i = 0; i < std::size(faults); ++i) {
    SCOPED_TRACE(i);
    FloorScene::beforeStart = faults[i];
    // Walls are drawn per slot; a few seeds make sure one is placed.
    bool stopped = true;
    for (uint64_t seed = 1; seed <= 3; ++seed) stopped = stopped && !build(19, seed).Finished;
    EXPECT_TRUE(stopped);
  }
}

} // namespace
} // namespace floortest
