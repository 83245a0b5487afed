// The giant kick and the lunge with swinging arms on a real kicker rig: the launch, the steps of
// a miss, a hit and an object touch, what they give back, and the arm flips of the lunge.
#include <cmath>

#include "tests/game/abilities/enemy_kicks/kicker_fixture.h"

namespace {

using hb::Vec2;
using kickertest::KickerWorld;

// Starts the giant kick and the lunge through begin() and follows them with its callback, which
// runs after the strike in each step and gets the step number, from 1. In one test the foot meets
// a standing victim; elsewhere contacts are fed in by hand from the callback, so one made in step
// n is first seen by the strike in step n + 1. The same kicker serves all rounds of a test, which
// is why the looping tests abort or finish a strike and then step the world before the next one.
class LegStrikes : public KickerWorld {};

void expectNear(Vec2 a, Vec2 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

TEST_F(LegStrikes, GiantKickLeapsAlongTheShrunkAimAndPutsItsBoxOnTheEnemySide) {
  const float f = giant->DataPunch->DashForce;
  struct Case {
    Vec2 aim;
  };
  for (Case c : {Case{{1, 0}}, Case{{-1, 0}}, Case{{0, 0}}, Case{{0.6f, 0.8f}}}) {
    SCOPED_TRACE(testing::Message() << "aim " << c.aim.x << "," << c.aim.y);
    Vec2 head, hip, torso;
    begin(*giant, c.aim, [&](int step) {
      if (step != 1) return;
      head = owner->tete->velocity();
      hip = owner->rb2->velocity();
      torso = owner->rb->velocity();
    });
    w.step(1);
    // The height ignores the aim: (0.6, 0.8) gives dirHit (0.545, 0.727) but a leap of (0.545 f,
    // 0.5 f), and a zero aim leaps straight up.
    const Vec2 leap{f * c.aim.x / 1.1f, f * 0.5f};
    expectNear(giant->dirHit, c.aim / 1.1f);
    expectNear(head, leap);
    expectNear(hip, leap);
    expectNear(torso, leap);
    EXPECT_EQ(giant->hitbox->layer(), EnemySideHitboxLayer);
    EXPECT_FALSE(legScriptsOn());
    EXPECT_EQ(limitedJoints(), 0);
    giant->StunInCombat();
    w.step(60);
  }
}

TEST_F(LegStrikes, AMissedGiantKickEndsAtAttackTimeAndGivesTheBodyBack) {
  const Punch& p = *giant->DataPunch;
  int boxOn = 0, boxOff = 0;
  begin(*giant, {1, 0}, [&](int step) {
    // Steps count from 1, so 0 means not seen yet and only the first change each way is kept.
    if (giant->hitbox->activeSelf() && !boxOn) boxOn = step;
    if (boxOn && !giant->hitbox->activeSelf() && !boxOff) boxOff = step;
  });
  EXPECT_EQ(runToEnd(*giant), p.AttackTime);
  EXPECT_EQ(boxOn, p.HitboxTime);
  EXPECT_EQ(boxOff, p.AttackTime);
  EXPECT_EQ(audio().playCount("whoosh"), 1u);
  EXPECT_EQ(audio().playCount("hit"), 0u);
  EXPECT_TRUE(legScriptsOn());
  // Every limit the kick freed is back on, hips and hands included.
  EXPECT_EQ(limitedJoints(), 6);
  EXPECT_FALSE(owner->Combat);
  EXPECT_TRUE(owner->controlBras && owner->controlBras2);
  EXPECT_EQ(giant->time, 0);
}

TEST_F(LegStrikes, AnEarlyContactSkipsTheWindUpAndLandsOneSilentlyShakelessHit) {
  const Punch& p = *giant->DataPunch;
  // MaxHp is the value that damage lowers, so it serves as the current life in these tests.
  const float hp = victim->Char->MaxHp;
  int hurtAt = 0;
  begin(*giant, {1, 0}, [&](int step) {
    if (step == p.HitboxTime) giant->contactEnnemy(victim->Char.get(), victim->rb2.get());
    if (!hurtAt && victim->Char->MaxHp < hp) hurtAt = step;
    if (step == p.HitboxTime + 1)
      expectNear(victim->rb2->velocity(), giant->dirHit * p.knockbackTouch);
  });
  const int end = runToEnd(*giant);
  EXPECT_EQ(hurtAt, p.HitboxTime + 1);
  // The counter jumps from the contact to the resolution. For example, HitboxTime 10 and
  // RecoveryTime 20 would land the hit in step 11 and end the kick in step 29.
  EXPECT_EQ(end, p.HitboxTime + 1 + p.RecoveryTime - 2);
  EXPECT_EQ(audio().playCount("whoosh"), 0u); // the wind-up step was jumped over
  EXPECT_EQ(audio().playCount("hit"), 1u);
  EXPECT_TRUE(victim->Char->stun);
  EXPECT_EQ(cam->object().position2().x, 0); // no shake
  EXPECT_EQ(limitedJoints(), 6);
  EXPECT_FALSE(owner->control); // a recovery end releases the body
}

TEST_F(LegStrikes, AnObjectTouchPushesItAtTwentyFiveAndEndsAtAttackTime) {
  hb::SceneObject& box = probeBody("crate", 0);
  auto* body = box.getComponent<hb::RigidBody>();
  for (hb::Component* strike :
       {static_cast<hb::Component*>(giant), static_cast<hb::Component*>(lunge)}) {
    auto* s = static_cast<LegStrike*>(strike);
    Vec2 pushed;
    const int attack = s->DataPunch->AttackTime;
    begin(*strike, {1, 0}, [&](int step) {
      // The touch is resolved in step 5 and ends the strike there, without a recovery phase.
      if (step == 4) s->contactObject(body);
      if (step == 4 + 1) pushed = body->velocity();
    });
    EXPECT_EQ(runToEnd(*strike), 5);
    expectNear(pushed, s->dirHit * 25);
    EXPECT_LT(5, attack);
    EXPECT_EQ(limitedJoints(), 6);
    // Both strikes push the same crate, so its speed must be gone before the second round.
    body->setVelocity({});
    w.step(40);
  }
}

TEST_F(LegStrikes, TheGiantKickStrikesAStandingVictimWithItsFoot) {
  // A real contact: the victim stands within the leap's reach.
  victim->object().setPosition(Vec2{2.2f, 0});
  w.step(20);
  const float hp = victim->Char->MaxHp;
  begin(*giant, {1, 0});
  const int end = runToEnd(*giant);
  EXPECT_LT(victim->Char->MaxHp, hp);
  EXPECT_GT(end, 0);
  EXPECT_EQ(audio().playCount("hit"), 1u);
}

TEST_F(LegStrikes, TheLungeAimsFlatAndFlipsItsUpperArmsEveryTenSteps) {
  struct Case {
    float x;
    float a; // aim angle
  };
  for (Case c : {Case{0.5f, 0}, Case{0, 180}, Case{-0.3f, 180}}) {
    SCOPED_TRACE(c.x);
    float push = 0;
    float arms[4] = {};
    // Counter values, each read one step later: 8 and 28 have an even tens digit and swing back,
    // 18 and 38 an odd one and reach forward.
    const int at[4] = {8, 18, 28, 38};
    begin(*lunge, {c.x, 0.4f}, [&](int step) {
      for (int i = 0; i < 4; ++i)
        if (step == at[i] + 1) arms[i] = owner->bras_1->rotation();
    });
    w.step(1);
    push = owner->rb->velocity().x;
    for (int i = 2; i <= 39; ++i) w.step(1);
    EXPECT_EQ(lunge->dirHit.y, 0);
    EXPECT_EQ(lunge->dirHit.x, c.a == 0 ? 1 : -1);
    EXPECT_EQ(push > 0, c.a == 0);
    for (int i = 0; i < 4; ++i) {
      // An upper arm at rotation r points along (sin r, -cos r): a + 90 reaches forward along
      // the aim, a - 90 back.
      const float r = arms[i] / 57.29578f;
      // Multiplying by dirHit.x makes forward positive on both sides: a 0 with r 90 gives 1 * 1,
      // and a 180 with r 270 gives -1 * -1. The 0.3 limits ask only for the right side, not the
      // full angle.
      const float forward = std::sin(r) * lunge->dirHit.x;
      if ((at[i] / 10) % 2 == 1)
        EXPECT_GT(forward, 0.3f) << "step " << at[i];
      else
        EXPECT_LT(forward, -0.3f) << "step " << at[i];
    }
    lunge->StunInCombat();
    EXPECT_EQ(limitedJoints(), 6);
    EXPECT_TRUE(legScriptsOn());
    EXPECT_FALSE(lunge->hitbox->activeSelf());
    w.step(60);
  }
}

TEST_F(LegStrikes, AStunAbortsEitherStrikeAndGivesEverythingBack) {
  for (hb::Component* strike :
       {static_cast<hb::Component*>(giant), static_cast<hb::Component*>(lunge)}) {
    auto* s = static_cast<LegStrike*>(strike);
    begin(*strike, {1, 0}, [&](int step) {
      if (step == 10) owner->Char->StunActivate(1);
    });
    // The stun is set after the strike has run in step 10, so the abort shows in step 11.
    EXPECT_EQ(runToEnd(*strike), 11);
    EXPECT_FALSE(s->hitbox->activeSelf());
    EXPECT_EQ(s->time, 0);
    EXPECT_FALSE(owner->Combat);
    EXPECT_FALSE(s->hitthings || s->hittobj || s->hitArme);
    w.step(150); // the stun runs out
    EXPECT_EQ(limitedJoints(), 6);
  }
}

} // namespace
