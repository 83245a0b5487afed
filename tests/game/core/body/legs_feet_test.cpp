// Legs, feet and balances on the real rig, and the timed deactivation of effect objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/destroy_in_time.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/pied.h"
#include "game/core/body/player_direction.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;
using hbtest::FighterWorld;

struct Legs : ::testing::Test {
  FighterWorld w;
  PlayerDirection* body = nullptr;
  hb::SceneObject* groundObj = nullptr;
  void SetUp() override {
    groundObj = &w.ground();
    body = &w.fighter("player");
    w.step(20);
  }
};

// With control, |x| scales everything: the swing speed is 350 + 350 * |x| and the ranges are 50 *
// |x| at the hip and 90 * |x| at the ankle, so 0.5 gives 525, 25 and 45. Without control the full
// 700, 50 and 90 apply at both tested inputs.
TEST_F(Legs, SwingSpeedAndHipRangeFollowTheInput) {
  struct Case {
    float x;
    bool control;
    float revSpeed, hipRange, footRange;
  };
  for (Case c :
       {Case{1, true, 700, 50, 90}, Case{0.5f, true, 525, 25, 45}, Case{-0.5f, true, 525, 25, 45},
        Case{0.5f, false, 700, 50, 90}, Case{0.2f, false, 700, 50, 90}}) {
    SCOPED_TRACE(testing::Message() << c.x << " control " << c.control);
    body->direction = {c.x, 0};
    body->control = c.control;
    w.step();
    for (Jambe* leg : {body->jambe_1.get(), body->jambe_2.get()}) {
      EXPECT_FLOAT_EQ(leg->revSpeed, c.revSpeed);
      EXPECT_FLOAT_EQ(leg->jambeEcartLimit, c.hipRange);
      EXPECT_FLOAT_EQ(leg->hinge->limits().min, -c.hipRange);
      EXPECT_FLOAT_EQ(leg->hinge->limits().max, c.hipRange);
      const hb::JointAngleLimits ankle = leg->Hingepied->limits();
      EXPECT_FLOAT_EQ(c.x > 0 ? ankle.max : -ankle.min, c.footRange);
      EXPECT_FLOAT_EQ(c.x > 0 ? ankle.min : ankle.max, 0);
    }
  }
}

TEST_F(Legs, NoInputClosesTheHipWhileATinyInputLeavesTheRanges) {
  Jambe& leg1 = *body->jambe_1;
  Jambe& leg2 = *body->jambe_2;
  // Exactly 0: the hip closes to the stop range, the ankle opens on the gait's side.
  body->direction = {0, 0};
  w.step();
  for (Jambe* leg : {&leg1, &leg2}) {
    EXPECT_FLOAT_EQ(leg->hinge->limits().min, -leg->ecartJambeStop);
    EXPECT_FLOAT_EQ(leg->hinge->limits().max, leg->ecartJambeStop);
  }
  for (Jambe* leg : {&leg1, &leg2}) {
    const hb::JointAngleLimits a = leg->Hingepied->limits();
    // The ankle range is the one of the state the leg had at the start of its step.
    EXPECT_TRUE((a.min == -40 && a.max == 0) || (a.min == 0 && a.max == 40));
  }
  // 0.05 leaves both ranges as they are.
  for (Jambe* leg : {&leg1, &leg2}) {
    // The odd values 33 and 7 mark the joints: an input of 0.05 is neither exactly 0 nor large
    // enough to walk, so the step has to leave them.
    leg->hinge->setLimits({-33, 33});
    leg->Hingepied->setLimits({-7, 7});
  }
  body->direction = {0.05f, 0};
  w.step();
  for (Jambe* leg : {&leg1, &leg2}) {
    EXPECT_FLOAT_EQ(leg->hinge->limits().max, 33);
    EXPECT_FLOAT_EQ(leg->Hingepied->limits().max, 7);
  }
}

TEST_F(Legs, AnkleAtRestOpensOnTheSideOfTheGaitState) {
  for (int st : {1, 2}) {
    body->jambe_1->state = st;
    body->jambe_1->time = 0;
    body->jambe_2->state = st == 1 ? 2 : 1;
    body->direction = {0, 0};
    w.step();
    const hb::JointAngleLimits a = body->jambe_1->Hingepied->limits();
    EXPECT_FLOAT_EQ(a.min, st == 1 ? -40 : 0);
    EXPECT_FLOAT_EQ(a.max, st == 1 ? 0 : 40);
  }
}

// Both legs start in state 1 with their counters at 0. When the first leg's counter reaches 3, the
// partner is put in state 2 and the first leg keeps its own state. State 1 swings with direction
// -1 and state 2 with 1.
TEST_F(Legs, CounterPhasePutsThePartnerInTheOtherStateAfterThreeSteps) {
  Jambe& a = *body->jambe_1;
  Jambe& b = *body->jambe_2;
  body->direction = {0, 0};
  a.state = b.state = 1;
  a.time = 0;
  b.time = 0;
  w.step(2);
  EXPECT_EQ(b.state, 1);
  w.step();
  EXPECT_EQ(a.time, 3);
  EXPECT_EQ(b.state, 2);
  EXPECT_EQ(a.state, 1);
  EXPECT_FLOAT_EQ(a.direction, -1);
  EXPECT_FLOAT_EQ(b.direction, 1);
}

TEST_F(Legs, ALegWithoutAGaitStateOnlyKeepsItsRanges) {
  Jambe& a = *body->jambe_1;
  a.state = 0;
  const int t = a.time;
  body->direction = {1, 0};
  w.step(3);
  EXPECT_EQ(a.state, 0);
  EXPECT_EQ(a.time, t);
}

// Contact hooks called with a real ground collider at a given normal.
struct Landing : Legs {
  // Builds by hand what the foot gets on touching `other`, so a test can choose the normal freely
  // without a slope in the world. The foot's own collider and body stand on the `this` side;
  // pointCount has to match the one point filled in.
  hb::Collision contact(Vec2 normal, hb::Collider* other) {
    hb::Collision c;
    c.collider = other;
    c.thisCollider = body->Pied1->attachedColliders().front();
    c.thisRigidbody = body->Pied1.get();
    c.normal = normal;
    c.points[0] = {body->Pied1->position(), normal, 0};
    c.pointCount = 1;
    return c;
  }
  hb::Collider& ground() { return *groundObj->getComponent<hb::Collider>(); }
};

// inclin is -slope / 50, so 30 gives -0.6 whichever way the fighter faces, while angle changes
// sign with the facing: the same slope is 30 going up and -30 going down. Flat ground lifts with
// 10.5, a slope with 25.5. At 55 degrees the contact counts as too steep: angle keeps its marker
// 99 and inclin goes to 0.
TEST_F(Landing, GroundContactSetsSlopeLiftAndControl) {
  struct Case {
    float slope;  // degrees, the ground rising to the right
    float facing; // direction.x
    float angle, inclin, liftY;
  };
  const float keep = 99;
  // The order matters for the last case: its 25.5 is the lift left by the sloped case before it,
  // since a steep contact writes none.
  for (Case c :
       {Case{0, 1, 0, 0, 10.5f}, Case{30, 1, 30, -0.6f, 25.5f}, Case{30, -1, -30, -0.6f, 25.5f},
        Case{-30, 1, -30, 0.6f, 25.5f}, Case{55, 1, keep, 0, 25.5f}}) {
    SCOPED_TRACE(c.slope);
    Pied& foot = *body->piedScript1;
    body->direction = {c.facing, 0};
    body->angle = keep;
    body->inclin = 5;
    body->control = false;
    // Both feet start with a count of 12 because a contact of this foot has to clear the partner's
    // count too.
    foot.TimeControll = 12;
    body->piedScript2->TimeControll = 12;
    foot.haut = false;
    const Vec2 n = hb::rotate({0, 1}, c.slope);
    foot.onCollisionEnter(contact(n, &ground()));
    EXPECT_NEAR(body->angle, c.angle, 1e-3f);
    EXPECT_NEAR(body->inclin, c.inclin, 1e-4f);
    EXPECT_NEAR(foot.jump.y, c.liftY, 1e-3f); // a steep contact keeps the last lift power
    EXPECT_TRUE(foot.haut);
    EXPECT_TRUE(body->control);
    EXPECT_EQ(foot.TimeControll, 0);
    EXPECT_EQ(body->piedScript2->TimeControll, 0);
  }
}

TEST_F(Landing, DashIgnoresTheGroundAndCombatKeepsControl) {
  Pied& foot = *body->piedScript1;
  // Dash: no timer reset, no haut; control takes the old haut.
  body->Dash = true;
  foot.haut = false;
  foot.TimeControll = 12;
  body->control = true;
  foot.onCollisionEnter(contact({0, 1}, &ground()));
  EXPECT_FALSE(foot.haut);
  EXPECT_EQ(foot.TimeControll, 12);
  EXPECT_FALSE(body->control);
  body->Dash = false;
  // Combat: control is not written by a ground contact.
  body->Combat = true;
  // control is cleared first so that a write would show. haut is still set, so in Combat the
  // landing is noted without granting control.
  body->control = false;
  foot.onCollisionEnter(contact({0, 1}, &ground()));
  EXPECT_TRUE(foot.haut);
  EXPECT_FALSE(body->control);
  body->Combat = false;
}

TEST_F(Landing, ObjectContactLiftsWith15AndGrantsControlEvenInCombat) {
  hb::SceneObject& crate = w.engine.createObject("crate");
  crate.setTag(std::string(ObjectTag));
  // No step is run in this test, so the contacts made by hand are the only ones the foot gets.
  crate.setPosition(Vec2{5, 3});
  crate.addComponent<hb::RigidBody>();
  auto& box = crate.addComponent<hb::BoxCollider>(Vec2{1, 1});
  Pied& foot = *body->piedScript1;
  body->Combat = true;
  body->control = false;
  foot.TimeControll = 9;
  foot.onCollisionEnter(contact({0, 1}, &box));
  EXPECT_FLOAT_EQ(foot.jump.y, 15);
  EXPECT_TRUE(foot.haut);
  EXPECT_TRUE(body->control);
  EXPECT_EQ(foot.TimeControll, 0);
  foot.onCollisionExit(contact({0, 1}, &box));
  EXPECT_FALSE(foot.haut);
}

TEST_F(Legs, LandingOnFlatGroundLiftsWith10Point5) {
  // A real contact: the fighter drops a little onto the ground.
  PlayerDirection& b = w.fighter("player", {10, 1});
  b.piedScript1->jump.y = 0;
  for (int i = 0; i < 40 && !b.piedScript1->haut; ++i) w.step();
  EXPECT_TRUE(b.piedScript1->haut || b.piedScript2->haut);
  EXPECT_NEAR(b.angle, 0, 0.5f);
  EXPECT_NEAR(b.piedScript1->jump.y + b.piedScript2->jump.y, 21, 0.5f);
}

// The rig's feet wait floatyTime steps (30 by default: control goes on the 31st step).
TEST(FootTimeout, GroundControlIsLostOnTheStepAfterFloatyTimeWithoutContact) {
  FighterWorld w; // no ground
  PlayerDirection& body = w.fighter("player", {0, 100});
  w.step();
  body.control = true;
  body.piedScript1->TimeControll = 0;
  body.piedScript2->TimeControll = 0;
  ASSERT_EQ(body.piedScript1->floatyTime, body.piedScript2->floatyTime);
  w.step(int(body.piedScript1->floatyTime));
  EXPECT_TRUE(body.control);
  // The non-zero values show that the timeout also levels the body: angle and inclin go to 0 in
  // the step that takes control away, so no slope from the last ground is carried into the air.
  body.angle = 12;
  body.inclin = 0.3f;
  w.step();
  EXPECT_FALSE(body.control);
  EXPECT_FLOAT_EQ(body.angle, 0);
  EXPECT_FLOAT_EQ(body.inclin, 0);
  // Not during Combat.
  body.control = true;
  body.Combat = true;
  w.step(5);
  EXPECT_TRUE(body.control);
}

TEST(FootTimeout, ADisabledFootStillReportsContactsButNeitherLiftsNorTimesOut) {
  FighterWorld w;
  w.ground();
  PlayerDirection& body = w.fighter("player", {0, 2});
  body.piedScript1->setEnabled(false);
  body.piedScript2->setEnabled(false);
  bool touched = false;
  for (int i = 0; i < 100 && !touched; ++i) {
    w.step();
    touched = body.piedScript1->haut || body.piedScript2->haut;
  }
  EXPECT_TRUE(touched);
  EXPECT_TRUE(body.control);
  // The count is read before it is overwritten: 0 shows that the contact hook reset it although
  // the foot is disabled.
  const int t = body.piedScript1->TimeControll;
  // 40 is past the default limit of 30, and a foot that still counted would reach 41 in the next
  // step without a contact reset.
  body.piedScript1->TimeControll = 40;
  body.piedScript2->TimeControll = 40;
  int maxSeen = 0;
  for (int i = 0; i < 10; ++i) {
    w.step();
    maxSeen = std::max({maxSeen, body.piedScript1->TimeControll, body.piedScript2->TimeControll});
  }
  EXPECT_LE(maxSeen, 40); // contacts may reset it; no step counts it up
  EXPECT_EQ(t, 0);
}

TEST(Dust, AHardLandingRaisesThePlayersDustAndItSwitchesItselfOff) {
  FighterWorld w;
  w.ground();
  PlayerDirection& body = w.fighter("player", {0, 5});
  hb::SceneObject* dust = body.piedScript1->ParticlePoussiere.get();
  ASSERT_NE(dust, nullptr);
  EXPECT_FALSE(dust->activeSelf());
  bool raised = false;
  int activeSteps = 0;
  for (int i = 0; i < 120; ++i) {
    w.step();
    const bool on = dust->activeSelf() || body.piedScript2->ParticlePoussiere->activeSelf();
    raised = raised || on;
    activeSteps += on;
  }
  EXPECT_TRUE(raised);
  EXPECT_LT(activeSteps, 120);
  // Sized from the landing speed, in the rig's dust units.
  const float size = body.piedScript1->poussierJoueur->startSizeMin;
  EXPECT_GE(size, 0.199f);
  EXPECT_LE(size, 4.0f);
}

TEST(Dust, AiFeetFindTheSharedDustByName) {
  FighterWorld w;
  w.ground();
  hb::SceneObject& d0 = w.engine.createObject(std::string(DustParticleName0));
  d0.addComponent<DestroyInTime>().timeToDesactive = 10;
  // The dust is inactive when the fighter is made, and the feet have to find it all the same. A
  // piedNum of 0 takes the first name and any other value the second, so the two feet get
  // different objects.
  d0.setActive(false);
  hb::SceneObject& d1 = w.engine.createObject(std::string(DustParticleName1));
  d1.addComponent<DestroyInTime>().timeToDesactive = 10;
  d1.setActive(false);
  PlayerDirection& body = w.fighter("enemy");
  EXPECT_EQ(body.piedScript1->ParticlePoussiere.get(), body.piedScript1->piedNum ? &d1 : &d0);
  EXPECT_EQ(body.piedScript2->ParticlePoussiere.get(), body.piedScript2->piedNum ? &d1 : &d0);
  EXPECT_NE(body.piedScript1->ParticlePoussiere.get(), body.piedScript2->ParticlePoussiere.get());
}

TEST(Footsteps, WalkingPlaysFootstepsOnlyWithEffectsOn) {
  for (int priority : {128, 127}) {
    FighterWorld w;
    w.ground();
    hb::SceneObject& src = w.audioSource();
    // Priority 127 stands for effects off, as in the step script's sound test, and 128 for on.
    src.getComponent<hb::AudioSource>()->priority = priority;
    PlayerDirection& body = w.fighter("player");
    auto& audio = w.engine.service<hb::AudioService>();
    audio.clearPlays();
    body.direction = {1, 0};
    w.step(200);
    size_t steps = 0;
    // rfind with start position 0 matches at the beginning of the name alone, so it works as a
    // starts-with test.
    for (const auto& p : audio.plays())
      if (p.clip && p.clip->name().rfind("footstep_", 0) == 0) ++steps;
    std::printf("[figures] footsteps in 4 s of walking, priority %d: %zu\n", priority, steps);
    if (priority == 128)
      EXPECT_GT(steps, 0u);
    else
      EXPECT_EQ(steps, 0u);
  }
}

TEST(Balance, StunPausesTheBalanceForWholeSteps) {
  FighterWorld w;
  PlayerDirection& body = w.fighter("player", {0, 100});
  Equilibre& e = *body.corpsScript2;
  e.stun = 3.5f;
  // The count drops by 1 per step and the remainder of 0.5 is left standing, so a stun of 3.5
  // pauses three whole steps and not four.
  for (float expected : {2.5f, 1.5f, 0.5f, 0.5f}) {
    w.step();
    EXPECT_FLOAT_EQ(e.stun, expected);
  }
}

TEST(Balance, ASegmentSettlesAtTheLeanTargetAlsoAfterAFullRoll) {
  struct Case {
    float start, adaptation, target;
  };
  for (Case c : {Case{30, 0.1f, -11.478f}, Case{390, 0.1f, -11.478f}, Case{-200, 0, 0},
                 Case{0, 0.4f, -47.156f}, Case{-725, -0.1f, 11.478f}}) {
    SCOPED_TRACE(c.start);
    FighterWorld w;
    w.physics().setGravity({0, 0});
    hb::SceneObject& o = w.engine.createObject("segment");
    o.setRotation(c.start);
    o.addComponent<hb::RigidBody>();
    o.addComponent<hb::BoxCollider>(Vec2{0.4f, 0.7f});
    auto& e = o.addComponent<Equilibre>();
    // The turn speed computed in one step drives the next, so a lone segment needs a gain well
    // below the one-step correction (about 5730); in the rig the joints damp it.
    e.revSpeedRatio = 1500;
    e.Adaptation = c.adaptation;
    w.step(100);
    EXPECT_NEAR(hb::wrapAngle(o.rotation()), c.target, 0.5f);
  }
}

// The count goes up before it is compared, so a lifetime of 0 acts like 1 and the object goes off
// in the first step. time is back at 0 afterwards, ready for the next activation.
TEST(TimedDeactivation, SwitchesOffAfterItsLifetime) {
  struct Case {
    int lifetime, offAtStep;
  };
  for (Case c : {Case{30, 30}, Case{1, 1}, Case{0, 1}}) {
    SCOPED_TRACE(c.lifetime);
    FighterWorld w;
    hb::SceneObject& o = w.engine.createObject("puff");
    auto& d = o.addComponent<DestroyInTime>();
    d.timeToDesactive = c.lifetime;
    int off = 0;
    for (int i = 1; i <= 40 && !off; ++i) {
      w.step();
      if (!o.activeSelf()) off = i;
    }
    EXPECT_EQ(off, c.offAtStep);
    EXPECT_EQ(d.time, 0);
  }
}

TEST(TimedDeactivation, ReactivationRestartsAndPermanentDestroys) {
  FighterWorld w;
  hb::SceneObject& o = w.engine.createObject("puff");
  auto& d = o.addComponent<DestroyInTime>();
  d.timeToDesactive = 10;
  w.step(7);
  o.setActive(false);
  o.setActive(true);
  // Seven steps have passed already; had the count gone on, the object would go off after three
  // more. Surviving nine shows that switching it off and on restarted the count at 0.
  w.step(9);
  EXPECT_TRUE(o.activeSelf());
  w.step();
  EXPECT_FALSE(o.activeSelf());

  // The Ref turns null when its object is destroyed, which is how the test tells destruction from
  // a mere switch-off.
  hb::Ref<hb::SceneObject> perma = &w.engine.createObject("perma");
  auto& p = perma->addComponent<DestroyInTime>();
  p.timeToDesactive = 3;
  p.DestroyPerma = true;
  w.step(3);
  EXPECT_FALSE(perma);
}

} // namespace
