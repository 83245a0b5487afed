// The arcade scene as the player meets it: the start hall and its upgrade gates, the run of rooms
// placed in order as the player goes on, their stage groups, the way on each cleared room opens,
// the bosses, and the rooms let go behind.
#include <set>

#include "content/world/rooms.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_view.h"
#include "game/world/flow/game_manage.h"
#include "game/world/flow/rooms.h"
#include "game/world/objects/power_up.h"
#include "tests/game/world/arcade/arcade_fixture.h"

using namespace arcadetest;

namespace {

const std::string kBosses[] = {"boss_twin_blades", "boss_dasher", "boss_charger", "boss_storm",
                               "boss_tentacles",   "boss_brain",  "boss_toxic",   "boss_spider"};

// The block of a room's way on, which shuts it until the floor is clear.
plusDeBlocFin* blockOf(hb::SceneObject& zone) {
  return zone.getComponentInChildren<plusDeBlocFin>(true);
}

} // namespace

TEST_F(ArcadeTest, RoomsComeInOrderAsThePlayerGoesOn) {
  play();
  ArcadeRun& r = *run();
  auto* cam = e().findFirst<hb::Camera>();
  const auto& palettes = r.colorsEnviron;
  ASSERT_GE(palettes.size(), 3u);

  // The hall places the first room at its end at once; the next waits for the player.
  ASSERT_EQ(r.made, 1);
  hb::SceneObject* first = newestZone();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->position2(), (hb::Vec2{content::ArcadeHallEnd, 0}));
  ASSERT_NE(r.wayOn(), nullptr);
  EXPECT_FALSE(r.wayOn()->activeSelf());
  step(200);
  EXPECT_EQ(r.made, 1) << "no room before the player reaches the way on";

  // Each room starts on the way on of the one before, one floor of the lap further: two rooms
  // and a boss room per stage, over the first three sections, then again.
  const int floors[] = {1, 5, 9, 11, 15, 19, 21, 25, 29, 1, 5};
  for (int n = 1; n < int(std::size(floors)); ++n) {
    SCOPED_TRACE(n);
    const hb::Vec2 way = r.wayOn()->position2();
    const float before = newestZone()->position2().x;
    ASSERT_TRUE(advance());
    EXPECT_EQ(r.made, n + 1);
    hb::SceneObject* zone = newestZone();
    EXPECT_NEAR((zone->position2() - way).magnitude(), 0, 1e-3f);
    EXPECT_GT(zone->position2().x, before);
    EXPECT_EQ(GameInstance::levelData, floors[n]);
    EXPECT_EQ(r.floorOf(n), floors[n]);
    const bool boss = floors[n] % 10 == 9;
    const auto& list = boss ? r.BossZones : r.RoomZones;
    EXPECT_NE(std::find(list.begin(), list.end(), zone->templateName()), list.end())
        << zone->templateName();
    const int s = GameInstance::sectionOf(floors[n]);
    EXPECT_EQ(cam->backgroundColor, palettes[size_t(s - 1)].at(1)) << "the stage's sky";
    // A corridor's way on stands at its end, on its last joint.
    if (auto* c = zone->getComponentInChildren<RoomType2>()) {
      EXPECT_NEAR((r.wayOn()->position2() - c->object().transformPoint(c->posSpawn.xy())).y, 0.4f,
                  1e-3f);
    }
  }
}

TEST_F(ArcadeTest, AStageGroupSpawnsIsCountedAndHoldsTheWayUntilCleared) {
  // A seed whose first room is one of storeys (the run also offers corridors).
  for (uint64_t seed = 1;; ++seed) {
    play(seed);
    if (newestZone()->getComponent<DefaultChambre>()) break;
    ASSERT_LT(seed, 20u);
  }
  hb::SceneObject& zone = *newestZone();
  auto& room = *zone.getComponent<DefaultChambre>();
  EXPECT_EQ(room.Etape, 1) << "the first stage";

  // Its groups are the first stage's, each letting its two fighters go: every fighter is on the
  // enemy list and on the first stage's kinds.
  size_t fighters = 0;
  for (const std::string& g : room.enemyZone1.PowerUp)
    for (hb::SceneObject* o : e().findAllByName(g, true)) {
      EXPECT_EQ(o->childCount(), 0u) << "let its fighters go";
      fighters += 2;
    }
  ASSERT_GT(fighters, 0u);
  step(2);
  auto* gm = e().findFirst<GameManage>();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(size_t(gm->ennemyCount()), fighters);
  std::set<std::string> kinds;
  for (UnitLife* l : enemies()) kinds.insert(l->object().templateName());
  for (const std::string& k : kinds)
    EXPECT_TRUE(k == "fighter_enemy" || k == "fighter_kicker" || k == "fighter_bare" ||
                k == "fighter_puncher")
        << k;

  // The way on stays shut while they live, however long; once they are gone its block fades.
  plusDeBlocFin* block = blockOf(zone);
  ASSERT_NE(block, nullptr);
  step(300);
  EXPECT_TRUE(block->object().activeSelf());
  EXPECT_FALSE(block->end);
  killEnemies();
  step(2);
  EXPECT_EQ(gm->ennemyCount(), 0);
  step(2 * 50 + 20); // the next check, then 0.07 of alpha a step
  EXPECT_TRUE(block->end);
  EXPECT_FALSE(block->object().activeSelf());
  // Walking through opens the next room.
  carryPlayerTo(run()->wayOn()->position2() + hb::Vec2{1.5f, 0.3f});
  step(3);
  EXPECT_EQ(run()->made, 2);
}

TEST_F(ArcadeTest, BossRoomsBringEveryBossInTurn) {
  play(3);
  ArcadeRun& r = *run();
  // Each lap's boss room brings one boss per stage; over three laps every boss comes.
  const std::vector<std::string> expected[3][3] = {
      {{"boss_twin_blades"}, {"boss_storm"}, {"boss_toxic"}},
      {{"boss_dasher"}, {"boss_tentacles"}, {"boss_spider"}},
      {{"boss_charger"}, {"boss_brain"}, {"boss_toxic", "boss_spider"}},
  };
  std::set<std::string> met;
  while (r.made < 3 * r.lapLength()) {
    ASSERT_TRUE(advance()) << "zone " << r.made;
    const int n = r.made - 1;
    hb::SceneObject* zone = newestZone();
    auto* room = zone->getComponent<BossRoom>();
    EXPECT_EQ(room != nullptr, r.bossAt(n)) << "zone " << n;
    if (!room) continue;
    step(2);
    // The boss stands in the arena and is the floor's enemy, holding the way on.
    ASSERT_TRUE(room->placed) << "zone " << n;
    EXPECT_EQ(room->placed->parent(), zone);
    const std::string& boss = room->placed->templateName();
    const auto& want = expected[n / r.lapLength()][(n % r.lapLength()) / 3];
    EXPECT_NE(std::find(want.begin(), want.end(), boss), want.end()) << boss << " at zone " << n;
    EXPECT_GE(e().findFirst<GameManage>()->ennemyCount(), 1);
    met.insert(boss);
    if (met.size() > 1) continue;
    // Through the door, the arena's lamp wakes and follows the player along the roof.
    auto* lamp = zone->getComponentInChildren<FollowXPos>(true);
    ASSERT_NE(lamp, nullptr);
    const float roof = lamp->object().position().y;
    carryPlayerTo(zone->position2() + hb::Vec2{3, 0.3f});
    step(3);
    EXPECT_TRUE(lamp->enabled());
    carryPlayerTo(zone->position2() + hb::Vec2{20, 0.3f});
    step(3);
    EXPECT_NEAR(lamp->object().position().x, torso().x, 1.5f);
    EXPECT_FLOAT_EQ(lamp->object().position().y, roof);
  }
  for (const std::string& b : kBosses) EXPECT_TRUE(met.count(b)) << b << " never came";
}

TEST_F(ArcadeTest, RoomsLeftBehindGoAndTheCountsStayBounded) {
  play(5);
  ArcadeRun& r = *run();
  std::vector<hb::Ref<hb::SceneObject>> placed;
  // Most objects and bodies over the first lap of nine rooms and over the next one.
  size_t objects[2] = {}, bodies[2] = {};
  for (int n = 1; n <= 18; ++n) {
    ASSERT_TRUE(advance()) << n;
    placed.emplace_back(newestZone());
    EXPECT_LE(zones()->ZoneCreated.size(), size_t(r.keptZones));
    const int lap = n <= 9 ? 0 : 1;
    objects[lap] = std::max(objects[lap], e().objectCount());
    bodies[lap] = std::max(bodies[lap], e().findAll<hb::RigidBody>(true).size());
  }
  // Only the newest rooms are kept; the older ones are gone with what they placed.
  for (size_t i = 0; i + size_t(r.keptZones) < placed.size(); ++i) EXPECT_FALSE(placed[i]) << i;
  for (auto* p : e().findAll<PowerUp>(true)) {
    const float x = p->object().position2().x;
    if (x > content::ArcadeHallEnd) { // the hall's upgrades stay
      EXPECT_GE(x, zones()->ZoneCreated.front()->position2().x - 1) << "a bonus left behind";
    }
  }
  // No fighter, living or dead, is left in the rooms gone.
  const float kept = zones()->ZoneCreated.front()->position2().x;
  for (UnitLife* l : e().findAll<UnitLife>(true))
    if (&l->object().root() != player()) {
      EXPECT_GE(l->object().root().position2().x, kept) << l->object().root().name();
    }
  // The second lap holds about what the first held: no growth with the rooms passed.
  EXPECT_LT(objects[1], objects[0] * 3 / 2);
  EXPECT_LT(bodies[1], bodies[0] * 3 / 2);
}

TEST_F(ArcadeTest, TheHallsUpgradeGatesFollowTheStoredHighestFloor) {
  struct Case {
    int stored, shown; // -1: none
  } cases[] = {{0, 0}, {10, 1}, {29, 1}, {30, 2}, {50, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    play(7, c.stored);
    auto* gates = e().findFirst<UpgradeSystem>();
    ASSERT_NE(gates, nullptr);
    ASSERT_EQ(gates->UpgradeWall.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(gates->UpgradeWall[i]->activeSelf(), int(i) == c.shown) << i;
    // The run unlocks nothing, not even when the player dies in it.
    player()->getComponent<UnitLife>()->ApplyDamage(1e6f);
    step(2);
    EXPECT_TRUE(player()->getComponent<UnitLife>()->InstantDeath);
    EXPECT_EQ(readStored(store(), StoredKey::maxLevelSetting), c.stored);
  }
}
