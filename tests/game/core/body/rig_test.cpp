// The real rig, driven by the body controller, legs, feet and balances, on real ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/rig/fighter_rig.h"
#include "content/scenes/sandbox.h"
#include "engine/physics/rigid_body.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/pied.h"
#include "game/core/body/player_direction.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;
using hbtest::FighterPose;
using hbtest::FighterWorld;
using hbtest::GaitCounter;

// Figures of one run, printed for the record.
struct RunFigures {
  // Minima start huge and the height maximum hugely negative, so the first sample replaces them;
  // the tilt can start at 0 because its absolute value is recorded.
  float minHeadAboveHip = 1e9f, minHipAboveFeet = 1e9f, maxTilt = 0;
  float minHipY = 1e9f, maxHipY = -1e9f;
  int notStanding = 0, fallenSteps = 0;
  // Call it once after each physics step: the two counters then count steps, and at 50 steps per
  // second a count of 25 means half a second.
  void sample(const FighterPose& p) {
    minHipY = std::min(minHipY, p.hipY);
    maxHipY = std::max(maxHipY, p.hipY);
    minHeadAboveHip = std::min(minHeadAboveHip, p.headAboveHip);
    minHipAboveFeet = std::min(minHipAboveFeet, p.hipAboveFeet);
    maxTilt = std::max(maxTilt, std::fabs(p.torsoTilt));
    // The two checks are independent, so one pose can raise both counters. Idle runs require
    // notStanding to stay 0, while walking runs only require that no step counts as fallen.
    if (!p.standing()) ++notStanding;
    if (p.fallen()) ++fallenSteps;
  }
  // The default of -1 for switches marks a run in which the gait was not counted.
  void print(const char* run, float distance, int switches = -1) const {
    std::printf("[figures] %s: distance %.2f, hip height %.2f..%.2f, min head-hip %.3f, min "
                "hip-feet %.3f, max tilt %.1f, switches %d, not standing %d, fallen %d\n",
                run, distance, minHipY, maxHipY, minHeadAboveHip, minHipAboveFeet, maxTilt,
                switches, notStanding, fallenSteps);
  }
};

TEST(FighterRig, IdleOnFlatGroundStandsFor20Seconds) {
  FighterWorld w;
  w.ground();
  PlayerDirection& body = w.fighter("player");
  const float x0 = FighterWorld::pose(body).hipX;
  RunFigures f;
  int noControl = 0;
  for (int i = 0; i < 1000; ++i) {
    w.step();
    f.sample(FighterWorld::pose(body));
    // Steps without ground control are only printed; the verdict rests on the standing count and
    // the tilt.
    if (!body.control) ++noControl;
  }
  f.print("idle 20 s", FighterWorld::pose(body).hipX - x0);
  std::printf("[figures]   without ground control on %d/1000 steps\n", noControl);
  EXPECT_EQ(f.notStanding, 0);
  EXPECT_LE(f.maxTilt, 25);
}

class Walk : public ::testing::TestWithParam<float> {};

TEST_P(Walk, FullInputWalksFiveSecondsInCounterPhase) {
  const float dir = GetParam();
  FighterWorld w;
  w.ground({{-200, 0}, {200, 0}});
  PlayerDirection& body = w.fighter("player");
  // Half a second to come to rest before x0 is read, so that movement from settling is not counted
  // as walking.
  w.step(25); // settle
  const float x0 = FighterWorld::pose(body).hipX;
  GaitCounter g;
  g.start(body);
  RunFigures f;
  body.direction = {dir, 0};
  for (int i = 0; i < 250; ++i) {
    w.step();
    f.sample(FighterWorld::pose(body));
    g.sample(body);
  }
  // Multiplying by dir makes progress positive both ways: a move from 0 to -18 with dir -1 gives
  // 18, while walking the wrong way gives a negative distance and fails.
  const float walked = (FighterWorld::pose(body).hipX - x0) * dir;
  f.print(dir > 0 ? "walk right 5 s" : "walk left 5 s", walked, g.switches());
  std::printf("[figures]   legs in the same state on %d/250 steps, switches %d/%d\n", g.sameState,
              g.switches1, g.switches2);
  EXPECT_GE(walked, 15);
  EXPECT_EQ(f.fallenSteps, 0);
  EXPECT_GE(g.switches(), 8);
  // The minimum for each leg fails a run in which one leg hardly switches, whatever the total
  // says.
  EXPECT_GE(g.switches1, 3);
  EXPECT_GE(g.switches2, 3);
}

// The parameter is the horizontal input itself, and its sign also picks the suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(BothWays, Walk, ::testing::Values(1.0f, -1.0f),
                         [](const auto& i) { return i.param > 0 ? "Right" : "Left"; });

TEST(FighterRig, ClimbsOverTheStepAndUpThe30DegreeSlope) {
  FighterWorld w;
  const std::vector<Vec2> profile = content::sandboxProfile();
  w.ground(profile);
  PlayerDirection& body = w.fighter("player", content::SandboxPlayerStart);
  w.step(25);
  // The goal is tied to index 5 of the profile, for both x and y, so adding or removing a point
  // before it moves the goal.
  const float top = profile[5].y; // plateau height
  body.direction = {1, 0};
  RunFigures f;
  int steps = 0;
  bool onPlateau = false;
  // At most 15 seconds. The increment still runs after the pass that reaches the plateau, so steps
  // is the number of steps made: success in the tenth pass leaves 10, printed as 0.20 s.
  for (; steps < 750 && !onPlateau; ++steps) {
    w.step();
    FighterPose p = FighterWorld::pose(body);
    f.sample(p);
    // Both conditions are needed: the hip must be 2 units past the profile point and also more
    // than half a unit above the plateau, so height or distance alone does not end the climb.
    onPlateau = p.hipX > profile[5].x + 2 && p.hipY > top + 0.5f;
  }
  f.print("step and 30-degree slope", FighterWorld::pose(body).hipX, -1);
  std::printf("[figures]   plateau reached after %.2f s\n", steps / 50.0f);
  EXPECT_TRUE(onPlateau);
  EXPECT_EQ(f.fallenSteps, 0);
}

// Holding the sword, the lean is d.x / 2.5 (a target tilt of about -47 degrees at full input):
// the body dips hard at the foot of the slope but still climbs to the plateau, and stands once
// the input is released.
TEST(FighterRig, ArmedPlayerClimbsTheSandboxStepAndSlopeAndStandsAfter) {
  FighterWorld w;
  w.armPlayers = true;
  const std::vector<Vec2> profile = content::sandboxProfile();
  w.ground(profile);
  PlayerDirection& body = w.fighter("player", content::SandboxPlayerStart);
  w.step(25);
  // Stops here if the sword is missing, since the climb would then say nothing about the armed
  // lean.
  ASSERT_TRUE(body.controlArme) << "the sword is held";
  body.direction = {1, 0};
  RunFigures f;
  bool onPlateau = false;
  int steps = 0;
  for (; steps < 750 && !onPlateau; ++steps) {
    w.step();
    const FighterPose p = FighterWorld::pose(body);
    f.sample(p);
    onPlateau = p.hipX > profile[5].x + 2 && p.hipY > profile[5].y + 0.5f;
  }
  f.print("armed: step and 30-degree slope", FighterWorld::pose(body).hipX);
  std::printf("[figures]   plateau reached after %.2f s\n", steps / 50.0f);
  EXPECT_TRUE(onPlateau);
  // Read while the input is still at full: 1 / 2.5 gives 0.4. Releasing the input first would
  // change what is being checked.
  EXPECT_FLOAT_EQ(body.corpsScript1->Adaptation, 1 / 2.5f);
  body.direction = {};
  // Three seconds to straighten up; only the pose at the end is judged.
  w.step(150);
  EXPECT_TRUE(FighterWorld::pose(body).standing(40));
}

TEST(FighterRig, InputDownLiesTheBodyDownAndReleasedItStandsWithin3Seconds) {
  FighterWorld w;
  w.ground();
  PlayerDirection& body = w.fighter("player");
  w.step(50);
  body.direction = {0, -1};
  float lowestHead = 1e9f;
  for (int i = 0; i < 50; ++i) {
    w.step();
    lowestHead = std::min(lowestHead, body.tete->position().y);
  }
  std::printf("[figures] lie down: head %.2f after 1 s (lowest %.2f), state %d\n",
              body.tete->position().y, lowestHead, body.state);
  EXPECT_EQ(body.state, 1);
  EXPECT_FALSE(body.jambe_1->enabled());
  EXPECT_FALSE(body.piedScript1->enabled());
  EXPECT_LT(lowestHead, 0.8f);

  body.direction = {0, 0};
  // Stays -1 until the first standing pose, which also ends the loop. The + 1 turns the index into
  // a step count, so standing in the first pass gives 1, or 0.02 s.
  int stoodAt = -1;
  for (int i = 0; i < 150 && stoodAt < 0; ++i) {
    w.step();
    if (FighterWorld::pose(body).standing()) stoodAt = i + 1;
  }
  std::printf("[figures]   released: standing after %.2f s\n", stoodAt / 50.0f);
  ASSERT_GT(stoodAt, 0);
  EXPECT_TRUE(body.jambe_1->enabled());
  // It stays up.
  RunFigures f;
  // Two more seconds, because the loop above stops at a single standing pose, which could be a
  // passing one.
  for (int i = 0; i < 100; ++i) {
    w.step();
    f.sample(FighterWorld::pose(body));
  }
  EXPECT_EQ(f.fallenSteps, 0);
  EXPECT_GT(body.tete->position().y, 1.5f);
}

TEST(FighterRig, DroppedFrom5UnitsLandsAndStands) {
  FighterWorld w;
  w.ground();
  PlayerDirection& body = w.fighter("player", {0, 5});
  RunFigures f;
  int landedAt = -1, stoodAt = -1;
  for (int i = 0; i < 250; ++i) {
    w.step();
    if (landedAt < 0 && body.control) landedAt = i + 1;
    if (landedAt > 0 && stoodAt < 0 && FighterWorld::pose(body).standing()) stoodAt = i + 1;
    // Sampling waits about half a second after contact so the landing itself is not judged. With
    // landedAt at 50, the first pose sampled is at index 75.
    if (landedAt > 0 && i >= landedAt + 25) f.sample(FighterWorld::pose(body));
  }
  f.print("dropped from 5", FighterWorld::pose(body).hipX, -1);
  std::printf("[figures]   first ground contact after %.2f s, standing after %.2f s\n",
              landedAt / 50.0f, stoodAt / 50.0f);
  // Without a landing nothing is sampled and notStanding would stay 0, so this must hold before
  // that count means anything.
  ASSERT_GT(landedAt, 0);
  EXPECT_EQ(f.notStanding, 0);
}

// Every kind and size the builder makes stands and walks (bosses and enlarged characters come
// from the same builder with a scale).
TEST(FighterRig, KindsAndScalesStandAndWalk) {
  struct Case {
    const char* kind;
    float scale;
  };
  // The distance and switch limits below are the same for each case; they do not grow or shrink
  // with the scale.
  for (Case c : {Case{"enemy", 1}, Case{"ally", 1}, Case{"enemy", 0.7f}, Case{"enemy", 1.5f},
                 Case{"enemy", 2.25f}}) {
    // Names the kind and scale in a failure message, which the shared loop body could not tell
    // apart.
    SCOPED_TRACE(testing::Message() << c.kind << " x" << c.scale);
    FighterWorld w;
    w.ground({{-200, 0}, {200, 0}});
    content::FighterParams p = content::fighterKind(c.kind);
    p.scale = c.scale;
    PlayerDirection& body = w.fighter(p);
    // The test steers the body: the kind's enemy controller stays out of it.
    if (auto* ai = body.object().getComponent<ennemyManag>()) ai->cancelInvoke();
    RunFigures idle;
    // Ten seconds of standing are judged from the first step, with no settling time, and also
    // bring the body to rest before x0 is read.
    for (int i = 0; i < 500; ++i) {
      w.step();
      idle.sample(FighterWorld::pose(body));
    }
    EXPECT_EQ(idle.notStanding, 0);
    const float x0 = FighterWorld::pose(body).hipX;
    body.direction = {-1, 0};
    GaitCounter g;
    g.start(body);
    RunFigures walk;
    for (int i = 0; i < 250; ++i) {
      w.step();
      walk.sample(FighterWorld::pose(body));
      g.sample(body);
    }
    EXPECT_GE(x0 - FighterWorld::pose(body).hipX, 15);
    EXPECT_EQ(walk.fallenSteps, 0);
    EXPECT_GE(g.switches(), 8);
  }
}

TEST(FighterRig, RecoversFromRandomStartingVelocities) {
  int fallenRuns = 0;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    // The seed goes to the world whose generator supplies the velocities, so a run that fails can
    // be repeated by its seed.
    FighterWorld w(seed);
    w.ground();
    PlayerDirection& body = w.fighter("player");
    hb::Random& r = w.engine.random();
    // Each listed body draws its own velocity, with x and y between -3 and 3, so the limbs are
    // thrown in different directions instead of the rig being pushed as a whole.
    for (auto* b : {body.rb.get(), body.rb2.get(), body.tete.get(), body.bras_1.get(),
                    body.main_1.get(), body.bras_2.get(), body.main_2.get(), body.jambe_1R.get(),
                    body.jambe_2R.get(), body.Pied1.get(), body.Pied2.get()})
      b->setVelocity({r.range(-3.0f, 3.0f), r.range(-3.0f, 3.0f)});
    // Two seconds to recover, not sampled; the eight seconds after that must be spent standing.
    w.step(100);
    RunFigures f;
    for (int i = 0; i < 400; ++i) {
      w.step();
      f.sample(FighterWorld::pose(body));
    }
    // A run counts once however many steps were bad, so the total is out of ten seeds.
    if (f.notStanding > 0) ++fallenRuns;
  }
  std::printf("[figures] random starting velocities: %d/10 runs not standing after 2 s\n",
              fallenRuns);
  EXPECT_EQ(fallenRuns, 0);
}

} // namespace
