// Placement probe: on every floor over two hundred seeds, every body the generator places
// (fighters, bosses, figures, blocks) starts clear of the rock and stays above the level's floor
// for ten seconds, and every fixed energy box starts clear of the rock.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/world/objects/energy_caisse.h"
#include "tests/support/generator_fixture.h"

namespace floortest {
namespace {

constexpr int kSeeds = 200;
constexpr long long kSettleSteps = 10 * 50;

class Placement : public FloorTest, public ::testing::WithParamInterface<int> {
protected:
  // Where a placed body's solid shape sits: the centre of each solid collider's box.
  std::vector<std::pair<hb::Collider*, hb::Vec2>> solidShapes() const {
    std::vector<std::pair<hb::Collider*, hb::Vec2>> out;
    for (hb::Collider* c : engine->findAll<hb::Collider>()) {
      hb::RigidBody* body = c->attachedRigidbody();
      if (c->isTrigger() || !body || body->bodyType() != hb::BodyType::Dynamic || !c->inWorld())
        continue;
      out.emplace_back(c, c->bounds().center());
    }
    return out;
  }
  static std::string nameOf(const hb::Collider& c) {
    return c.object().root().name() + "/" + c.object().name();
  }
};

TEST_P(Placement, PlacedBodiesStartClearOfTheRockAndStayAboveTheFloor) {
  const int floor = GetParam();
  for (int seed = 0; seed < kSeeds; ++seed) {
    SCOPED_TRACE("floor " + std::to_string(floor) + " seed " + std::to_string(seed));
    MapGenerator& g = build(floor, uint64_t(5000 + seed));
    ASSERT_TRUE(g.Finished);
    float lowestFloor = 1e9f;
    for (int i = 23; i <= 38; ++i) lowestFloor = std::min(lowestFloor, terrain().worldPoint(i).y);
    for (auto [c, at] : solidShapes())
      EXPECT_FALSE(inRock(at)) << nameOf(*c) << " starts in the rock at " << at.x << ", " << at.y;
    // An energy box stands fixed: left in the rock, nothing could touch it to drop its barrier.
    for (EnergyCaisse* box : engine->findAll<EnergyCaisse>()) {
      const hb::Vec2 at = box->getComponent<hb::Collider>()->bounds().center();
      EXPECT_FALSE(inRock(at)) << "an energy box starts in the rock at " << at.x << ", " << at.y;
    }
    engine->runSteps(kSettleSteps);
    for (auto [c, at] : solidShapes()) {
      const hb::Vec2 now = c->bounds().center();
      EXPECT_GT(now.y, lowestFloor)
          << nameOf(*c) << " fell below the floor to " << now.x << ", " << now.y;
    }
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFloor, Placement, ::testing::Range(0, 80),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "floor" + std::to_string(info.param);
                         });

} // namespace
} // namespace floortest
