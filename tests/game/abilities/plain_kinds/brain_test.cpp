// The brain on a real rig: rays alternating 1, 0, 1 from the pool made at start, a ray held at
// the head then loosed along an unnormalised aim with a matching recoil, a charge whose owner
// loses Combat never loosing the ray; the shield's mask turned to the opponents, the legs flung
// by the side taken at set-up, and the burst left on at the end but off after an abort.
#include <cmath>

#include <gtest/gtest.h>

#include "content/enemies/brain.h"
#include "engine/core/scene_object.h"
#include "engine/physics/effectors.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/enemy/brain.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

class Brain : public ::testing::Test {
protected:
  Brain() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
  }
  hb::SceneObject& brain(Vec2 at) { return w.stoppedKind(content::BrainTemplate, at); }
  hbtest::FighterWorld w{29};
};

TEST_F(Brain, RaysAlternateAndFlyAlongTheAim) {
  hb::SceneObject& o = brain({0, 0});
  auto& r = *o.getComponent<BrainRay>();
  w.step(10);
  const Punch& p = *r.DataPunch;
  PlayerDirection& pd = *r.playMove;
  std::vector<int> fired;
  for (int use = 0; use < 3; ++use) {
    pd.direction = {2, 0}; // twice a unit aim
    r.setEnabled(true);
    w.step(p.PrepTime);
    fired.push_back(r.select);
    hb::RigidBody* ray = r.elecBall[size_t(r.select)].get();
    ASSERT_NE(ray, nullptr);
    EXPECT_TRUE(ray->object().activeSelf());
    EXPECT_NEAR(ray->velocity().x, 2 * p.knockbackCenter, 0.5f);
    EXPECT_LT(pd.rb->velocity().x, -0.5f) << "recoil against the aim";
    w.stepWhileEnabled(r);
    EXPECT_FALSE(pd.Combat);
    ray->object().setActive(false);
  }
  EXPECT_EQ(fired, (std::vector<int>{1, 0, 1}));
  ASSERT_EQ(r.elecBall.size(), 2u);
  EXPECT_NE(r.elecBall[0].get(), r.elecBall[1].get());
}

TEST_F(Brain, ChargeWithoutCombatNeverLoosesTheRay) {
  hb::SceneObject& o = brain({0, 0});
  auto& r = *o.getComponent<BrainRay>();
  w.step(10);
  const Punch& p = *r.DataPunch;
  PlayerDirection& pd = *r.playMove;
  pd.direction = {1, 0};
  r.setEnabled(true);
  w.step(p.HitboxTime + 1);
  pd.Combat = false;
  w.step(p.PrepTime - p.HitboxTime);
  hb::RigidBody* ray = r.elecBall[size_t(r.select)].get();
  EXPECT_LT(std::fabs(ray->velocity().x), 1) << "never loosed";
}

TEST_F(Brain, ShieldFlingsTheLegsByTheSideTakenAndTurnsItsMask) {
  for (bool negative : {true, false}) {
    SCOPED_TRACE(negative);
    hb::SceneObject& o = brain({0, 0});
    auto& s = *o.getComponent<BrainShield>();
    w.step(10);
    const Punch& p = *s.DataPunch;
    PlayerDirection& pd = *s.playMove;
    EXPECT_EQ(s.ae->colliderMask & hb::layerBit(PlayerSideLayer), hb::layerBit(PlayerSideLayer));
    // The leg script rewrites its direction each step: hold it for the set-up.
    pd.jambe_1->setEnabled(false);
    pd.jambe_1->direction = negative ? -1.0f : 1.0f;
    s.setEnabled(true);
    w.step(1);
    pd.jambe_1->setEnabled(true);
    EXPECT_EQ(s.sens, negative);
    EXPECT_TRUE(pd.tete->constraints() & hb::kFreezePosition);
    w.step(p.PrepTime);
    const float sign = negative ? -1.0f : 1.0f;
    EXPECT_GT(pd.Pied1->velocity().x * sign, 0);
    EXPECT_LT(pd.Pied2->velocity().x * sign, 0);
    EXPECT_TRUE(s.Explosion->activeSelf());
    w.stepWhileEnabled(s);
    EXPECT_EQ(pd.tete->constraints(), hb::kFreezeNone);
    EXPECT_FALSE(pd.Combat);
    w.engine.destroy(&o);
    w.step(1);
  }
}

TEST_F(Brain, ShieldAbortSwitchesTheBurstOff) {
  hb::SceneObject& o = brain({0, 0});
  auto& s = *o.getComponent<BrainShield>();
  w.step(10);
  s.setEnabled(true);
  w.step(s.DataPunch->PrepTime + 2);
  ASSERT_TRUE(s.Explosion->activeSelf());
  s.playMove->Char->StunActivate(2);
  w.step(1);
  EXPECT_FALSE(s.enabled());
  EXPECT_FALSE(s.Explosion->activeSelf());
  EXPECT_TRUE(s.playMove->controlBras);
}

TEST_F(Brain, BossIsABiggerBrainWithABossLife) {
  hb::SceneObject& o = w.stoppedKind(content::BrainBossTemplate);
  auto* life = o.getComponent<UnitLife>();
  ASSERT_NE(life, nullptr);
  EXPECT_TRUE(life->boss);
  EXPECT_NE(o.getComponent<BrainRay>(), nullptr);
  EXPECT_NE(o.getComponent<BrainShield>(), nullptr);
}

} // namespace
