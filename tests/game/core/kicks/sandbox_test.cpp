// The built-in strikes in the sandbox: the standing enemy's controller starts them against the
// player, and every use ends by itself within its own number of steps.
#include <algorithm>
#include <array>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/core/attack/head_hit.h"
#include "game/core/attack/hit_pied.h"
#include "game/core/attack/hit_pied1.h"
#include "tests/support/fighter_fixture.h"

namespace {

TEST(StrikesInTheSandbox, TheEnemyStartsThemAndEveryUseEndsOnTime) {
  int uses = 0;
  for (uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    hbtest::FighterWorld w(seed);
    ASSERT_TRUE(w.engine.loadSceneNow("sandbox"));
    hb::SceneObject* enemy = w.engine.findByName("Enemy");
    ASSERT_NE(enemy, nullptr);
    const std::array<BodyStrike*, 3> strikes{enemy->getComponent<Head_hit>(),
                                             enemy->getComponent<hit_pied>(),
                                             enemy->getComponent<hit_pied1>()};
    std::array<int, 3> running{};
    for (int step = 0; step < 750; ++step) {
      w.step(1);
      for (size_t i = 0; i < strikes.size(); ++i) {
        // A use counts from its first step: a strike re-enabled in the step its last use ended
        // (time back at 0) is a new use, not the old one running on.
        if (strikes[i]->enabled() && strikes[i]->time > 0) {
          if (running[i]++ == 0) ++uses;
          ASSERT_LE(running[i], strikes[i]->endStep()) << "a use that does not end";
        } else {
          running[i] = 0;
        }
      }
    }
  }
  EXPECT_GT(uses, 0) << "the sandbox enemy never used a built-in strike";
}

} // namespace
