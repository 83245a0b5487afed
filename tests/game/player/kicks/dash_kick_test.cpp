// The dash kick on the real player rig: the head's drive on the ground and in the air, the
// run-up bonus, the flight pose head first, the limp end that lasts until the abort, and the
// double abort of a stunned dasher.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/dash_player.h"
#include "tests/game/player/kicks/kick_fixture.h"

namespace {

using hb::Vec2;
using kicktest::Scripts;

class DashWorld : public kicktest::BodyAbilityWorld<dashPlayer> {
protected:
  DashWorld() : BodyAbilityWorld(content::addDashKick) {}
};

void expectNear(Vec2 a, Vec2 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

TEST_F(DashWorld, TheHeadIsDrivenOnTheGroundAndOnlyDownwardInTheAir) {
  ASSERT_NE(ability->DataPunch, nullptr);
  EXPECT_EQ(ability->combatcont.get(), cc);
  ASSERT_EQ(ability->Hitbox.size(), 1u);
  const Punch& p = rec();
  const Vec2 down = Vec2{1, -1}.normalized(), up = Vec2{1, 1}.normalized();
  struct Case {
    const char* name;
    Vec2 aim;
    bool grounded;
    Vec2 hip; // hip velocity at set-up
    float share, bonus;
  };
  const Case cases[] = {
      {"grounded", {1, 0}, true, {}, 1, 0},
      {"grounded after a run", {1, 0}, true, {10, 0}, 1, 2},
      {"run away from the aim", {1, 0}, true, {0, 10}, 1, 0},
      {"air, downward", down, false, {}, 0.5f, 0},
      {"air, upward", up, false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec2 head{-1, -1};
    beforeFn = [&](int step) {
      if (step == 1) player->rb2->setVelocity(c.hip);
      player->control = c.grounded;
    };
    afterFn = [&](int step) {
      if (step == 1) head = player->tete->velocity();
    };
    start(c.aim);
    run(1);
    EXPECT_NEAR(ability->dashPowerAdd, c.bonus, 1e-3f);
    const float v = (p.DashForce + c.bonus) * ability->test1;
    expectNear(head, c.aim.normalized() * (v * c.share));
    beforeFn = afterFn = nullptr;
    ability->StunInCombat();
    w.step(10);
  }
}

TEST_F(DashWorld, TheBodyLiesAlongTheFlightThenHangsLimpUntilTheAbort) {
  const Punch& p = rec();
  struct Case {
    Vec2 aim;
    float pose;
  };
  for (const Case& c : {Case{{1, 0}, -90}, Case{{0, 1}, 0}, Case{{}, -90}}) {
    SCOPED_TRACE(testing::Message() << "aim " << c.aim.x << ", " << c.aim.y);
    float torso = 0, armBlock = 0;
    afterFn = [&](int step) {
      if (step == p.AttackTime - 1) torso = hb::wrapAngle(player->rb->rotation());
      if (step == p.AttackTime) armBlock = player->stunBras;
    };
    start(c.aim);
    run(p.AttackTime);
    // Turned there every step; the legs, still jointed, hold it a little short.
    EXPECT_NEAR(torso, c.pose, 20);
    EXPECT_FLOAT_EQ(armBlock, 5000);
    EXPECT_TRUE(ability->Hitbox[0]->activeSelf());
    run(p.RecoveryTime + 20);
    EXPECT_TRUE(ability->enabled()) << "no end of its own";
    EXPECT_TRUE(ability->end);
    EXPECT_FALSE(ability->Hitbox[0]->activeSelf());
    EXPECT_FALSE(Scripts::of(*player).legs);
    afterFn = nullptr;
    ability->StunInCombat();
    EXPECT_FALSE(ability->enabled());
    EXPECT_EQ(ability->time, 0);
    EXPECT_TRUE(Scripts::of(*player).allOff()) << "left limp";
    EXPECT_EQ(player->TO_REMOVE, -8);
    EXPECT_FALSE(player->Combat || player->Dash);
    w.step(5);
  }
}

// The stun is checked twice in a step, and both checks abort: speeds end divided by 1.21.
TEST_F(DashWorld, AStunnedDasherKeepsFlyingSlowedAndIsLeftLimp) {
  Vec2 torso{};
  beforeFn = [&](int step) {
    if (step != 3) return;
    player->Char->StunActivate(2);
    player->rb->setVelocity({12.1f, 0});
  };
  afterFn = [&](int step) {
    if (step == 3) torso = player->rb->velocity();
  };
  start({1, 0});
  run(3);
  EXPECT_FALSE(ability->enabled());
  expectNear(torso, Vec2{10, 0});
  EXPECT_FLOAT_EQ(player->stunBras, 50);
  EXPECT_FALSE(ability->Hitbox[0]->activeSelf());
}

} // namespace
