// The stretcher's rubber arms on a real rig: a miss stretches to AttackTime, shrinks back and
// ends RecoveryTime - 2 steps later at the resting scale with round caps; a grab resolves on
// the next step and holds the body at the hand until the end; two hands hold two bodies while
// the damage goes to the last one touched; a stun puts the arms back.
#include <cmath>

#include <gtest/gtest.h>

#include "content/enemies/stretcher.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/enemy/bras_along.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

class ArmGrab : public ::testing::Test {
protected:
  ArmGrab() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
  }
  BrasAlong& stretcher(Vec2 at) {
    return *w.stoppedKind(content::StretcherTemplate, at).getComponent<BrasAlong>();
  }
  static float armLength(const BrasAlong& a) { return a.playMove->bras_1->object().localScale().y; }
  hbtest::FighterWorld w{13};
};

TEST_F(ArmGrab, MissStretchesShrinksAndEndsAtRest) {
  BrasAlong& a = stretcher({0, 0});
  w.step(10);
  const Punch& r = *a.DataPunch;
  PlayerDirection& pd = *a.playMove;
  const hb::Vec3 rest = pd.main_1->object().localScale();
  pd.direction = {1, 0};
  a.setEnabled(true);
  w.step(r.AttackTime - 1);
  EXPECT_GT(armLength(a), rest.y + 0.5f * r.knockbackCenter * float(r.AttackTime - r.PrepTime));
  // Caps stay round on the stretched parent.
  const hb::Vec3 s = a.bout[0]->object().localScale();
  const hb::Vec3 parent = a.bout[0]->object().parent()->localScale();
  EXPECT_NEAR(s.y * parent.y, s.x * parent.x, 1e-4f);
  w.step(1);
  EXPECT_TRUE(a.enabled());
  EXPECT_EQ(a.timeRecovery, r.RecoveryTime - 1) << "a miss recovers too";
  EXPECT_FALSE(a.hitbox[0]->activeSelf());
  EXPECT_EQ(w.stepWhileEnabled(a), r.RecoveryTime - 2);
  for (hb::RigidBody* b : {pd.main_1.get(), pd.main_2.get(), pd.bras_1.get(), pd.bras_2.get()}) {
    EXPECT_FLOAT_EQ(b->object().localScale().x, rest.x);
    EXPECT_FLOAT_EQ(b->object().localScale().y, rest.y);
  }
  EXPECT_FALSE(pd.Combat);
  EXPECT_FALSE(pd.control);
  EXPECT_TRUE(pd.mainH_1->useLimits());
}

TEST_F(ArmGrab, BothHandsHoldTheirBodiesAndTheLastTouchedIsHurt) {
  BrasAlong& a = stretcher({0, 0});
  PlayerDirection& v1 = w.fighter("player", {3, 0});
  PlayerDirection& v2 = w.fighter("player", {-3, 0});
  w.step(10);
  const Punch& r = *a.DataPunch;
  const float hp1 = v1.Char->MaxHp, hp2 = v2.Char->MaxHp;
  a.playMove->direction = {1, 0};
  a.setEnabled(true);
  w.step(r.HitboxTime + 1);
  const float stretchedAtContact = armLength(a);
  // What the two grab boxes write on contact, first hand then second.
  a.time = r.AttackTime - 1;
  a.objectInfo = v1.Char.get();
  a.knockBody = v1.main_1.get();
  a.hitthings = a.grab_Main1 = true;
  a.Grab1 = v1.main_1.get();
  a.objectInfo = v2.Char.get();
  a.knockBody = v2.main_2.get();
  a.grab_Main2 = true;
  a.Grab2 = v2.main_2.get();
  w.step(1);
  EXPECT_EQ(v1.Char->MaxHp, hp1);
  EXPECT_FLOAT_EQ(v2.Char->MaxHp, hp2 - r.Damage);
  EXPECT_TRUE(v2.Char->stun);
  EXPECT_LE(armLength(a), stretchedAtContact + 2 * r.knockbackCenter + 1e-4f);
  auto gap1 = [&] { return (v1.main_1->position() - a.hitbox[0]->position2()).magnitude(); };
  auto gap2 = [&] { return (v2.main_2->position() - a.hitbox[1]->position2()).magnitude(); };
  const float g1 = gap1(), g2 = gap2();
  w.step(8);
  // Dragged to the hands through the recovery (their bodies pull back on them).
  EXPECT_LT(gap1(), 0.7f * g1);
  EXPECT_LT(gap2(), 0.7f * g2);
  w.stepWhileEnabled(a);
  EXPECT_FALSE(a.grab_Main1 || a.grab_Main2) << "let go at the end";
}

TEST_F(ArmGrab, StunPutsTheArmsBack) {
  BrasAlong& a = stretcher({0, 0});
  w.step(10);
  PlayerDirection& pd = *a.playMove;
  const hb::Vec3 rest = pd.bras_2->object().localScale();
  pd.direction = {1, 0};
  a.setEnabled(true);
  w.step(a.DataPunch->PrepTime + 8);
  ASSERT_GT(armLength(a), rest.y);
  pd.Char->StunActivate(2);
  w.step(1);
  EXPECT_FALSE(a.enabled());
  EXPECT_FLOAT_EQ(pd.bras_2->object().localScale().y, rest.y);
  EXPECT_FALSE(a.hitbox[1]->activeSelf());
  EXPECT_TRUE(pd.controlBras && pd.controlBras2);
  EXPECT_TRUE(pd.mainH_2->useLimits());
}

} // namespace
