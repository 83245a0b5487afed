// The charging boss on a real rig: the charge moving the torso only while the boss has
// control, flat at angle 0, an object struck ending it with no recovery and flying off, the
// walking gait given back; the flight's lift and effects; the slam ending on the ground with
// its two shots pushed out either way (a third only placed), rising through a stun and
// aborting on one after PrepTime.
#include <cmath>

#include <gtest/gtest.h>

#include "content/bosses/charger_boss.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/boss/boss_charge.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

class Charger : public ::testing::Test {
protected:
  Charger() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
  }
  hb::SceneObject& boss() { return w.stoppedKind(content::ChargerBossTemplate, {0, 0}); }
  hbtest::FighterWorld w{43};
};

TEST_F(Charger, ChargeMovesOnlyWithControlAndHitsObjectsWithoutRecovery) {
  hb::SceneObject& o = boss();
  auto& run = *o.getComponent<chargeBoss>();
  w.step(10);
  const Punch& r = *run.DataPunch;
  PlayerDirection& pd = *run.playMove;
  pd.direction = {1, 0};
  run.angle = 0;
  run.setEnabled(true);
  w.step(r.PrepTime + 10);
  EXPECT_EQ(run.climbSpeed(), 0);
  EXPECT_EQ(pd.jambe_1->multSpeedJambe, r.SizeMax);
  // Control lost: the torso is no longer driven, the count goes on.
  pd.control = false;
  const int t = run.time;
  w.step(5);
  EXPECT_EQ(run.time, t + 5);
  EXPECT_TRUE(run.enabled());

  // A movable object struck: the next step ends it, no recovery, the object flies off.
  hb::SceneObject& crate = w.engine.createObject("crate");
  crate.setPosition(Vec2{0, 40});
  auto& body = crate.addComponent<hb::RigidBody>();
  body.setGravityScale(0);
  crate.addComponent<hb::BoxCollider>(Vec2{0.5f, 0.5f});
  run.dirHit = {1, 0};
  run.contactObject(&body);
  w.step(1);
  EXPECT_FALSE(run.enabled());
  EXPECT_EQ(run.timeRecovery, 0);
  EXPECT_NEAR(body.velocity().x, chargeBoss::kObjectSpeed, 1);
  EXPECT_EQ(pd.jambe_1->multSpeedJambe, chargeBoss::kWalkLegSpeed);
  EXPECT_EQ(pd.jambe_2->multRatioJambe, chargeBoss::kWalkLegRatio);
  EXPECT_EQ(pd.maxSpeed, chargeBoss::kWalkMaxSpeed);
  EXPECT_FALSE(run.Hitbox->activeSelf());
}

TEST_F(Charger, FlightLiftsWithItsEffectsOn) {
  hb::SceneObject& o = boss();
  auto& fly = *o.getComponent<booFly>();
  w.step(20);
  PlayerDirection& pd = *fly.playMove;
  const float y0 = pd.rb->position().y;
  fly.setEnabled(true);
  w.step(fly.DataPunch->PrepTime);
  EXPECT_TRUE(fly.particle[0]->activeSelf() && fly.particle[1]->activeSelf());
  EXPECT_FALSE(pd.jambe_1->enabled());
  EXPECT_GT(pd.rb->position().y, y0 + 0.5f);
  w.stepWhileEnabled(fly);
  EXPECT_FALSE(fly.particle[0]->activeSelf());
  EXPECT_TRUE(pd.jambe_1->enabled());
  EXPECT_FALSE(pd.Combat);
}

TEST_F(Charger, SlamEndsOnTheGroundAndReleasesItsShotsEitherWay) {
  hb::SceneObject& o = boss();
  auto& fall = *o.getComponent<ToxicFallBoss>();
  w.step(10);
  fall.Shots.resize(3); // a third slot: placed at the head, not pushed
  PlayerDirection& pd = *fall.playMove;
  // Bosses shrug stuns off (BossAntiStun): the flag is set by hand.
  fall.setEnabled(true);
  w.step(3);
  pd.Char->stun = true;
  w.step(3);
  EXPECT_TRUE(fall.enabled()) << "a stun during the rise does not stop it";
  pd.Char->stun = false;
  w.step(fall.DataPunch->PrepTime);
  fall.contactSol({0, 0}, nullptr);
  w.step(1);
  EXPECT_FALSE(fall.enabled());
  ASSERT_TRUE(fall.Shots[0] && fall.Shots[1] && fall.Shots[2]);
  EXPECT_GT(fall.Shots[0]->velocity().x, 0);
  EXPECT_LT(fall.Shots[1]->velocity().x, 0);
  EXPECT_NEAR(fall.Shots[2]->velocity().x, 0, 1e-3f);
  EXPECT_TRUE(fall.Shots[2]->object().activeSelf());

  // Stunned after PrepTime: it aborts.
  fall.setEnabled(true);
  w.step(fall.DataPunch->PrepTime + 1);
  pd.Char->stun = true;
  w.step(1);
  EXPECT_FALSE(fall.enabled());
  EXPECT_FALSE(fall.hitBox->activeSelf());
}

} // namespace
