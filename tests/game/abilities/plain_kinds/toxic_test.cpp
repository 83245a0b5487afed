// The toxic enemies on real rigs: a volley fanned out from one step below the aim over the
// free shots only, an all-busy pool still recovering; the bomber blowing itself up whatever a
// stun says, with no blast from an owner already dead; the leap ending on landing without a
// hit, and pushing only for its first ten steps; a jump with no jump phase; idle contacts
// ignored; a recovery below two steps still ending.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "content/enemies/toxic.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/enemy/toxic.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

class Toxic : public ::testing::Test {
protected:
  Toxic() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
  }
  hb::SceneObject& kind(const char* name, Vec2 at = {0, 0}) { return w.stoppedKind(name, at); }
  hbtest::FighterWorld w{37};
};

TEST_F(Toxic, VolleyFansTheFreeShotsFromOneStepBelowTheAim) {
  auto& spit = *kind(content::ToxicTemplate).getComponent<toxicShot>();
  w.step(10);
  const Punch& r = *spit.DataPunch;
  spit.playMove->direction = {1, 0};
  spit.setEnabled(true);
  w.step(r.AttackTime);
  ASSERT_EQ(spit.Shots.size(), size_t(content::ToxicShotPool));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    hb::RigidBody* s = spit.Shots[size_t(i)].get();
    ASSERT_TRUE(s->object().activeSelf());
    EXPECT_EQ(s->object().layer(), EnemySideHitboxLayer);
    EXPECT_NEAR(hb::wrapAngle(s->rotation()), -r.CheckTime + i * r.CheckTime, 2);
  }
  w.stepWhileEnabled(spit);
  // Slot 0 still in flight (held far away): the two free shots go out at -15 and 0.
  spit.Shots[0]->setPosition({0, 60});
  spit.Shots[0]->setVelocity({});
  for (size_t i = 1; i < 3; ++i) spit.Shots[i]->object().setActive(false);
  spit.dirHit = {1, 0};
  EXPECT_EQ(spit.volley(), 2);
  EXPECT_NEAR(hb::wrapAngle(spit.Shots[1]->rotation()), -r.CheckTime, 1e-3f);
  EXPECT_NEAR(hb::wrapAngle(spit.Shots[2]->rotation()), 0, 1e-3f);
  // All busy: nothing fired, yet the use still recovers.
  EXPECT_EQ(spit.volley(), 0);
  spit.setEnabled(true);
  w.step(r.AttackTime);
  EXPECT_EQ(spit.timeRecovery, r.RecoveryTime - 1) << "counted from the volley step";
}

// Every recovery count runs through the common one, guarded: a recovery below two steps (which
// the records refuse, but a record made in code can hold) still ends the use.
TEST_F(Toxic, ARecoveryBelowTwoStepsStillEndsTheUse) {
  auto& spit = *kind(content::ToxicTemplate).getComponent<toxicShot>();
  w.step(10);
  auto r = std::make_shared<Punch>(*spit.DataPunch);
  r->RecoveryTime = 1;
  spit.DataPunch = r;
  spit.playMove->direction = {1, 0};
  spit.setEnabled(true);
  const int steps = w.stepWhileEnabled(spit, r->AttackTime + 50);
  EXPECT_FALSE(spit.enabled());
  EXPECT_EQ(steps, r->AttackTime);
  EXPECT_EQ(spit.timeRecovery, 0);
}

TEST_F(Toxic, BomberBlowsUpThroughAStunAndADeadOneMakesNoBlast) {
  for (bool dead : {false, true}) {
    SCOPED_TRACE(dead);
    auto& bomb = *kind(content::BomberTemplate).getComponent<exploseToxic>();
    w.step(10);
    const Punch& r = *bomb.DataPunch;
    UnitLife& own = *bomb.playMove->Char;
    own.IninityHP = false;
    bomb.setEnabled(true);
    w.step(3);
    if (dead) own.MaxHp = 0;
    own.StunActivate(2);
    EXPECT_EQ(w.stepWhileEnabled(bomb) + 3, r.AttackTime) << "a stun does not stop it";
    EXPECT_EQ(bomb.explos->activeSelf(), !dead);
    EXPECT_FALSE(bomb.indic->activeSelf());
    EXPECT_LE(own.MaxHp, 0);
  }
}

TEST_F(Toxic, LeapEndsOnLandingAndPushesOnlyTenSteps) {
  auto& leap = *kind(content::ToxicTemplate).getComponent<sautToxic>();
  w.step(10);
  const Punch& r = *leap.DataPunch;
  PlayerDirection& pd = *leap.playMove;
  pd.direction = {1, 0};
  leap.setEnabled(true);
  w.step(r.PrepTime + sautToxic::kPushSteps + 3);
  EXPECT_EQ(leap.realtime, sautToxic::kPushSteps);
  EXPECT_FALSE(pd.jambe_1->enabled());
  leap.contactSol({0, 0}, nullptr);
  w.step(1);
  EXPECT_FALSE(leap.enabled()) << "landing ends the leap";
  EXPECT_EQ(leap.timeRecovery, 0);
  EXPECT_TRUE(pd.jambe_1->enabled());
  EXPECT_FALSE(leap.hitbox->activeSelf());
}

TEST_F(Toxic, JumpWithoutAJumpPhaseAndIdleContactsIgnored) {
  auto& dive = *kind(content::ToxicTemplate).getComponent<ToxicJump>();
  PlayerDirection& v = w.fighter("player", {5, 0});
  w.step(10);
  // A contact while resting changes nothing.
  dive.contactEnnemy(v.Char.get(), v.rb.get());
  EXPECT_EQ(dive.time, 0);
  EXPECT_FALSE(dive.hitthings);
  auto r = std::make_shared<Punch>(*dive.DataPunch);
  r->PrepTime = 10;
  dive.DataPunch = r;
  dive.playMove->direction = {1, 0};
  float headUp = 0;
  w.probe([&] {
    if (dive.enabled() && dive.time < r->PrepTime)
      headUp = std::max(headUp, dive.playMove->tete->velocity().y);
  });
  dive.setEnabled(true);
  EXPECT_EQ(w.stepWhileEnabled(dive), r->AttackTime);
  EXPECT_LT(headUp, 1) << "only the crouch";
}

} // namespace
