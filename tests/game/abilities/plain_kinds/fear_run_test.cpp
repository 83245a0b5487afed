// The flight on a real rig: the turned steering (x 0 flees to negative x), the running gait and
// the plain stop's leg values, the stumble on a touched object (stun, damage, push against the
// flight, saved gait back through the abort), and the climb speed.
#include <cmath>

#include <gtest/gtest.h>

#include "content/enemies/bare.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/enemy/fear_run.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

// GoogleTest builds a new fixture for each test, so no fighter or leftover gait carries over from
// one test to the next.
class Flee : public ::testing::Test {
protected:
  Flee() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
  }
  FearRun& coward(Vec2 at) { return *w.stoppedKind("fighter_coward", at).getComponent<FearRun>(); }
  hbtest::FighterWorld w{3};
};

TEST_F(Flee, TurnsAwayRunsAndStopsWithTheRunningLegsLeft) {
  struct Case {
    Vec2 dir;
    float fleeX;
  };
  // The y of the aim is negated as it stands while x becomes a full -1 or 1: {1, 0.5} must give
  // {-1, -0.5}.
  for (Case c : {Case{{1, 0.5f}, -1}, Case{{-1, 0}, 1}, Case{{0, 0}, -1}}) {
    SCOPED_TRACE(c.dir.x);
    FearRun& f = coward({0, 0});
    w.step(10);
    PlayerDirection& pd = *f.playMove;
    const float maxSpeed = pd.maxSpeed;
    const float x0 = pd.rb->position().x;
    pd.direction = c.dir;
    f.setEnabled(true);
    w.step(1);
    EXPECT_EQ(f.dirHit, (Vec2{c.fleeX, -c.dir.y}));
    EXPECT_EQ(pd.direction, f.dirHit);
    EXPECT_TRUE(pd.Combat);
    EXPECT_EQ(pd.jambe_1->multSpeedJambe, f.DataPunch->SizeMax);
    EXPECT_EQ(pd.jambe_2->multRatioJambe, f.DataPunch->ReculForce);
    // Starts at 1 because the set-up step above already counts towards AttackTime; the cap of 200
    // keeps a flight that never ends from hanging the test.
    int steps = 1;
    while (f.enabled() && steps < 200) w.step(1), ++steps;
    EXPECT_EQ(steps, f.DataPunch->AttackTime);
    // Multiplying by fleeX makes the distance positive for a flight to either side.
    EXPECT_GT((pd.rb->position().x - x0) * c.fleeX, 3) << "ran away";
    // A flight that runs its full time leaves the legs at the stop values, not those held before
    // it, so each case makes its own fighter.
    EXPECT_EQ(pd.jambe_1->multSpeedJambe, FearRun::kStopLegSpeed);
    EXPECT_EQ(pd.jambe_2->multRatioJambe, FearRun::kStopLegRatio);
    EXPECT_EQ(pd.maxSpeed, maxSpeed);
    EXPECT_FALSE(pd.Combat);
    EXPECT_TRUE(pd.controlBras);
    EXPECT_FALSE(f.Hitbox->activeSelf());
    w.engine.destroy(&f.object());
    w.step(1);
  }
}

TEST_F(Flee, TouchedObjectStumblesOnTheNextStepAndTheAbortRestoresTheGait) {
  FearRun& f = coward({0, 0});
  w.step(10);
  PlayerDirection& pd = *f.playMove;
  // Read before the use is enabled, since set-up overwrites the leg values.
  const float legSpeed = pd.jambe_1->multSpeedJambe;
  const float legRatio = pd.jambe_1->multRatioJambe;
  const float maxSpeed = pd.maxSpeed;
  const float hp = pd.Char->MaxHp;
  pd.direction = {1, 0}; // flees to -x
  f.setEnabled(true);
  w.step(12);
  ASSERT_TRUE(f.enabled());
  // The touch is reported by hand: the hitbox goes off within the call, while the stun and damage
  // are checked only after the next step.
  f.contactObject(nullptr);
  EXPECT_FALSE(f.Hitbox->activeSelf());
  // The flight runs towards -x, so a push against it shows as a rise in x velocity, even if the
  // result is still negative.
  float vxBefore = pd.rb->velocity().x;
  w.step(1);
  EXPECT_FALSE(f.enabled()) << "stops in the 13th step";
  EXPECT_TRUE(pd.Char->stun);
  EXPECT_FLOAT_EQ(pd.Char->MaxHp, hp - f.DataPunch->Damage);
  EXPECT_GT(pd.rb->velocity().x, vxBefore) << "pushed back against the flight";
  EXPECT_EQ(pd.jambe_1->multSpeedJambe, legSpeed);
  EXPECT_EQ(pd.jambe_1->multRatioJambe, legRatio);
  EXPECT_EQ(pd.maxSpeed, maxSpeed);
  EXPECT_FALSE(pd.Combat);
  EXPECT_EQ(f.time, 0);
}

TEST_F(Flee, ClimbSpeedFollowsTheSlopeAngle) {
  FearRun& f = coward({0, 0});
  w.step(5);
  PlayerDirection& pd = *f.playMove;
  pd.accel = 2;
  pd.speed = 10;
  // The inputs are set directly and the ability stays disabled, so no step can change them before
  // climbSpeed() is read.
  f.dirHit = {-1, 0};
  f.angle = 0;
  EXPECT_EQ(f.climbSpeed(), 0);
  f.angle = 45;
  // The 20 is accel 2 times speed 10, so 45 degrees gives about 19.98, nearly the full product,
  // where a flat 0 gives nothing.
  EXPECT_NEAR(f.climbSpeed(), 0.9992f * 20, 1e-3f);
}

} // namespace
