// The rage kick on the real player rig: the rage it gives by run-up and outcome, the unclamped
// run-up bonus and stamina cap, a use that only the abort ends, and the close carry of an
// enemy that stays on the player's side when it is let go.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/life/rage_manag.h"
#include "game/core/life/self_dam.h"
#include "game/player/rage_kick.h"
#include "tests/game/player/kicks/kick_fixture.h"

namespace {

using hb::Vec2;
using kicktest::Scripts;

class RageWorld : public kicktest::BodyAbilityWorld<Hit_one2> {
protected:
  RageWorld() : BodyAbilityWorld(content::addRageKick) { rage = ability->rage.get(); }
  void abortAndSettle() {
    ability->StunInCombat();
    w.step(10);
  }
  rageManag* rage = nullptr;
};

void expectNear(Vec2 a, Vec2 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

TEST_F(RageWorld, TheRageGainedDependsOnTheRunUpAndTheOutcome) {
  ASSERT_NE(rage, nullptr) << "the player's rage meter is linked";
  ASSERT_NE(ability->DataPunch, nullptr);
  ASSERT_EQ(ability->Hitbox.size(), 2u);
  ASSERT_EQ(ability->boutPiedPos.size(), 1u);
  EXPECT_FALSE(ability->enabled());
  struct Case {
    float speed2;
    bool hit;
    float bonus, test4, rageAfter; // rage 0.2 before the resolution
  };
  const Case cases[] = {
      {0, true, 0, 0.4f, 0.5f},      // +0.3 only
      {0, false, 0, 0.4f, 0.2f},     // untouched
      {200, true, 4, 0.9f, 1.01f},   // a fast straight run fills it on a hit
      {200, false, 4, 0.9f, 0.5f},   // and halves it on a miss
      {1000, false, 20, 0.9f, 0.5f}, // the force bonus is not clamped
  };
  PlayerDirection& v = farEnemy();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "|v|2 " << c.speed2 << (c.hit ? " hit" : " miss"));
    rage->stamina = 2;
    float rageAt = -1;
    beforeFn = [&](int step) {
      if (step == 1) player->rb2->setVelocity({std::sqrt(c.speed2), 0});
      if (player->Dash) rage->Rage = 0.2f;
    };
    afterFn = [&](int step) {
      if (step == 3 && c.hit) ability->contactEnnemy(v.Char.get(), v.rb.get());
      if (step > 1 && rageAt < 0 && !player->Dash) rageAt = rage->Rage;
    };
    start();
    run(40, [&](int) { return rageAt >= 0; });
    EXPECT_NEAR(ability->dashPowerAdd, c.bonus, 1e-2f);
    EXPECT_NEAR(ability->test4, c.test4, 1e-3f);
    EXPECT_NEAR(rageAt, c.rageAfter, 1e-4f);
    EXPECT_FLOAT_EQ(rage->stamina, 1.01f);
    beforeFn = afterFn = nullptr;
    abortAndSettle();
  }
}

TEST_F(RageWorld, AUseHangsLimpUntilTheAbortWhichLeavesTheBodyLimp) {
  const Punch& p = rec();
  float armAtResolution = 0;
  afterFn = [&](int step) {
    if (step > 1 && armAtResolution == 0 && !player->Dash) armAtResolution = player->stunBras;
  };
  start();
  run(int(0.4f * float(p.AttackTime)) + p.RecoveryTime + 30);
  EXPECT_FLOAT_EQ(armAtResolution, 5000);
  EXPECT_TRUE(ability->enabled()) << "nothing but the abort ends it";
  EXPECT_TRUE(ability->end);
  EXPECT_FALSE(Scripts::of(*player).legs);
  for (const auto& h : ability->Hitbox) EXPECT_FALSE(h->activeSelf());

  ability->StunInCombat();
  EXPECT_FALSE(ability->enabled());
  EXPECT_EQ(ability->time, 0);
  EXPECT_FLOAT_EQ(player->stunBras, 50);
  EXPECT_EQ(player->TO_REMOVE, -8);
  EXPECT_FALSE(player->Combat || player->Dash);
  EXPECT_TRUE(Scripts::of(*player).allOff());
  // A new use sets up again.
  start();
  run(1);
  EXPECT_EQ(ability->time, 1);
  EXPECT_TRUE(ability->Hitbox[0]->activeSelf());
}

TEST_F(RageWorld, AnEnemyIsCarriedCloseUnstunnedAndLetGoOnThePlayersSide) {
  PlayerDirection& v = farEnemy();
  afterFn = [&](int step) {
    if (step == 2) ability->contactEnnemy(v.Char.get(), v.rb.get()); // any step counts
  };
  start({1, 0});
  run(3);
  ASSERT_TRUE(ability->GrabEnnemy);
  EXPECT_TRUE(v.Char->Ally);
  EXPECT_FALSE(v.Char->stun) << "a grab starts no stun";

  Vec2 anchor{};
  afterFn = [&](int) {
    const Vec2 b = ability->boutPiedPos[0]->position2(), f = player->Pied1->position();
    anchor = b + (b - f) * 3;
  };
  run(60);
  EXPECT_TRUE(ability->GrabEnnemy) << "still carried";
  EXPECT_LT((v.rb->position() - anchor).magnitude(), 1.5f);

  Vec2 let{};
  afterFn = [&](int) { let = v.Char->centre->velocity(); };
  beforeFn = [&](int) {
    player->direction = {-1, 0};
    ability->StunInCombat();
  };
  run(1);
  expectNear(let, Vec2{-40, 0});
  EXPECT_FALSE(ability->GrabEnnemy);
  beforeFn = afterFn = nullptr;
  w.step(60);
  EXPECT_TRUE(v.Char->Ally) << "no way back is scheduled";
  EXPECT_FALSE(v.Char->stun);
  EXPECT_FALSE(v.Char->selfDam->activeSelf()) << "no thrown-body damage";
}

} // namespace
