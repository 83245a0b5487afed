// Rooms, zones, gates and the small floor helpers, built from their authored templates.
#include <gtest/gtest.h>

#include <cmath>

#include "content/world/floor_flow.h"
#include "content/world/rooms.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_view.h"
#include "game/player/combat_control.h"
#include "game/world/flow/rooms.h"
#include "game/world/flow/stored_values.h"
#include "game/world/flow/zones.h"
#include "tests/support/generator_fixture.h"

using namespace floortest;

namespace {

// Height of one storey. Vertical checks below divide by it, so columns are compared in whole
// storeys instead of scene units.
constexpr float kH = DefaultChambre::kStorey;

// Signed distance from a to b in storeys, negative when b lies lower. Rounding to the nearest
// matters because slab positions are floats: a distance that comes out as 2.9999 storeys must
// count as 3, where a plain cast would give 2.
int storeysBetween(float a, float b) { return int(std::lround((b - a) / kH)); }

// What a multi-storey room built, read back from the scene: its slabs and storey pieces (its
// children, in order), the storey count and foot of each column (from the slab pair around it)
// and the enemy groups of its stage lists standing in the scene.
struct Built {
  std::vector<hb::SceneObject*> slabs, pieces, groups;
  std::vector<int> storeys;
  std::vector<float> feet;
};

// Call this only after the step in which the room builds itself; before that there are no children
// to read. The vectors storeys and feet share one index, the column number from first to last.
Built builtOf(hb::Engine& e, const DefaultChambre& c) {
  Built b;
  for (hb::SceneObject* o : c.object().children()) {
    const std::string& t = o->templateName();
    if (t == content::SlabTemplate) b.slabs.push_back(o);
    if (t == content::StoreyLowTemplate || t == content::StoreyHighTemplate) b.pieces.push_back(o);
  }
  // Relies on the slabs being created in pairs, lower one first: slabs 0 and 1 bound column 0,
  // slabs 2 and 3 column 1. Changing the build order of the room breaks this reading. Writing the
  // bound as i + 1 also copes with an empty list, where size() - 1 would wrap round.
  for (size_t i = 0; i + 1 < b.slabs.size(); i += 2) {
    // A slab's position is offset from the surface it bounds, so the two constants turn slab
    // positions back into the foot and top of the open column.
    const float foot = b.slabs[i]->localPosition().y + DefaultChambre::kSlabBelow;
    const float top = b.slabs[i + 1]->localPosition().y - DefaultChambre::kSlabAbove;
    b.feet.push_back(foot);
    b.storeys.push_back(storeysBetween(foot, top));
  }
  // Enemy groups are not children of the room, so they are looked up by name across the scene and
  // only parentless ones are kept. A second room standing in the same scene would add its groups
  // to the result.
  for (const poweUpCont* list : {&c.enemyZone1, &c.enemyZone2, &c.enemyZone3})
    for (const std::string& name : list->PowerUp)
      for (hb::SceneObject* g : e.findAllByName(name, true))
        if (!g->parent()) b.groups.push_back(g);
  return b;
}

} // namespace

// The first bound can be drawn and the second cannot, whichever is larger: (-3, -7) gives -6 to
// -3, and (0, 3) gives 0 to 2. Equal bounds give that one value, and (1, 0) can only give 1.
TEST_F(FloorTest, FirstIncludedDrawCoversEitherOrder) {
  struct Case {
    int a, b, lo, hi;
  } cases[] = {{-3, -7, -6, -3}, {0, 3, 0, 2}, {0, 0, 0, 0}, {1, 0, 1, 1}};
  for (const Case& c : cases) {
    // Both start values lie outside every tested range, so the first draw replaces them. The
    // ranges hold four values at most, so 400 draws are ample to meet both ends.
    int seenLo = 99, seenHi = -99;
    for (int i = 0; i < 400; ++i) {
      const int v = rooms::drawFirstIncluded(e().random(), c.a, c.b);
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
    }
    EXPECT_EQ(seenLo, c.lo) << c.a << "," << c.b;
    EXPECT_EQ(seenHi, c.hi) << c.a << "," << c.b;
  }
}

TEST_F(FloorTest, ChambreColumnsOverlapAndTheExitStandsAtTheLastFoot) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    roomsScene(35); // section 4: the authored stage 3
    // Seeded after the scene is set up and just before the room is made, so each pass gives a
    // repeatable layout and a failure can be replayed from the traced seed.
    e().random().setSeed(seed);
    hb::SceneObject* roomObj = e().instantiate(content::ChambreTemplate, {10, 5});
    ASSERT_NE(roomObj, nullptr);
    auto* c = roomObj->getComponent<DefaultChambre>();
    step(1);
    const Built b = builtOf(e(), *c);
    const size_t cols = b.storeys.size();
    ASSERT_GE(cols, 4u);
    ASSERT_LE(cols, 7u);
    EXPECT_GE(b.storeys[0], 2);
    EXPECT_LE(b.storeys[0], 5);
    EXPECT_EQ(b.slabs.size(), 2 * cols);
    size_t pieces = 0;
    for (size_t i = 0; i < cols; ++i) {
      const int n = b.storeys[i];
      EXPECT_GE(n, 1);
      EXPECT_LE(n, 10);
      // A column of a single storey gets no storey pieces, while a taller one gets one per storey.
      // Columns of 3, 1 and 2 storeys therefore expect 3 + 0 + 2 = 5 pieces.
      if (n > 1) pieces += size_t(n);
      if (i == 0) continue;
      const int d = storeysBetween(b.feet[i - 1], b.feet[i]);
      // The limits keep neighbouring columns connected. A column of 4 storeys may start from 2
      // below the previous foot to 1 above it, so its top is at least 2 storeys above that foot.
      // With n = 1 both limits meet at 1: such a column stands exactly one storey up.
      EXPECT_GE(d, -(n - 2)) << "column " << i;
      EXPECT_LE(d, 1) << "column " << i;
    }
    EXPECT_EQ(b.pieces.size(), pieces);
    // Slabs: one storey tall in the template, nine in the room, flat in z.
    hb::SceneObject* slab = b.slabs.front();
    EXPECT_FLOAT_EQ(slab->localScale().y, 9);
    EXPECT_FLOAT_EQ(slab->localScale().z, 0);
    EXPECT_FLOAT_EQ(slab->localPosition().y, b.feet[0] - DefaultChambre::kSlabBelow);
    // The exit at the foot of the last column.
    const hb::Vec2 foot{c->posSpawn.x - DefaultChambre::kColumn, b.feet.back()};
    const hb::Vec2 exit = c->Exit.front()->position2();
    EXPECT_NEAR(exit.x, roomObj->transformPoint(foot).x, 1e-3f);
    EXPECT_NEAR(exit.y, roomObj->transformPoint(foot).y, 1e-3f);
    EXPECT_FALSE(b.groups.empty());
    for (hb::SceneObject* g : b.groups) {
      const std::string& t = g->templateName();
      EXPECT_TRUE(t == c->enemyZone3.PowerUp[0] || t == c->enemyZone3.PowerUp[1]) << t;
    }
  }
}

TEST_F(FloorTest, ChambreEnemyGroupsFollowTheStage) {
  struct Case {
    int floor, etape, maxEnemies;
    bool groups;
    int stage; // whose list the groups come from
  } cases[] = {
      {5, 3, 5, true, 1},   // section 1 always stage 1
      {15, 3, 5, true, 2},  // section 2 stage 2
      {45, 0, 5, false, 0}, // section 5 keeps an authored stage of 0
      {5, 3, 4, false, 0},  // the counter passes the cap and is never reset
  };
  // The fields are set between instantiate and the first step because the room builds during that
  // step; later changes would come too late for this check.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.floor);
    roomsScene(k.floor);
    hb::SceneObject* roomObj = e().instantiate(content::ChambreTemplate, {0, 0});
    auto* c = roomObj->getComponent<DefaultChambre>();
    c->Etape = k.etape;
    c->MAX_ENEMIES = k.maxEnemies;
    c->MAX_LENGHT = 8;
    step(1);
    const Built b = builtOf(e(), *c);
    EXPECT_EQ(!b.groups.empty(), k.groups);
    // Indexed by stage. Entry 0 is null, so cases that expect no groups skip the name check.
    const poweUpCont* lists[] = {nullptr, &c->enemyZone1, &c->enemyZone2, &c->enemyZone3};
    if (const poweUpCont* want = lists[k.stage])
      for (hb::SceneObject* g : b.groups) {
        const auto& names = want->PowerUp;
        EXPECT_NE(std::find(names.begin(), names.end(), g->templateName()), names.end())
            << g->templateName();
      }
  }
}

TEST_F(FloorTest, CorridorBarsPairUpTwoGapsApart) {
  roomsScene(3);
  // The bars are built on the corridor's tilted child.
  auto* c = e().instantiate(content::CorridorTemplate, {0, 0})->getComponentInChildren<RoomType2>();
  hb::SceneObject* roomObj = &c->object();
  step(1);
  std::vector<hb::SceneObject*> bars, joints;
  for (hb::SceneObject* ch : roomObj->children()) {
    if (ch->templateName() == content::BarTemplate) bars.push_back(ch);
    if (ch->templateName() == content::JointTemplate) joints.push_back(ch);
  }
  // Must hold before going on: the loop below reads bars two at a time and the joint check uses
  // the first bar.
  ASSERT_EQ(bars.size(), size_t(2 * c->Segment));
  EXPECT_EQ(joints.size(), size_t(2 * c->Segment));
  EXPECT_GE(c->Hauteur, 20);
  EXPECT_LE(c->Hauteur, 39);
  for (size_t i = 0; i < bars.size(); i += 2) {
    hb::SceneObject& floorBar = *bars[i];
    hb::SceneObject& ceiling = *bars[i + 1];
    EXPECT_NEAR(ceiling.position2().x, floorBar.position2().x, 1e-3f);
    // Compared in world space, since the parent is tilted and local offsets would not be vertical.
    // Hauteur is half the gap: 20 puts the two bars 40 apart, 39 puts them 78 apart.
    EXPECT_NEAR(ceiling.position2().y - floorBar.position2().y, 2 * c->Hauteur, 1e-3f);
    EXPECT_GE(floorBar.localScale().x, 10);
    EXPECT_LE(floorBar.localScale().x, 20);
    // Wrapped first, so that the limit applies to the size of the tilt in either direction. The
    // extra 0.01 absorbs rounding.
    const float rot = hb::wrapAngle(floorBar.localRotation());
    EXPECT_LE(std::abs(rot), 70.01f);
  }
  // Each joint pair links the end of one bar to the start of the next: the bar's far end is the
  // second joint of its segment.
  hb::SceneObject& bar0 = *bars[0];
  // A bar is placed by its centre and its x scale is its length, so half of that along its own
  // right axis reaches the far end.
  const hb::Vec2 end0 = bar0.position2() + bar0.right() * (bar0.localScale().x / 2);
  EXPECT_NEAR((joints[1]->position2() - end0).magnitude(), 0, 1e-3f);

  // A divisor of 0 builds nothing rather than bars at infinity.
  hb::log::Capture log;
  auto* bad =
      e().instantiate(content::CorridorTemplate, {0, 0})->getComponentInChildren<RoomType2>();
  // Set before the step that builds the bars, with the log capture already open, so the message is
  // caught.
  bad->vars = 0;
  step(1);
  EXPECT_TRUE(log.contains("vars"));
  EXPECT_EQ(bad->object().childCount(), 3u); // only its two pivot helpers and its end
}

TEST_F(FloorTest, BossRoomListByFloor) {
  struct Case {
    // The pairs 18/19, 28/29 and 38/39 sit on either side of each change of list. From 39 on there
    // is no list and nothing is placed.
    int floor, list; // 0: none
  } cases[] = {{0, 1}, {18, 1}, {19, 2}, {28, 2}, {29, 3}, {38, 3}, {39, 0}, {69, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    roomsScene(c.floor);
    hb::SceneObject* roomObj = e().instantiate(content::BossRoomTemplate, {0, 0});
    auto* b = roomObj->getComponent<BossRoom>();
    const poweUpCont* want[] = {nullptr, &b->BossList1, &b->BossList2, &b->BossList3};
    // Compares addresses: listFor must return the room's own list, not an equal copy, and null
    // when there is none.
    EXPECT_EQ(b->listFor(c.floor), want[c.list]);
    step(1);
    EXPECT_EQ(b->placed != nullptr, c.list != 0);
    if (b->placed) {
      EXPECT_EQ(b->placed->parent(), roomObj);
      EXPECT_EQ(b->placed->localPosition().xy(), b->posSpawn.xy());
    }
  }
}

TEST_F(FloorTest, RandomRoomAndZoneTriggerPlaceOneEach) {
  roomsScene(3);
  hb::SceneObject* rr = e().instantiate(content::RandomRoomTemplate, {30, 0});
  hb::SceneObject* zt = e().instantiate(content::ZoneTriggerTemplate, {-50, 0});
  auto* zone = zt->getComponent<TriggerNewZone>();
  step(1);
  // Any of the three room templates may be drawn, so all are counted together. The position test
  // leaves out the corridor placed by the zone trigger.
  size_t rooms = 0;
  for (const char* t :
       {content::ChambreTemplate, content::CorridorTemplate, content::BossRoomTemplate})
    for (hb::SceneObject* o : e().findAllByName(t, true))
      if (!o->parent() && o->position2() == rr->position2()) ++rooms;
  EXPECT_EQ(rooms, 1u);

  ASSERT_TRUE(zone->lastZone);
  EXPECT_EQ(zone->lastZone->position2(), zone->pointNewZone->position2());
  EXPECT_FALSE(zone->bx->enabled());
  EXPECT_FALSE(zone->Production);
  // Having placed its zone, the trigger has switched off its collider and Production. Further
  // steps must keep the same object and add no second corridor at the point.
  hb::SceneObject* first = zone->lastZone.get();
  step(5);
  EXPECT_EQ(zone->lastZone.get(), first);
  size_t atPoint = 0;
  for (hb::SceneObject* o : e().findAllByName(content::CorridorTemplate, true))
    if (o->position2() == zone->pointNewZone->position2()) ++atPoint;
  EXPECT_EQ(atPoint, 1u);
}

TEST_F(FloorTest, UpgradeSystemShowsOnlyTheFirstLockedGate) {
  struct Case {
    // The gate shown is unlocked / 10 in whole numbers: 15 gives gate 1 and 69 gives gate 6. At 70
    // every gate is hidden.
    int unlocked, shown; // -1: none
  } cases[] = {{0, 0}, {10, 1}, {15, 1}, {69, 6}, {70, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    // Written before the gates are created, because they pick their state from the stored value
    // when they start.
    writeStored(store(), StoredKey::maxLevelSetting, c.unlocked);
    roomsScene(3);
    hb::SceneObject* gates = e().instantiate(content::UpgradeGatesTemplate, {0, 0});
    step(1);
    auto* u = gates->getComponent<UpgradeSystem>();
    for (size_t i = 0; i < u->UpgradeWall.size(); ++i)
      EXPECT_EQ(u->UpgradeWall[i]->activeSelf(), int(i) == c.shown) << i;
  }
}

TEST_F(FloorTest, UnparentKeepsWorldPlacement) {
  roomsScene(3);
  // The group is moved and turned by 30 degrees, so children that merely kept their local
  // placement would end up elsewhere.
  hb::SceneObject* g = e().instantiate(content::UnparentGroupTemplate, {5, 2}, 30);
  // A copy of the child list, needed because the group's own list is empty after the step.
  std::vector<hb::SceneObject*> kids = g->children();
  std::vector<hb::Vec2> at;
  for (auto* k : kids) at.push_back(k->position2());
  step(1);
  EXPECT_EQ(g->childCount(), 0u);
  for (size_t i = 0; i < kids.size(); ++i) {
    EXPECT_EQ(kids[i]->parent(), nullptr);
    EXPECT_NEAR((kids[i]->position2() - at[i]).magnitude(), 0, 1e-4f);
  }
}

TEST_F(FloorTest, TutorialZoneSetsHealthAndStaminaOfWhoeverEnters) {
  playFloor(0);
  step(10);
  auto* zone = e().findFirst<SetStatTuto>();
  ASSERT_NE(zone, nullptr);
  auto* cc = e().findFirst<combatControl>();
  ASSERT_NE(cc, nullptr);
  // Shows that the 25 seen later comes from the zone and was not there from the start.
  EXPECT_NE(cc->life()->MaxHp, 25);
  killEnemies();
  movePlayerTo(zone->object().position2());
  step(2);
  EXPECT_FLOAT_EQ(cc->life()->MaxHp, 25);
  EXPECT_FLOAT_EQ(cc->stam, 0.6f);
  // An ally has a life but no ability controller: its health is set, nothing breaks.
  hb::SceneObject* ally = e().instantiate("fighter_ally", zone->object().position2());
  ASSERT_NE(ally, nullptr);
  step(2);
  EXPECT_FLOAT_EQ(ally->getComponent<UnitLife>()->MaxHp, 25);
}

TEST_F(FloorTest, FollowerWakesOnThePlayerAndTracksItsX) {
  playFloor(4);
  killEnemies();
  step(2);
  // Eight units from the player's start, so the follower is not touched until the player is moved
  // onto it.
  const hb::Vec2 at = content::FloorPlayerStart + hb::Vec2{8, 0};
  hb::SceneObject* f = e().instantiate(content::FollowXZoneTemplate, at);
  auto* follow = f->getComponent<FollowXPos>();
  step(3);
  EXPECT_FALSE(follow->enabled());
  movePlayerTo(at);
  step(2);
  EXPECT_TRUE(follow->enabled());
  EXPECT_FALSE(follow->bx->enabled());
  ASSERT_TRUE(follow->target);
  // The target is a child of the player, not the player object itself.
  EXPECT_EQ(follow->target->parent(), player());
  movePlayerTo(at - hb::Vec2{12, 0});
  step(2);
  // Only x is followed, with some slack for lag; y must stay where the follower was created.
  EXPECT_NEAR(f->position().x, follow->target->position2().x, 0.5f);
  EXPECT_FLOAT_EQ(f->position().y, at.y);
}

TEST_F(FloorTest, FadingBlockGoesOnceTheFloorIsClear) {
  playFloor(4);
  hb::SceneObject* block = e().instantiate(content::FadingBlockTemplate, {-10, 2});
  auto* fade = block->getComponent<plusDeBlocFin>();
  step(1);
  EXPECT_FALSE(fade->enabled());
  step(150); // enemies alive at every check
  EXPECT_FALSE(fade->end);
  EXPECT_TRUE(block->activeSelf());
  killEnemies();
  step(100); // the next check starts the fade
  EXPECT_TRUE(fade->end);
  // 0.07 a step from full: gone within 13 steps of the start.
  step(15);
  EXPECT_FALSE(block->activeSelf());
  // Twelve steps of 0.07 leave 0.16 and the thirteenth leaves 0.09, the first value under this
  // limit.
  EXPECT_LE(fade->sp->color.a, 0.1f);
}
