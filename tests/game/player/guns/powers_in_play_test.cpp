// Each hand power in play on the real rigs: three uses aimed at a real enemy in front hurt it,
// and the player is still standing afterwards (the tuned recoils and hops do not topple it).
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/attack/attack_class.h"
#include "tests/game/player/guns/gun_fixture.h"

namespace {

using guntest::PowerWorld;
using hb::Vec2;

class PowersInPlay : public PowerWorld {};

TEST_F(PowersInPlay, ThreeUsesHurtAnEnemyInFrontAndLeaveThePlayerStanding) {
  for (int power : {5, 6, 7, 8}) {
    SCOPED_TRACE(power);
    ATTACK_CLASS* a = equip<ATTACK_CLASS>(power);
    ASSERT_NE(a, nullptr);
    PlayerDirection& e = enemyAt({player->rb2->position().x + 4, 0});
    for (int use = 0; use < 3; ++use) {
      press((e.rb->position() - player->bras_1->position()).normalized());
      cc->onRelease(0);
      for (int i = 0; i < 60 && a->enabled(); ++i) w.step(1);
      player->direction = {};
    }
    w.step(100);
    EXPECT_LT(e.Char->MaxHp, 1000.0f) << "the enemy in front was hit";
    EXPECT_TRUE(hbtest::FighterWorld::pose(*player).standing());
    for (const auto* b : {&e.rb, &player->rb}) {
      const Vec2 at = (*b)->position();
      EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
      EXPECT_LT(std::fabs(at.y), 10.0f);
    }
    e.object().setActive(false);
  }
}

} // namespace
