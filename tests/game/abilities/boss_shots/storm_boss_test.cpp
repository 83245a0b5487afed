// The storm boss on a real rig: the head shot fired at AttackTime along the aim on the side
// layer (nothing from a spent pool, the use still ending at RecoveryTime with the arm given
// back), the stun that cuts the charge; the ball taken into the hand, thrown up to 56 degrees
// above the aim, and re-taken when every ball flies; the burst that a stun does not stop, whose
// explosion is written, grows around the torso and hurts a player beside the boss. The boss
// stands in section 4 of the boss list, the spider boss in section 8.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/bosses/spider_boss.h"
#include "content/bosses/storm_boss.h"
#include "content/levelgen/floor_map.h"
#include "engine/core/scene_object.h"
#include "engine/physics/effectors.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/boss/bomb_launch.h"
#include "game/abilities/boss/boss_shot.h"
#include "game/abilities/boss/explos_elec_boss.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/explosion.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/core/records/shared_records.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

// Null slots are skipped before the object is read, and each active one adds 1. An active object
// counts as a shot or ball that is out, so 0 means the whole pool is free.
int activeCount(const std::vector<hb::Ref<hb::RigidBody>>& pool) {
  int n = 0;
  for (auto& r : pool) n += r && r->object().activeSelf();
  return n;
}

// The scene is built in the constructor, before a boss exists. Each boss() call makes a new boss,
// so a test that loops over cases must destroy the old one first.
class StormBoss : public ::testing::Test {
protected:
  StormBoss() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
  }
  hb::SceneObject& boss(Vec2 at = {0, 0}) {
    hb::SceneObject& o = w.stoppedKind(content::StormBossTemplate, at);
    // Ten steps let the rig settle before a test starts a move or measures a position.
    w.step(10);
    return o;
  }
  hbtest::FighterWorld w{7};
};

TEST(StormBossList, StormInTheFourthSectionSpiderInTheEighth) {
  struct Case {
    int entry;
    const char* boss;
  };
  // Entries count from zero, so section 4 is entry 3 and section 8 is entry 7.
  for (Case c : {Case{3, content::StormBossTemplate}, Case{7, content::SpiderBossTemplate}}) {
    const std::string* s = content::bossZoneRecord().at(c.entry);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(*s, c.boss);
  }
}

TEST_F(StormBoss, ControllerListsItsThreeMoves) {
  hb::SceneObject& o = boss();
  auto* ai = o.getComponent<ennemyManag>();
  ASSERT_NE(ai, nullptr);
  ASSERT_EQ(ai->abilities.size(), 3u);
  EXPECT_TRUE(o.getComponent<UnitLife>()->boss);
}

TEST_F(StormBoss, HeadShotFiresAtAttackTimeAndEndsAtRecoveryTime) {
  // The same timing is checked twice: with a free pool, and with every shot already out, where
  // nothing can be fired but the use must last just as long.
  for (bool spent : {false, true}) {
    SCOPED_TRACE(spent ? "every shot flying" : "free pool");
    hb::SceneObject& o = boss();
    auto& shot = *o.getComponent<BossShot>();
    PlayerDirection& pd = *shot.playMove;
    const Punch& r = *shot.DataPunch;
    // This aim has length 1, so its components can be compared directly with the normalized
    // velocity of the shot further down.
    pd.direction = {0.6f, 0.8f};
    shot.setEnabled(true);
    w.step(1);
    ASSERT_EQ(shot.Projectile.size(), size_t(content::StormShotPool));
    EXPECT_TRUE(shot.PrepShot->activeSelf());
    EXPECT_TRUE(pd.Combat);
    // The busy shots are parked high above the fight, at heights 83, 86 and so on, so they stay
    // active without touching the boss or one another.
    float y = 80;
    if (spent)
      for (auto& s : shot.Projectile) {
        s->setPosition({0, y += 3});
        s->object().setActive(true);
      }
    // One step has already run, so this brings the use to AttackTime - 1, the last step on which
    // no shot may have left. The single step after it must fire.
    w.step(r.AttackTime - 2);
    EXPECT_EQ(activeCount(shot.Projectile), spent ? content::StormShotPool : 0);
    w.step(1); // AttackTime
    EXPECT_FALSE(shot.PrepShot->activeSelf());
    if (!spent) {
      ASSERT_EQ(activeCount(shot.Projectile), 1);
      hb::RigidBody& s = *shot.Projectile[0];
      EXPECT_EQ(s.object().layer(), EnemySideHitboxLayer);
      EXPECT_NEAR((s.position() - pd.tete->position()).magnitude(), 0, 0.8f);
      const Vec2 v = s.velocity().normalized();
      EXPECT_NEAR(v.x, 0.6f, 0.05f);
      EXPECT_NEAR(v.y, 0.8f, 0.05f);
    }
    // AttackTime steps are already spent, so the steps still counted here plus those must add up
    // to RecoveryTime.
    EXPECT_EQ(w.stepWhileEnabled(shot) + r.AttackTime, r.RecoveryTime);
    EXPECT_FALSE(pd.Combat);
    EXPECT_TRUE(pd.controlBras) << "the shot arm is given back";
    w.engine.destroy(&o);
    w.step(1);
  }
}

// The stun arrives after five steps of charge. One step later the use must be off with its count
// back at 0, so the next use starts afresh.
TEST_F(StormBoss, StunCutsTheChargeBeforeTheShot) {
  hb::SceneObject& o = boss();
  auto& shot = *o.getComponent<BossShot>();
  shot.playMove->direction = {1, 0};
  shot.setEnabled(true);
  w.step(5);
  shot.playMove->Char->stun = true;
  w.step(1);
  EXPECT_FALSE(shot.enabled());
  EXPECT_EQ(shot.time, 0);
  EXPECT_FALSE(shot.PrepShot->activeSelf());
  EXPECT_FALSE(shot.playMove->Combat);
  EXPECT_EQ(activeCount(shot.Projectile), 0);
}

TEST_F(StormBoss, BallRidesInTheHandAndFliesRaisedAboveTheAim) {
  hb::SceneObject& o = boss();
  auto& ball = *o.getComponent<bombLaunch>();
  PlayerDirection& pd = *ball.playMove;
  const Punch& r = *ball.DataPunch;
  // Both start outside the allowed range of 0 to 56.4 degrees, so the first throw replaces them
  // both.
  float lowest = 90, highest = -90;
  // The lift is random, so one throw proves little. Each of the six is checked against the range,
  // and together they must spread over more than 5 degrees.
  for (int use = 0; use < 6; ++use) {
    SCOPED_TRACE(use);
    pd.direction = {1, 0};
    ball.setEnabled(true);
    w.step(r.HitboxTime + 2);
    hb::RigidBody* b = ball.elecBallChoose.get();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->object().activeSelf());
    EXPECT_EQ(b->object().layer(), EnemySideHitboxLayer);
    EXPECT_LT((b->position() - pd.main_1->position()).magnitude(), 0.6f) << "held in the hand";
    // The aim is level, so the angle of dirHit in degrees is the lift itself. An aim with a slope
    // would have to be subtracted first.
    const float deg = std::atan2(ball.dirHit.y, ball.dirHit.x) * 57.29578f;
    lowest = std::min(lowest, deg);
    highest = std::max(highest, deg);
    EXPECT_GE(deg, 0);
    EXPECT_LE(deg, 56.4f);
    w.stepWhileEnabled(ball);
    EXPECT_TRUE(pd.controlBras && pd.controlBras2 && pd.mainH_1->useLimits());
    EXPECT_FALSE(pd.Combat);
    // The ball's speed is read one step after the use has ended, when the hand no longer holds it.
    w.step(1);
    EXPECT_GT(b->velocity().x, 3) << "let go with the throw's speed";
    w.step(50);
  }
  EXPECT_GT(highest - lowest, 5) << "the lift is drawn afresh per throw";
}

TEST_F(StormBoss, EveryBallFlyingTheLastIsTakenAgain) {
  hb::SceneObject& o = boss();
  auto& ball = *o.getComponent<bombLaunch>();
  const Punch& r = *ball.DataPunch;
  ball.playMove->direction = {1, 0};
  ball.setEnabled(true);
  w.step(r.HitboxTime);
  hb::RigidBody* first = ball.elecBallChoose.get();
  ASSERT_NE(first, nullptr);
  w.stepWhileEnabled(ball);
  float y = 80;
  // The first ball is left out because its own throw already has it flying. The others are parked
  // active, far off, so no free ball remains.
  for (auto& b : ball.elecBall)
    if (b.get() != first) {
      b->setPosition({-20, y += 3});
      b->object().setActive(true);
    }
  w.step(2);
  // If the first ball had already gone inactive, the next use would simply pick a free ball and
  // the test would show nothing about re-taking.
  ASSERT_TRUE(first->object().activeSelf());
  ball.setEnabled(true);
  w.step(r.HitboxTime + 2);
  EXPECT_EQ(ball.elecBallChoose.get(), first);
  EXPECT_LT((first->position() - ball.playMove->main_1->position()).magnitude(), 0.6f);
}

TEST_F(StormBoss, BurstRunsThroughAStunAndHurtsThePlayerBeside) {
  // The player is made before the boss, so it settles during the same ten steps, and it stands
  // close enough for the blast to reach it.
  PlayerDirection& player = w.fighter("player", {1.6f, 0});
  hb::SceneObject& o = boss();
  auto& burst = *o.getComponent<explosElecBoss>();
  PlayerDirection& pd = *burst.playMove;
  const Punch& r = *burst.DataPunch;
  UnitLife& victim = *player.Char;
  // MaxHp is the health left and falls with each hurt, while MAXHPt is the full amount. The last
  // check compares the two on the boss.
  const float before = victim.MaxHp;
  pd.direction = {1, 0};
  burst.setEnabled(true);
  w.step(1);
  EXPECT_TRUE(burst.champ->activeSelf());
  EXPECT_FALSE(pd.jambe_1->enabled());
  EXPECT_EQ(burst.Explosion->layer(), EnemySideHitboxLayer);
  // Only the player side's bit is tested, so the mask may hold other layers too.
  EXPECT_EQ(burst.ae->colliderMask & hb::layerBit(PlayerSideLayer), hb::layerBit(PlayerSideLayer));
  // The flag is set directly and the test never clears it.
  pd.Char->stun = true; // no stun test: the curl and the burst go on
  // With the step already taken this reaches PrepTime exactly, where the charge effect has given
  // way to the explosion.
  w.step(r.PrepTime - 1);
  ASSERT_TRUE(burst.enabled());
  EXPECT_FALSE(burst.champ->activeSelf());
  ASSERT_TRUE(burst.Explosion->activeSelf());
  EXPECT_EQ(burst.expData->MaxSize, r.DashForce);
  // The explosion is caught while still growing: its limit is already set to DashForce, but its
  // size is below that.
  EXPECT_LT(burst.expData->Size, r.DashForce);
  EXPECT_NEAR((burst.Explosion->position2() - pd.rb->position()).magnitude(), 0, 0.3f);
  w.stepWhileEnabled(burst);
  EXPECT_EQ(burst.time, 0);
  EXPECT_FALSE(pd.Combat);
  EXPECT_TRUE(pd.jambe_1->enabled() && pd.jambe_2->enabled());
  EXPECT_TRUE(pd.mainH_1->useLimits() && pd.mainH_2->useLimits());
  EXPECT_LT(victim.MaxHp, before) << "the blast reached the player";
  EXPECT_EQ(pd.Char->MaxHp, pd.Char->MAXHPt) << "the boss spares itself";
}

} // namespace
