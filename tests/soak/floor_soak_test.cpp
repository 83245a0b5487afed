// Soak of the generated floors: the real floor scene of two floors per section (its boss floor
// among them), each run for thirty simulated seconds with the player idle among the floor's
// enemies and boss. Nothing may crash, no value may turn NaN and nothing may fall out of the
// level.
#include <cmath>
#include <string>

#include "engine/physics/rigid_body.h"
#include "game/core/ai/ennemy_manag.h"
#include "tests/support/generator_fixture.h"

using namespace floortest;

namespace {

class FloorSoak : public FloorTest {};

TEST_F(FloorSoak, EverySectionRunsWithItsEnemiesAndBoss) {
  constexpr long long kSteps = 1500;
  for (int section = 1; section <= 8; ++section) {
    for (int floor : {(section - 1) * 10 + 4, (section - 1) * 10 + 9}) {
      if (floor == 79) floor = 78; // the last floor is the ending, with no fight
      SCOPED_TRACE(floor);
      playFloor(floor);
      const size_t fighters = e().findAll<ennemyManag>().size();
      EXPECT_GT(fighters, 0u);
      std::string fault;
      for (long long done = 0; done < kSteps && fault.empty(); done += 50) {
        step(50);
        for (hb::RigidBody* b : e().findAll<hb::RigidBody>(true)) {
          const hb::Vec2 p = b->position(), v = b->velocity();
          const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) &&
                              std::isfinite(v.y) && std::isfinite(b->rotation());
          // The cave's floor lies within a few dozen units of the origin; a body far below it
          // has fallen out of the level.
          if (!finite || p.y < -200) {
            fault = "step " + std::to_string(steps()) + ": body '" + b->object().name() + "' of '" +
                    b->object().root().name() + "' at (" + std::to_string(p.x) + ", " +
                    std::to_string(p.y) + ")";
            break;
          }
        }
      }
      EXPECT_EQ(fault, "");
    }
  }
}

} // namespace
