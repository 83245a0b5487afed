// The built-in kicks on a real rig: the legs-together kick's 45 steps (drive, legs held
// together, the body stilled at the end, every script given back), the flying kick's flight
// along the live aim, and the foot relay that turns a touch into the end-step hit.
#include <optional>

#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "tests/game/core/kicks/kicks_fixture.h"

namespace {

using hb::Vec2;
using kickstest::expectNear;
using kickstest::KickWorld;

class Kicks : public KickWorld {
protected:
  // scriptsOn and scriptsOff are not opposites: with some of the four scripts on and others off,
  // both return false. That is why the tests ask for the state they want instead of negating the
  // other one.
  bool scriptsOn() const {
    return owner->corpsScript1->enabled() && owner->corpsScript2->enabled() &&
           owner->jambe_1->enabled() && owner->jambe_2->enabled();
  }
  bool scriptsOff() const {
    return !owner->corpsScript1->enabled() && !owner->corpsScript2->enabled() &&
           !owner->jambe_1->enabled() && !owner->jambe_2->enabled();
  }
};

TEST_F(Kicks, LegsTogetherKickDrivesNineteenStepsThenStillsTheBodyAtFortyFive) {
  owner->control = true;
  owner->rb->setFreezeRotation(true); // the kick frees the torso at step 15
  // Both counters gather errors over the whole kick and are checked once after it, so a broken
  // step gives one message and not dozens.
  int apart = 0, scriptsWrong = 0;
  std::optional<bool> frozenAt14, frozenAt15;
  std::optional<Vec2> handAfter, handBefore;
  bool stilled = false;
  begin(*kick, {1, 0}, [&](int s) {
    // The enabled test leaves out the end step, in which the kick has already given the scripts
    // back.
    if (kick->enabled() && !scriptsOff()) ++scriptsWrong;
    if (s <= hit_pied::kDriveSteps) {
      if ((owner->Pied2->position() - owner->Pied1->position()).magnitude() > 1e-4f) ++apart;
      if ((owner->jambe_2R->position() - owner->jambe_1R->position()).magnitude() > 1e-4f) ++apart;
    }
    if (s == 14) frozenAt14 = owner->rb->freezeRotation();
    if (s == 15) frozenAt15 = owner->rb->freezeRotation();
    // The first step that finds the kick off is its end step, and the probe runs after the strike,
    // so the velocities read here are the ones the strike has just written.
    if (!kick->enabled() && !stilled) {
      stilled = true;
      for (auto* b : {&owner->Pied1, &owner->Pied2, &owner->tete, &owner->rb, &owner->jambe_1R,
                      &owner->jambe_2R})
        expectNear((*b)->velocity(), {0, 0});
    }
  });
  // runToEnd gives -1 when the strike is still on after 80 steps, so a kick that does not stop
  // fails here too.
  EXPECT_EQ(runToEnd(*kick), hit_pied::kEndStep);
  EXPECT_EQ(apart, 0) << "the legs are held together during the drive";
  EXPECT_EQ(scriptsWrong, 0) << "balance and leg scripts are off during the kick";
  // Without this check the velocity tests inside the probe could be skipped without a failure.
  EXPECT_TRUE(stilled);
  // Comparing optionals also covers a step that was not reached: an empty value equals neither
  // true nor false.
  EXPECT_EQ(frozenAt14, std::optional<bool>(true));
  EXPECT_EQ(frozenAt15, std::optional<bool>(false));
  EXPECT_TRUE(scriptsOn());
  EXPECT_FALSE(owner->Combat);
  EXPECT_TRUE(owner->controlBras);
  EXPECT_FALSE(owner->control) << "taken at set-up, not given back";
  EXPECT_EQ(kick->time, 0);
}

TEST_F(Kicks, FlyingKickFollowsTheLiveAimFromStepFifteenToForty) {
  int wrong = 0;
  std::optional<Vec2> headAt10;
  begin(*flying, {1, 0}, [&](int s) {
    if (s == 10) headAt10 = owner->tete->velocity();
    if (s >= hit_pied1::kFlightStep) {
      const Vec2 d = owner->direction;
      if ((owner->tete->velocity() - d * 20).magnitude() > 1e-3f) ++wrong;
      if ((owner->rb->velocity() - d * 10).magnitude() > 1e-3f) ++wrong;
    }
    // The turn comes after the checks, so step 25 is still measured against (1, 0) and step 26 is
    // the first one against the new aim. That aim has length 1: the head must then fly at (12, 16)
    // and the torso at (6, 8).
    if (s == 25) owner->direction = {0.6f, 0.8f}; // the joystick turns mid-flight
  });
  EXPECT_EQ(runToEnd(*flying), hit_pied1::kEndStep);
  EXPECT_EQ(wrong, 0);
  ASSERT_TRUE(headAt10);
  EXPECT_LT(headAt10->magnitude(), 10) << "nothing is flown before step 15";
  EXPECT_TRUE(scriptsOn()) << "the flying kick switches no script off";
  EXPECT_FALSE(owner->Combat);
  EXPECT_TRUE(owner->controlBras);
}

// The victim's torso is put onto the owner's right foot during the world step of step `at`.
struct TouchCase {
  bool legsTogether; // hit_pied, else hit_pied1
  // Counted by the probe, in which step 1 is the set-up step.
  int at;
  int endsAt;
  // Whether the touch counts; if not, the kick runs its full length and the victim is not stunned.
  bool hit;
};

TEST_F(Kicks, AFootTouchOnTheOtherSideJumpsToTheEndAndStunsWithoutDamage) {
  // The rows sit on both edges of the window. A touch at step 3 is too early for either kick, and
  // one at step 4 ends it at step 5. At the far end 43 still counts for hit_pied and 38 for
  // hit_pied1, while a touch one step later leaves the normal end at 45 or 40.
  const TouchCase cases[] = {
      {true, 3, 45, false},  {true, 4, 5, true},     {true, 19, 20, true}, {true, 43, 44, true},
      {true, 44, 45, false}, {false, 3, 40, false},  {false, 4, 5, true},  {false, 20, 21, true},
      {false, 38, 39, true}, {false, 39, 40, false},
  };
  for (const TouchCase& c : cases) {
    BodyStrike& s = c.legsTogether ? static_cast<BodyStrike&>(*kick) : *flying;
    SCOPED_TRACE(testing::Message()
                 << (c.legsTogether ? "hit_pied" : "hit_pied1") << " touched at step " << c.at);
    const float hp = victim->Char->MaxHp;
    std::optional<Vec2> centre, touched, recoil, aim;
    hb::RigidBody* knocked = nullptr;
    begin(s, {1, 0}, [&](int k) {
      if (k == c.at) victimTorsoAt(owner->Pied1->position());
      // An empty recoil marks the first step with the strike off. The velocities have to be read
      // here, because the move below sets all of the victim's velocities to zero.
      if (!s.enabled() && !recoil) {
        recoil = owner->rb->velocity();
        aim = owner->direction;
        centre = victim->rb->velocity();
        knocked = s.knockBody.get();
        if (knocked) touched = knocked->velocity();
      }
      if (k == c.at + 1) victimTorsoAt({30, 3}); // out of the way, no second touch
    });
    EXPECT_EQ(runToEnd(s), c.endsAt);
    EXPECT_EQ(victim->Char->stun, c.hit);
    EXPECT_FLOAT_EQ(victim->Char->MaxHp, hp) << "kicks deal no damage";
    if (c.hit) {
      ASSERT_NE(knocked, nullptr);
      EXPECT_TRUE(knocked->object().isDescendantOf(victim->object()));
      // Both aims are (1, 0) in these cases, so the owner's torso recoils at (50, 0) - (100, 0) =
      // (-50, 0).
      expectNear(*recoil, *aim * 50 - Vec2{100, 0}); // 50 x live aim - 100 x set-up aim
      expectNear(*touched, {50, 0});
      // The touched body ends at 50 along the aim. If that is a limb, the torso gets 100 of its
      // own; if it is the torso itself, the 50 is what remains.
      expectNear(*centre, knocked == victim->rb.get() ? Vec2{50, 0} : Vec2{100, 0});
    }
    // The next row needs a victim that is no longer stunned and two rigs at rest, so the stun is
    // run out here.
    resetCase();
  }
}

TEST_F(Kicks, ABodyOfTheOwnSideIsNotKicked) {
  PlayerDirection& ally = fighter("ally", {-30, 0});
  begin(*kick, {1, 0}, [&](int k) {
    if (k == 10) {
      // Moving the root carries the whole rig, so the distance from root to torso is taken off to
      // land the torso, not the root, on the foot.
      const Vec2 off = ally.rb->position() - ally.object().position2();
      ally.object().setPosition(owner->Pied1->position() - off);
    }
  });
  // A touch that counted at step 10 would have ended the kick at step 11.
  EXPECT_EQ(runToEnd(*kick), hit_pied::kEndStep);
  EXPECT_FALSE(kick->hitthings);
  EXPECT_FALSE(ally.Char->stun);
}

} // namespace
