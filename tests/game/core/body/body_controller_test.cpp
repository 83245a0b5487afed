// The body controller's own numbers, on the real rig standing on real ground.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/rig/fighter_rig.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/pied.h"
#include "game/core/body/player_direction.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;
using hbtest::FighterWorld;

// A fighter standing on flat ground, settled.
struct Standing : ::testing::Test {
  FighterWorld w;
  PlayerDirection* body = nullptr;
  void SetUp() override {
    w.ground();
    body = &w.fighter("player");
    w.step(20);
  }
  // One step with ground control held on.
  void groundStep() {
    // Control is set again ahead of each step because a step may take it away: lying down clears
    // it, and the next call here still has to reach the ground branch.
    body->control = true;
    w.step();
  }
};

// Each case starts from accel 1.5 and charge 0 with the hand joint at -5 to 5, which differs from
// the stored range of -70 to -30. At 0.1 accel falls back to 1 at once and the stored range is
// written to the joint; at 0.11 accel grows by 0.03 to 1.53 and the pushing range takes over.
TEST_F(Standing, NeutralBandIsInclusiveAtExactlyPointOne) {
  struct Case {
    float x;
    bool neutral;
  };
  for (Case c : {Case{0.1f, true}, Case{-0.1f, true}, Case{0.0f, true}, Case{0.11f, false},
                 Case{-0.11f, false}}) {
    SCOPED_TRACE(c.x);
    body->accel = 1.5f;
    body->charge = 0;
    body->limitBras_1 = {-70, -30};
    body->mainH_1->setLimits({-5, 5});
    body->direction = {c.x, 0};
    groundStep();
    if (c.neutral) {
      EXPECT_FLOAT_EQ(body->accel, 1);
      EXPECT_FLOAT_EQ(body->charge, 0);
      EXPECT_FLOAT_EQ(body->mainH_1->limits().min, -70);
      EXPECT_FLOAT_EQ(body->mainH_1->limits().max, -30);
    } else {
      EXPECT_FLOAT_EQ(body->accel, 1.53f);
      EXPECT_NE(body->charge, 0);
      // Pushing stores the pushing range and applies it in the same step.
      const float lo = c.x > 0 ? -body->LimitFixedAngle : body->minFixedAngle;
      EXPECT_FLOAT_EQ(body->mainH_1->limits().min, lo);
    }
  }
}

// A push adds 0.03 per step, so from 1 it takes 34 steps to 2.02, the first value that is not
// below accelMax. A turn-around sets 1.33, and 23 more steps make 24. From a charge of -0.3 the
// count of 27 is four steps that each set 1.33 and then 23 of 0.03.
TEST_F(Standing, AccelerationRampsTo202AndTurnAroundKicksTo133) {
  struct Case {
    float charge; // before the first pushing step
    float first;  // accel after it
    int steps;    // steps until it stops at 2.02
  };
  // A charge of -0.05 turns positive in the first step, so only that step kicks; a deeper charge
  // kicks again in every step until it has crossed zero.
  for (Case c : {Case{0, 1.03f, 34}, Case{-0.05f, 1.33f, 24}, Case{-0.3f, 1.33f, 27}}) {
    SCOPED_TRACE(c.charge);
    body->direction = {0, 0};
    groundStep();
    body->charge = c.charge;
    body->direction = {1, 0};
    groundStep();
    EXPECT_FLOAT_EQ(body->accel, c.first);
    int n = 1;
    while (body->accel < body->accelMax && n < 100) {
      groundStep();
      ++n;
    }
    EXPECT_EQ(n, c.steps);
    EXPECT_NEAR(body->accel, 2.02f, 1e-4f);
    groundStep();
    EXPECT_NEAR(body->accel, 2.02f, 1e-4f);
  }
}

TEST_F(Standing, TurnAroundGivesLegsAndFeetTheHipVelocity) {
  body->direction = {-1, 0};
  for (int i = 0; i < 10; ++i) groundStep();
  ASSERT_LT(body->charge, 0);
  std::vector<Vec2> seen;
  // The probe is made after the ten steps and fills the list once, so the velocities come from the
  // turning step. The hip is stored first and serves as the reference for the four leg and foot
  // bodies.
  w.probe([&] {
    if (seen.empty())
      for (auto* r : {body->rb2.get(), body->jambe_1R.get(), body->jambe_2R.get(),
                      body->Pied1.get(), body->Pied2.get()})
        seen.push_back(r->velocity());
  });
  body->direction = {1, 0};
  groundStep();
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_FLOAT_EQ(body->accel, 1.33f);
  EXPECT_TRUE(body->Dir);
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_FLOAT_EQ(seen[i].x, seen[0].x);
    EXPECT_FLOAT_EQ(seen[i].y, seen[0].y);
  }
}

TEST_F(Standing, SpeedRampMovesInQuarterSteps) {
  struct Case {
    float speed, maxSpeed;
    std::vector<float> after; // speed after each step
  };
  for (const Case& c : {Case{4.9f, 5, {4.9f, 4.9f}}, Case{5.6f, 5, {5.35f, 5.1f, 4.85f, 4.85f}},
                        Case{2, 4, {2.25f, 2.5f, 2.75f, 3, 3.25f, 3.5f, 3.75f, 4, 4}}}) {
    SCOPED_TRACE(c.speed);
    body->speed = c.speed;
    body->maxSpeed = c.maxSpeed;
    for (float expected : c.after) {
      groundStep();
      EXPECT_FLOAT_EQ(body->speed, expected);
    }
  }
}

TEST_F(Standing, ChargeFollowsHalfTheInput) {
  body->direction = {1, 0};
  for (int i = 0; i < 3; ++i) groundStep();
  EXPECT_NEAR(body->charge, 0.3f, 1e-5f);
  for (int i = 0; i < 5; ++i) groundStep();
  EXPECT_FLOAT_EQ(body->charge, 0.5f);
  body->direction = {-1, 0};
  groundStep();
  EXPECT_NEAR(body->charge, 0.4f, 1e-5f);
  for (int i = 0; i < 20; ++i) groundStep();
  EXPECT_FLOAT_EQ(body->charge, -0.5f);
}

// The counts fit a division by 1.3 in each step while the counter is above 1. From 20 it is still
// about 1.12 after 11 steps and about 0.86 after 12, so 12 steps are blocked; a counter of exactly
// 1 blocks none.
TEST_F(Standing, StunBrasBlocksWalkingForItsCount) {
  struct Case {
    float stunBras;
    int blocked; // steps without walking
  };
  for (Case c :
       {Case{20, 12}, Case{50, 15}, Case{100, 18}, Case{5000, 33}, Case{9999, 36}, Case{1, 0}}) {
    SCOPED_TRACE(c.stunBras);
    body->direction = {1, 0};
    body->stunBras = c.stunBras;
    int blocked = 0;
    for (int i = 0; i < 60; ++i) {
      const float before = body->stunBras;
      groundStep();
      // Walking leaves the counter alone; the other branch divides it.
      if (body->stunBras != before)
        ++blocked;
      else
        break;
    }
    EXPECT_EQ(blocked, c.blocked);
    EXPECT_LE(body->stunBras, 1);
    // The step after the block walks: the torso moves forward at once.
    const float x0 = body->rb->position().x;
    groundStep();
    EXPECT_GT(body->rb->position().x, x0 + 0.05f);
  }
}

// The step's vertical part is tan(angle) times the horizontal speed, with 3.14 in place of pi. An
// angle of 45 therefore gives 0.9992 of it, and -20 gives a negative jump that leads the walker
// downhill. Speed and accel are read from the same step because both ramps may have moved them.
TEST_F(Standing, WalkingStepRisesWithTheSlopeAngle) {
  struct Case {
    float angle;
    float ratio; // jump / (speed * accel * |x|)
  };
  for (Case c :
       {Case{0, 0}, Case{45, std::tan(45 * 3.14f / 180)}, Case{-20, std::tan(-20 * 3.14f / 180)}}) {
    SCOPED_TRACE(c.angle);
    body->direction = {0.5f, 0};
    body->angle = c.angle;
    float seenJump = -99, seenSpeed = 0, seenAccel = 0;
    auto& p = w.probe([&] {
      seenJump = body->jump;
      seenSpeed = body->speed;
      seenAccel = body->accel;
    });
    groundStep();
    // The probe writes to variables of this loop pass by reference, so it has to be switched off
    // before they go out of scope.
    p.setEnabled(false);
    EXPECT_NEAR(seenJump, c.ratio * seenSpeed * seenAccel * 0.5f, 1e-4f);
  }
  EXPECT_NEAR(std::tan(45 * 3.14f / 180), 0.9992f, 1e-4f);
}

TEST_F(Standing, NoInputOnTheGroundMovesNothingAndKeepsJump) {
  body->direction = {0, 0};
  body->jump = 3.5f;
  groundStep();
  EXPECT_FLOAT_EQ(body->jump, 3.5f);
}

TEST_F(Standing, LimitWritesKeepMotorAndUseLimits) {
  body->direction = {1, 0};
  for (int i = 0; i < 5; ++i) groundStep();
  for (hb::HingeJoint* j : {body->mainH_1.get(), body->mainH_2.get()}) {
    EXPECT_TRUE(j->useLimits());
    EXPECT_TRUE(j->useMotor());
    EXPECT_FLOAT_EQ(j->motor().maxMotorTorque, 0.5f * content::kBodySize);
    EXPECT_FLOAT_EQ(j->limits().min, -100);
    EXPECT_FLOAT_EQ(j->limits().max, -20);
  }
  // One step is enough to mirror the range to 20 to 100, although the charge is still positive at
  // this point (0.5 falls to 0.4). The range follows the sign of the input and not that of the
  // charge.
  body->direction = {-1, 0};
  groundStep();
  EXPECT_FLOAT_EQ(body->mainH_1->limits().min, 20);
  EXPECT_FLOAT_EQ(body->mainH_1->limits().max, 100);
}

TEST_F(Standing, ArmSwingStyles) {
  // Style 0: the hands take the feet's velocities.
  body->direction = {1, 0};
  Vec2 hand1, foot1, hand2, foot2;
  auto& p = w.probe([&] {
    hand1 = body->main_1->velocity();
    foot1 = body->Pied1->velocity();
    hand2 = body->main_2->velocity();
    foot2 = body->Pied2->velocity();
  });
  groundStep();
  EXPECT_EQ(hand1, foot1);
  EXPECT_EQ(hand2, foot2);
  // No swing while the arms belong to an ability, or while dashing.
  for (auto setup : {+[](PlayerDirection& b) { b.controlBras = false; },
                     +[](PlayerDirection& b) { b.Dash = true; }}) {
    setup(*body);
    body->main_1->setVelocity({7, 7});
    groundStep();
    EXPECT_NE(hand1, foot1);
    body->controlBras = true;
    body->Dash = false;
  }
  p.setEnabled(false);
}

TEST_F(Standing, LeanAndWeaponAim) {
  body->direction = {1, 0};
  groundStep();
  EXPECT_FLOAT_EQ(body->corpsScript1->Adaptation, 0.1f);
  body->Courbe = 2;
  groundStep();
  EXPECT_FLOAT_EQ(body->corpsScript1->Adaptation, 0.2f);
  body->Courbe = 1;

  body->controlArme = true;
  body->TO_REMOVE = -8;
  Vec2 hand, hip;
  auto& p = w.probe([&] {
    hand = body->main_1->velocity();
    hip = body->rb2->velocity();
  });
  groundStep();
  EXPECT_FLOAT_EQ(body->corpsScript1->Adaptation, 0.4f);
  EXPECT_NEAR(hand.x, hip.x - 8, 1e-4f);
  EXPECT_NEAR(hand.y, hip.y, 1e-4f);
  // Dashing: the lean keeps its last value.
  body->Dash = true;
  body->direction = {-1, 0};
  groundStep();
  EXPECT_FLOAT_EQ(body->corpsScript1->Adaptation, 0.4f);
  p.setEnabled(false);
}

TEST(AirSteering, SetsTheTorsoVelocityFromTheInput) {
  FighterWorld w;
  PlayerDirection& body = w.fighter("player", {0, 50});
  w.step(5);
  Vec2 before, after;
  struct Case {
    Vec2 d;
  };
  for (Case c : {Case{{1, 0}}, Case{{-0.5f, 0.5f}}, Case{{0.3f, -0.6f}}, Case{{0, 0}}}) {
    SCOPED_TRACE(c.d.x);
    body.control = false;
    body.stunBras = 0;
    body.direction = c.d;
    before = body.rb->velocity();
    auto& p = w.probe([&] { after = body.rb->velocity(); });
    // The speed and accel used are those after the ramps of this step.
    float speed = 0, accel = 0;
    auto& q = w.probe([&] {
      speed = body.speed;
      accel = body.accel;
    });
    // The probes read after the controller and before gravity acts: in the case without input the
    // vertical speed still equals the value from before the step.
    w.step();
    p.setEnabled(false);
    q.setEnabled(false);
    if (c.d == Vec2{}) {
      EXPECT_NEAR(after.x, before.x / 1.2f, 1e-4f);
      EXPECT_NEAR(after.y, before.y, 1e-4f);
    } else {
      EXPECT_NEAR(after.x, c.d.x * speed * accel + 0.25f * before.x, 1e-4f);
      // Upward input is added as it is; level or downward input costs a further 1.4. From the same
      // start, an input y of 0.5 adds 0.5, 0 takes off 1.4 and -0.6 takes off 0.84 + 1.4 = 2.24.
      const float vy = c.d.y > 0 ? before.y + c.d.y : before.y + 1.4f * c.d.y - 1.4f;
      EXPECT_NEAR(after.y, vy, 1e-4f);
    }
  }
}

TEST(Stance, WithoutGroundControlTheLyingRequestIsConsumed) {
  FighterWorld w; // no ground: no contact grants control
  PlayerDirection& body = w.fighter("player", {0, 50});
  float headVy = 0, before = 0;
  w.step();
  before = body.tete->velocity().y;
  auto& p = w.probe([&] { headVy = body.tete->velocity().y; });
  body.control = false;
  body.direction = {0, -1};
  w.step();
  p.setEnabled(false);
  EXPECT_EQ(body.state, 1);
  EXPECT_FALSE(body.ChangeState);
  EXPECT_TRUE(body.jambe_1->enabled());
  EXPECT_TRUE(body.piedScript1->enabled());
  EXPECT_GT(headVy, before - 5); // no impulse of -50
}

TEST_F(Standing, LyingDisablesPartsWidensJointsAndPushesDown) {
  float headVy = 0;
  auto& p = w.probe([&] { headVy = body->tete->velocity().y; });
  body->direction = {0.2f, -0.9f};
  groundStep();
  p.setEnabled(false);
  EXPECT_EQ(body->state, 1);
  EXPECT_FALSE(body->ChangeState);
  EXPECT_FALSE(body->control);
  for (hb::Component* c :
       {(hb::Component*)body->piedScript1.get(), (hb::Component*)body->piedScript2.get(),
        (hb::Component*)body->corpsScript1.get(), (hb::Component*)body->jambe_1.get(),
        (hb::Component*)body->jambe_2.get()})
    EXPECT_FALSE(c->enabled());
  EXPECT_TRUE(body->corpsScript2->enabled());
  for (hb::HingeJoint* j : {body->torsoJoint(), body->hipJoint(body->jambe_1.get()),
                            body->hipJoint(body->jambe_2.get())}) {
    EXPECT_FLOAT_EQ(j->limits().min, -90);
    EXPECT_FLOAT_EQ(j->limits().max, 90);
  }
  EXPECT_LT(headVy, -40); // an impulse of -50 on a head of mass 1

  // Released: the stance change stands it up in the same step.
  body->direction = {0, 0};
  groundStep();
  EXPECT_EQ(body->state, 0);
  EXPECT_TRUE(body->jambe_1->enabled());
  EXPECT_TRUE(body->piedScript2->enabled());
  EXPECT_FLOAT_EQ(body->torsoJoint()->limits().max, 25);
  EXPECT_FLOAT_EQ(body->hipJoint(body->jambe_2.get())->limits().min, -50);
}

// An enemy's step stops after setting state 1 and ChangeState; parts and joint limits stay those
// of a standing body until debout is called.
TEST(Stance, AnAiBodyOnlyFlipsItsStateAndWaitsForDebout) {
  FighterWorld w;
  w.ground();
  PlayerDirection& body = w.fighter("enemy");
  w.step(20);
  body.direction = {0, -1};
  body.control = true;
  w.step();
  EXPECT_EQ(body.state, 1);
  EXPECT_TRUE(body.ChangeState);
  EXPECT_TRUE(body.jambe_1->enabled());
  EXPECT_FLOAT_EQ(body.torsoJoint()->limits().max, 25);

  // debout with state 1 consumes the change and does nothing more.
  body.corpsScript1->setEnabled(false);
  // corpsScript1 was switched off by hand as a marker: standing up would switch it on again, so
  // its staying off shows that state 1 ends the call early.
  body.debout();
  EXPECT_FALSE(body.ChangeState);
  EXPECT_FALSE(body.corpsScript1->enabled());
  // debout with no pending change does nothing, even lying.
  body.debout();
  EXPECT_FALSE(body.corpsScript1->enabled());

  // The ability way of standing a body up: ChangeState = (state was 1), state 0, debout.
  body.jambe_1->setEnabled(false);
  body.corpsScript2->setEnabled(false);
  setJointLimits(body.torsoJoint(), -90, 90);
  // ChangeState has to be worked out before state is cleared. In the other order it would be false
  // and debout would return without restoring anything.
  body.ChangeState = body.state == 1;
  body.state = 0;
  body.debout();
  EXPECT_TRUE(body.corpsScript1->enabled());
  EXPECT_TRUE(body.jambe_1->enabled());
  EXPECT_FALSE(body.corpsScript2->enabled()); // never re-enabled by debout
  EXPECT_FLOAT_EQ(body.torsoJoint()->limits().min, -25);
  EXPECT_FLOAT_EQ(body.hipJoint(body.jambe_1.get())->limits().max, 50);
}

TEST(Creation, HandRangesAreTakenFromTheJoints) {
  FighterWorld w;
  PlayerDirection& body = w.fighter("player");
  EXPECT_FLOAT_EQ(body.limitBras_1.min, -90);
  EXPECT_FLOAT_EQ(body.limitBras_1.max, -10);
  EXPECT_FLOAT_EQ(body.limitBras_2.min, -90);
  // setAngleMain writes the joint and the stored range together. A step without input copies the
  // stored range to the joint, so a change to the joint alone would be lost there.
  body.setAngleMain(-60, -30);
  EXPECT_FLOAT_EQ(body.mainH_1->limits().min, -60);
  EXPECT_FLOAT_EQ(body.limitBras_1.max, -30);
}

} // namespace
