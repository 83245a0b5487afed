// The electrician on a real rig: the zone's mask turned to the opponents (a pair holding both
// bits kept), the zone out at the hands from HitboxTime and two units ahead along the aim from
// PrepTime, the stance given back at the end; the ball pool filled from the authored ball, a
// throw taking a free ball and flinging it, and a second throw with the only ball in flight
// pulling it back above the hands.
#include <cmath>

#include <gtest/gtest.h>

#include "content/enemies/electrician.h"
#include "engine/core/scene_object.h"
#include "engine/physics/effectors.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/enemy/electric.h"
#include "game/abilities/enemy/side_mask.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::layerBit;
using hb::Vec2;

class Electric : public ::testing::Test {
protected:
  Electric() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
  }
  hb::SceneObject& electrician(Vec2 at) { return w.stoppedKind(content::ElectricTemplate, at); }
  hbtest::FighterWorld w{23};
};

TEST(SideMask, TurnsToTheOpposingSideAndKeepsFullPairs) {
  const uint32_t player = layerBit(PlayerSideLayer) | layerBit(PlayerSideHitboxLayer);
  const uint32_t enemy = layerBit(EnemySideLayer) | layerBit(EnemySideHitboxLayer);
  const uint32_t both = player | enemy;
  struct Case {
    uint32_t mask;
    bool ally;
    uint32_t want;
  };
  for (Case c : {Case{player, true, enemy}, Case{enemy, false, player}, Case{player, false, player},
                 Case{both, true, both}, Case{0, true, 0},
                 Case{layerBit(PlayerSideLayer) | layerBit(0), true,
                      layerBit(EnemySideLayer) | layerBit(0)}})
    EXPECT_EQ(side_mask::opposing(c.mask, c.ally), c.want) << c.mask << " " << c.ally;
}

TEST_F(Electric, ZoneGoesAheadAlongTheAimAndTheStanceIsGivenBack) {
  hb::SceneObject& o = electrician({0, 0});
  auto& a = *o.getComponent<electricSol>();
  w.step(10);
  const Punch& r = *a.DataPunch;
  PlayerDirection& pd = *a.playMove;
  pd.direction = {1, 0};
  a.setEnabled(true);
  w.step(1);
  EXPECT_FALSE(pd.jambe_1->enabled());
  EXPECT_FALSE(a.jambeH_1->useLimits());
  EXPECT_EQ(a.hitbox->object().layer(), EnemySideHitboxLayer);
  w.step(r.HitboxTime - 1);
  ASSERT_TRUE(a.hitbox->object().activeSelf());
  EXPECT_TRUE(pd.rb->freezeRotation());
  w.step(r.PrepTime - r.HitboxTime + 15);
  const Vec2 hands = (pd.main_1->position() + pd.main_2->position()) * 0.5f;
  const Vec2 off = a.hitbox->position() - hands;
  EXPECT_NEAR(off.magnitude(), electricSol::kZoneAhead, 0.3f);
  EXPECT_GT(off.x, 1.2f) << "ahead along the aim";
  EXPECT_EQ(w.stepWhileEnabled(a) + r.PrepTime + 15, r.AttackTime);
  EXPECT_FALSE(a.hitbox->object().activeSelf());
  EXPECT_TRUE(pd.jambe_1->enabled());
  EXPECT_TRUE(a.jambeH_1->useLimits() && a.piedH_2->useLimits());
  EXPECT_FALSE(pd.rb->freezeRotation());
  EXPECT_FALSE(pd.Combat);
}

TEST_F(Electric, BallsComeFromThePoolAndTheOnlyBallInFlightIsPulledBack) {
  hb::SceneObject& o = electrician({0, 0});
  auto& a = *o.getComponent<electricBall>();
  w.step(10);
  const Punch& r = *a.DataPunch;
  PlayerDirection& pd = *a.playMove;
  pd.direction = {1, 0};
  a.setEnabled(true);
  EXPECT_EQ(w.stepWhileEnabled(a), r.AttackTime);
  // The first use filled the pool from the authored ball and took the first of it.
  ASSERT_EQ(a.elecBall.size(), size_t(content::ElectricBallPool));
  for (size_t i = 0; i < a.elecBall.size(); ++i) {
    ASSERT_TRUE(a.elecBall[i]);
    EXPECT_EQ(a.elecBall[i]->object().activeSelf(), i == 0);
    EXPECT_EQ(a.elecBall[i]->object().parent(), nullptr) << "the pool stays behind";
  }
  hb::RigidBody* first = a.elecBallChoose.get();
  ASSERT_EQ(first, a.elecBall[0].get());
  EXPECT_EQ(first->object().layer(), EnemySideHitboxLayer);
  w.step(2);
  EXPECT_GT(first->velocity().x, 0.5f * r.knockbackCenter) << "flies on along the aim";

  // A pool of one: the ball is still out, so the next throw takes none and pulls it back.
  a.elecBall.resize(1);
  a.setEnabled(true);
  w.step(r.HitboxTime + 3);
  ASSERT_TRUE(first->object().activeSelf());
  const Vec2 hands = (pd.main_1->position() + pd.main_2->position()) * 0.5f;
  EXPECT_EQ(a.elecBallChoose.get(), first);
  EXPECT_LT((first->position() - (hands + Vec2{0, electricBall::kHoldAbove})).magnitude(), 1.0f);
}

} // namespace
