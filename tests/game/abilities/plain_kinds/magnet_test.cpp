// The magnetiser's field on a real rig: the drawn kind of field (push in blue about seven uses
// in ten, pull in red otherwise, never both marks shown), the field on from HitboxTime to
// AttackTime for a use that touches nothing, a window that never opens, the sweep carried over
// between uses, the field actually pushing a body it reaches, and the abort on a stun.
#include <cmath>

#include <gtest/gtest.h>

#include "content/enemies/magnetiser.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/effectors.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/magnet.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

class Magnet : public ::testing::Test {
protected:
  Magnet() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
  }
  magnet& magnetiser(Vec2 at) {
    return *w.stoppedKind(content::MagnetTemplate, at).getComponent<magnet>();
  }
  hbtest::FighterWorld w{17};
};

TEST_F(Magnet, FieldKindsAreDrawnSevenInTenAndShownAlone) {
  magnet& m = magnetiser({0, 0});
  w.step(10);
  m.playMove->direction = {1, 0};
  int pushes = 0;
  const int uses = 200;
  for (int i = 0; i < uses; ++i) {
    m.setEnabled(true);
    w.step(1);
    const bool push = m.champ->forceMagnitude == magnet::kPush;
    EXPECT_TRUE(push || m.champ->forceMagnitude == magnet::kPull);
    EXPECT_EQ(m.champSP->color, push ? magnet::kPushTint : magnet::kPullTint);
    EXPECT_NE(m.champType[0]->activeSelf(), m.champType[1]->activeSelf());
    EXPECT_EQ(m.champType[0]->activeSelf(), push);
    pushes += push;
    m.StunInCombat();
  }
  EXPECT_NEAR(double(pushes) / uses, 0.7, 0.1);
}

TEST_F(Magnet, MissHoldsTheFieldFromHitboxTimeToAttackTime) {
  magnet& m = magnetiser({0, 0});
  w.step(10);
  const Punch& r = *m.DataPunch;
  PlayerDirection& pd = *m.playMove;
  int onFrom = -1, onTo = -1;
  w.probe([&] {
    if (m.aimant->activeSelf()) {
      if (onFrom < 0) onFrom = m.time;
      onTo = m.time;
    }
  });
  pd.direction = {-1, 0};
  m.setEnabled(true);
  w.step(1);
  EXPECT_EQ(m.dir, -1);
  EXPECT_FALSE(pd.control);
  EXPECT_FALSE(pd.jambe_1->enabled());
  EXPECT_EQ(w.stepWhileEnabled(m) + 1, r.AttackTime);
  EXPECT_EQ(onFrom, r.HitboxTime);
  EXPECT_EQ(onTo, r.AttackTime - 1);
  EXPECT_FALSE(m.colisionObj->activeSelf());
  EXPECT_TRUE(pd.control);
  EXPECT_TRUE(pd.jambe_1->enabled());
  EXPECT_TRUE(m.jambeH_1->useLimits() && m.piedH_2->useLimits());
  EXPECT_FALSE(pd.Combat);

  // A window at AttackTime never opens.
  auto late = std::make_shared<Punch>(r);
  late->HitboxTime = late->AttackTime;
  m.DataPunch = late;
  onFrom = -1;
  m.setEnabled(true);
  w.stepWhileEnabled(m);
  EXPECT_EQ(onFrom, -1);
}

TEST_F(Magnet, SweepCarriesOverBetweenUses) {
  magnet& m = magnetiser({0, 0});
  w.step(10);
  m.playMove->direction = {1, 0};
  // Force sweeping uses: the draw is made at set-up, so set it after the first step.
  float lastT = m.t;
  for (int use = 0; use < 2; ++use) {
    m.setEnabled(true);
    w.step(1);
    m.devi = true;
    w.step(5);
    EXPECT_FLOAT_EQ(m.t, lastT + 5) << "the clock goes on from the previous use";
    EXPECT_FLOAT_EQ(m.deviation, magnet::pingPong(m.t - 1, m.rangeDegre));
    lastT = m.t;
    m.StunInCombat();
  }
  EXPECT_FLOAT_EQ(magnet::pingPong(70, 50), 30);
  EXPECT_FLOAT_EQ(magnet::pingPong(20, 50), 20);
}

TEST_F(Magnet, PushFieldDrivesABodyItReaches) {
  magnet& m = magnetiser({0, 0});
  w.step(10);
  // A loose ball in front of the first hand, where the field lies once the arm is held out.
  hb::SceneObject& ball = w.engine.createObject("ball");
  ball.setLayer(LooseObjectLayer);
  ball.setPosition(Vec2{0, 50});
  auto& body = ball.addComponent<hb::RigidBody>();
  body.setGravityScale(0);
  ball.addComponent<hb::CircleCollider>(0.2f);
  m.playMove->direction = {1, 0};
  m.setEnabled(true);
  w.step(m.DataPunch->HitboxTime + 4);
  ASSERT_TRUE(m.aimant->activeSelf());
  const hb::Vec2 centre = m.champ->object().position2();
  body.setPosition(centre);
  body.setVelocity({});
  // Overlaps are found by the step after the ball arrives; the push comes the step after.
  w.step(3);
  const float magnitude = m.champ->forceMagnitude;
  const float vx = body.velocity().x;
  // Along the aim for a push, back towards the owner for a pull.
  EXPECT_GT(vx * magnitude, 0) << "vx " << vx << " magnitude " << magnitude;
}

} // namespace
