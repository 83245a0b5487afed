// The player's energy blast on the real rig, equipped by the controller from its real
// template: its ball pool, one ball per use along the live aim, the hops, the ready
// indicator, the end and the abort, and a real ball hitting a real enemy.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/powers/energy_blast.h"
#include "engine/physics/hinge_joint.h"
#include "game/core/body/body_constants.h"
#include "game/core/life/unit_life.h"
#include "game/player/energy_blast.h"
#include "game/world/objects/blast_proj.h"
#include "tests/game/player/guns/gun_fixture.h"

namespace {

using guntest::PowerWorld;
using hb::Vec2;

// The tests share two helpers: one gives the power a changed attack record, the other counts the
// balls in flight. Each test equips power 8, presses with a joystick aim and watches the use step
// by step through runUse, whose callback sees the state after the components have run. An active
// pool object means a ball in flight and an inactive one a ball free to throw, so the tests
// compare activity between steps to find what was launched.
class EnergyBlast : public PowerWorld {
protected:
  // The power shares its record with the content table, so the change goes into a copy and only
  // this power's pointer is swapped. Take references to the record after this call, because the
  // swap can release the one held before.
  template <class F> void useRecord(energyBlast& b, F&& change) {
    Punch p = *b.DataPunch;
    change(p);
    b.DataPunch = std::make_shared<const Punch>(std::move(p));
  }
  static int inFlight(const energyBlast& b) {
    int n = 0;
    for (const auto& r : b.Projectile)
      if (r && r->object().activeSelf()) ++n;
    return n;
  }
};

TEST_F(EnergyBlast, TheTemplateHoldsAPoolThatGoesWithThePower) {
  energyBlast* b = equip<energyBlast>(8);
  ASSERT_NE(b, nullptr) << "power 8 is the energy blast";
  EXPECT_EQ(cc->SecondWeapon->templateName(), content::EnergyBlastTemplate);
  EXPECT_EQ(b->DataPunch, content::punchRecord("energyBlast"));
  EXPECT_EQ(b->main.get(), &player->main_1->object());
  ASSERT_NE(b->blastIndic.get(), nullptr);
  EXPECT_TRUE(b->blastIndic->activeSelf()) << "ready";
  ASSERT_EQ(int(b->Projectile.size()), content::EnergyBallPool);
  // Kept as refs and tested for null after the power change, so the last check holds whether a
  // ball was destroyed or only switched off.
  std::vector<hb::Ref<hb::SceneObject>> balls;
  for (const auto& r : b->Projectile) {
    ASSERT_NE(r.get(), nullptr);
    for (auto& o : balls) EXPECT_NE(o.get(), &r->object());
    balls.emplace_back(&r->object());
    EXPECT_FALSE(r->object().activeSelf());
    EXPECT_EQ(r->object().parent(), nullptr);
    EXPECT_EQ(r->object().layer(), PlayerSideHitboxLayer);
    EXPECT_NE(r->object().getComponent<blastProj>(), nullptr);
  }
  cc->equipPower(2);
  w.step(1);
  for (auto& o : balls) EXPECT_FALSE(o && o->activeSelf()) << "the balls go with the power";
}

TEST_F(EnergyBlast, EachUseThrowsOneFreeBallAlongTheLiveAim) {
  energyBlast* b = equip<energyBlast>(8);
  ASSERT_NE(b, nullptr);
  // Short uses: every ball is still in flight when the pool runs dry.
  useRecord(
      *b, [](Punch& p) { p.HitboxTime = 3, p.PrepTime = 5, p.AttackTime = 8, p.RecoveryTime = 3; });
  const Punch& p = *b->DataPunch;
  const int n = int(b->Projectile.size());
  // A use lasts 8 + 3 - 2 = 9 steps, which is AttackTime + 1. All n + 1 uses must fit in one
  // flight, or the first ball would be free again and the last use would throw it.
  ASSERT_LT((n + 1) * (p.AttackTime + 1), content::EnergyBallFlightSteps);
  // Raw, half-pushed aims: the ball's speed follows the joystick, not the unit aim.
  const Vec2 aims[] = {{0.5f, 0.2f}, {-0.3f, 0.4f}, {0.9f, 0.1f}, {1, 0}};
  // One use more than the pool holds: the last one finds no free ball but must still hide and show
  // the indicator.
  for (int use = 0; use <= n; ++use) {
    SCOPED_TRACE(use);
    const Vec2 aim = aims[use % 4];
    std::vector<bool> before(static_cast<size_t>(n));
    int thrown = 0;
    Vec2 v{}, at{}, hand{};
    press(aim);
    runUse(*b, [&](int s) {
      // Snapshot in step 2, just before the launch in step 3, so that the new ball can be told
      // from those already flying.
      if (s == p.HitboxTime - 1)
        for (int i = 0; i < n; ++i)
          before[size_t(i)] = b->Projectile[size_t(i)]->object().activeSelf();
      if (s != p.HitboxTime) return;
      EXPECT_FALSE(b->blastIndic->activeSelf()) << "hidden from the launch";
      hand = player->main_1->position();
      for (int i = 0; i < n; ++i) {
        hb::RigidBody& ball = *b->Projectile[size_t(i)];
        if (before[size_t(i)] || !ball.object().activeSelf()) continue;
        ++thrown;
        v = ball.velocity();
        at = ball.position();
      }
    });
    EXPECT_TRUE(b->blastIndic->activeSelf()) << "shown again at the end";
    if (use < n) {
      ASSERT_EQ(thrown, 1) << "one ball per use";
      // The aim is not normalized: {0.5, 0.2} has length 0.54, so that ball leaves at 0.54 of
      // knockbackCenter.
      EXPECT_NEAR((v - aim * p.knockbackCenter).magnitude(), 0, 1e-3f);
      EXPECT_NEAR((at - hand).magnitude(), 0, 1e-3f);
    } else {
      EXPECT_EQ(thrown, 0) << "every ball is still in flight";
    }
  }
  EXPECT_EQ(inFlight(*b), n);
  // Spent balls (their flight ran out and their burst ended) are free again.
  w.step(content::EnergyBallFlightSteps + 30);
  EXPECT_EQ(inFlight(*b), 0);
  int thrown = 0;
  press({1, 0});
  runUse(*b, [&](int s) {
    if (s == p.HitboxTime) thrown = inFlight(*b);
  });
  EXPECT_EQ(thrown, 1);
}

TEST_F(EnergyBlast, TheBodyHopsInTheSecondStepAndAgainTwoStepsAfterTheResolution) {
  struct Case {
    Vec2 aim;
    int recovery;
    bool secondHop;
  };
  // The second hop is due in step AttackTime + 2 and the use ends in step AttackTime + recovery -
  // 2. Recovery 4 puts both in the same step, so the hop still happens; recovery 3 ends one step
  // too early.
  const Case cases[] = {{{1, 0}, 10, true}, {{0.6f, 0.8f}, 4, true}, {{-1, 0}, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.aim.x << "," << c.aim.y << " recovery " << c.recovery);
    energyBlast* b = equip<energyBlast>(8);
    ASSERT_NE(b, nullptr);
    useRecord(*b, [&](Punch& p) { p.RecoveryTime = c.recovery; });
    const Punch& p = *b->DataPunch;
    const Vec2 hop = energyBlast::hopVelocity(c.aim.normalized(), p.ReculForce);
    std::vector<int> hopSteps;
    press(c.aim);
    const int ended = runUse(*b, [&](int s) {
      // Torso, rb2 and head must all carry the hop velocity in the same step for it to count.
      const bool hopped = (player->rb->velocity() - hop).magnitude() < 1e-4f &&
                          (player->rb2->velocity() - hop).magnitude() < 1e-4f &&
                          (player->tete->velocity() - hop).magnitude() < 1e-4f;
      if (hopped) hopSteps.push_back(s);
    });
    EXPECT_EQ(ended, p.AttackTime + c.recovery - 2);
    std::vector<int> expected{2};
    if (c.secondHop) expected.push_back(p.AttackTime + 2);
    EXPECT_EQ(hopSteps, expected);
    EXPECT_FALSE(player->Combat);
    EXPECT_TRUE(player->controlBras);
    EXPECT_FALSE(player->control);
    EXPECT_TRUE(player->mainH_1->useLimits());
    // The same player serves every case, so it gets time to settle before the next one.
    w.step(20);
  }
  // A flat aim hops by |x|, a raised one by its lift.
  EXPECT_EQ(energyBlast::hopVelocity({1, 0}, 12), Vec2(2, 2));
  EXPECT_EQ(energyBlast::hopVelocity({0, 1}, 12), Vec2(0, 4));
}

TEST_F(EnergyBlast, AStunStopsTheUseAndShowsTheIndicator) {
  energyBlast* b = equip<energyBlast>(8);
  ASSERT_NE(b, nullptr);
  const Punch& p = *b->DataPunch;
  press({1, 0});
  // One step past the launch, so the indicator is already hidden when the stun comes.
  w.step(p.HitboxTime + 1);
  ASSERT_FALSE(b->blastIndic->activeSelf());
  player->Char->StunActivate(1);
  w.step(1);
  EXPECT_FALSE(b->enabled());
  EXPECT_TRUE(b->blastIndic->activeSelf());
  EXPECT_EQ(b->time, 0);
  // Here the abort clears realtime too, whereas an aborted ShotPl keeps its count.
  EXPECT_EQ(b->realtime, 0);
  EXPECT_FALSE(player->Combat);
  EXPECT_TRUE(player->controlBras);
  EXPECT_TRUE(player->mainH_1->useLimits());
}

TEST_F(EnergyBlast, ABallHurtsARealEnemy) {
  energyBlast* b = equip<energyBlast>(8);
  ASSERT_NE(b, nullptr);
  PlayerDirection& e = enemyAt({4, 0});
  player->direction = {1, 0};
  w.step(1);
  // Aim from the hand at the enemy's torso, at full push.
  press((e.rb->position() - player->main_1->position()).normalized());
  runUse(*b, nullptr);
  w.step(20);
  // Exactly one ball's damage is gone, so the ball must not hurt twice. MaxHp is the value that
  // falls with each hit.
  EXPECT_NEAR(e.Char->MaxHp, 1000 - content::EnergyBallDamage, 1e-3f);
  EXPECT_TRUE(e.Char->stun);
}

} // namespace
