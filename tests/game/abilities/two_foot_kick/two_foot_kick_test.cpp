// The two-footed flying kick on a real flyer rig: the run angle and the feet joining, the run-up
// bonus, the feet on the hit layer until the delayed stop, a miss, hits at one and two lengths,
// real contacts of the feet, the self-stun of a kicker without abilities and a contact while
// idle.
#include <cmath>

#include "content/enemies/flyer.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/hit_one.h"
#include "game/abilities/enemy/run_angle.h"
#include "game/core/body/equilibre.h"
#include "tests/game/core/attack/attack_fixture.h"

namespace {

using hb::Vec2;

// Drives one kick at a time on a flyer. The constructor places the owner and a victim 30 units
// away, out of reach, so a hit in these tests comes from a contact reported by hand unless a test
// adds a nearer target. begin() arms a use and its per-step callback, the probe counts the steps
// and calls it, and runToEnd() steps until the kick switches itself off.
class FlyingKick : public attacktest::AttackWorld {
protected:
  FlyingKick() {
    owner = &still(w.fighter("flyer", {0, 0}));
    victim = &still(w.fighter("ally", {30, 0}));
    kick = owner->object().getComponent<Hit_one>();
    w.step(10); // settle on the floor
    // The probe has to run after the kick within a step: callbacks read what the set-up wrote in
    // step 1 and see damage in the very step the kick ends. For the same reason a contact reported
    // from a callback is resolved one step later.
    w.probe([this] {
      ++n;
      if (each) each(n);
    });
  }

  // Cancels the controller's scheduled calls as well as disabling it, so that only the test starts
  // an ability. A fighter without that controller is returned unchanged.
  static PlayerDirection& still(PlayerDirection& f) {
    if (auto* m = f.object().getComponent<ennemyManag>()) {
      m->cancelInvoke();
      m->setEnabled(false);
    }
    return f;
  }

  // Only arms the use; nothing is stepped here, so a test can still change velocities before step
  // 1. The callback stays installed until the next begin(), so locals it captures by reference
  // must outlive every step taken until then.
  void begin(Vec2 aim, std::function<void(int)> fn = {}) {
    owner->direction = aim;
    n = 0;
    each = std::move(fn);
    kick->setEnabled(true);
  }
  // Returns the steps counted since begin(), including those a test took itself before calling
  // this, or -1 if the kick is still on after limit further steps.
  int runToEnd(int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      w.step(1);
      if (!kick->enabled()) return n;
    }
    return -1;
  }
  void contactCase(float test4, int contactAt, int endAt);
  int footLayer(int i) const { return (i == 1 ? owner->Pied1 : owner->Pied2)->object().layer(); }
  hb::Color footColour() const {
    return owner->Pied1->object().getComponent<hb::SpriteView>()->color;
  }

  PlayerDirection* owner = nullptr;
  PlayerDirection* victim = nullptr;
  Hit_one* kick = nullptr;
  int n = 0;
  std::function<void(int)> each;
};

TEST(RunAngle, MeasuresTheUnsignedAngleAndGuardsNearZeroVectors) {
  struct Case {
    Vec2 v, aim;
    float deg;
  };
  // Straight up and straight down both give 90, so the sign is dropped. The tiny opposed pair
  // would measure 180 without the guard, and a zero aim also gives 0.
  for (Case c : {Case{{3, 0}, {1, 0}, 0}, Case{{0, 2}, {1, 0}, 90}, Case{{0, -2}, {1, 0}, 90},
                 Case{{-5, 0}, {1, 0}, 180}, Case{{1, 1}, {1, 0}, 45}, Case{{0, 0}, {1, 0}, 0},
                 Case{{1e-9f, 0}, {-1e-9f, 0}, 0}, Case{{4, 0}, {0, 0}, 0}}) {
    SCOPED_TRACE(testing::Message()
                 << c.v.x << "," << c.v.y << " vs " << c.aim.x << "," << c.aim.y);
    EXPECT_NEAR(runup::runAngle(c.v, c.aim), c.deg, 1e-3f);
  }
}

TEST_F(FlyingKick, JoiningMovesTheTrailingFootOnARunAndTheLeadingOneOtherwise) {
  struct Case {
    float x1, x2, angle;
    int mover; // 1 or 2
  };
  // At 30 degrees with the feet at 0 and 1, the foot with the smaller x moves. At 90 degrees, or
  // with a gap of only 0.5 even at 10 degrees, the one with the larger x moves instead. Equal x
  // picks foot 1 at either angle.
  for (Case c : {Case{0, 1, 30, 1}, Case{1, 0, 30, 2}, Case{0, 1, 90, 2}, Case{1, 0, 120, 1},
                 Case{0, 0.5f, 10, 2}, Case{0.5f, 0, 10, 1}, Case{0.3f, 0.3f, 10, 1},
                 Case{0.3f, 0.3f, 170, 1}}) {
    SCOPED_TRACE(testing::Message() << c.x1 << " " << c.x2 << " " << c.angle);
    hb::RigidBody& a = *owner->Pied1;
    hb::RigidBody& b = *owner->Pied2;
    // The feet differ in x, y and rotation, so a join that copies only part of the pose is caught.
    a.setPosition({c.x1, 0.1f});
    a.setRotation(10);
    b.setPosition({c.x2, 0.2f});
    b.setRotation(-20);
    hb::RigidBody& moved = runup::joinFeet(a, b, c.angle);
    EXPECT_EQ(&moved, c.mover == 1 ? &a : &b);
    hb::RigidBody& stayed = c.mover == 1 ? b : a;
    EXPECT_NEAR(moved.position().x, stayed.position().x, 1e-4f);
    EXPECT_NEAR(moved.position().y, stayed.position().y, 1e-4f);
    EXPECT_NEAR(moved.rotation(), stayed.rotation(), 1e-3f);
    EXPECT_NEAR(stayed.position().x, c.mover == 1 ? c.x2 : c.x1, 1e-4f);
  }
}

TEST_F(FlyingKick, TheTemplateListsTheKickAndItsFeetReportToIt) {
  auto* ai = owner->object().getComponent<ennemyManag>();
  ASSERT_NE(ai, nullptr);
  ASSERT_FALSE(ai->abilities.empty());
  EXPECT_EQ(ai->abilities.back().get(), kick);
  EXPECT_EQ(ai->abilities.size(), ai->rangeAbilities.size());
  for (auto* f : {owner->Pied1.get(), owner->Pied2.get()})
    EXPECT_EQ(f->object().getComponent<HitBoxDefault>()->Ability.get(), kick);
  EXPECT_FALSE(kick->enabled());
  EXPECT_EQ(kick->partTrail.size(), 2u);
  for (auto& t : kick->partTrail) {
    EXPECT_TRUE(t->object().activeSelf()); // started when the kick woke
    EXPECT_NEAR(t->startColor.a, 0.3f, 1e-6f);
  }
}

TEST_F(FlyingKick, ARunUpAlongTheAimAddsTheHipSpeedToTheForce) {
  struct Case {
    Vec2 aim, torso, hip;
    float bonus;
  };
  // Only the first case earns a bonus. The same hip speed with the torso at 30 instead of 45 gives
  // none, nor does a run against the aim or at right angles to it.
  for (Case c : {Case{{1, 0}, {45, 0}, {30, 0}, 9}, Case{{-1, 0}, {45, 0}, {30, 0}, 0},
                 Case{{1, 0}, {30, 0}, {30, 0}, 0}, Case{{0, 1}, {45, 0}, {30, 0}, 0}}) {
    SCOPED_TRACE(testing::Message() << c.aim.x << "," << c.aim.y << " torso " << c.torso.x);
    float bonus = -1;
    Vec2 head;
    begin(c.aim, [&](int step) {
      if (step == 1) bonus = kick->dashPowerAdd;
      if (step == kick->DataPunch->PrepTime) head = owner->tete->velocity();
    });
    // Set after begin() but before the first step, in time for the set-up, which works out the
    // bonus in step 1.
    owner->rb->setVelocity(c.torso);
    owner->rb2->setVelocity(c.hip);
    w.step(kick->DataPunch->PrepTime);
    EXPECT_NEAR(bonus, c.bonus, 0.5f);
    const float f = kick->DataPunch->DashForce + kick->dashPowerAdd;
    EXPECT_NEAR(head.x, f * kick->dirHit.x, 1e-3f);
    EXPECT_NEAR(head.y, f * kick->dirHit.y, 1e-3f);
    // Cuts the kick short once the launch is measured, then leaves 80 steps before the next case
    // sets its own speeds.
    kick->StunInCombat();
    w.step(80);
  }
}

TEST_F(FlyingKick, AMissEndsAtItsLengthAndTheFeetStayOnTheHitLayerUntilStop) {
  const Punch& p = *kick->DataPunch;
  bool downDuring = true;
  begin({1, 0}, [&](int) {
    if (kick->enabled()) downDuring = downDuring && !owner->corpsScript1->enabled();
  });
  w.step(1);
  EXPECT_EQ(footLayer(1), EnemySideHitboxLayer);
  EXPECT_EQ(footLayer(2), EnemySideHitboxLayer);
  EXPECT_EQ(footColour().r, 0);
  EXPECT_TRUE(owner->Dash && owner->Combat);
  EXPECT_FALSE(owner->control);
  const int end = runToEnd();
  EXPECT_EQ(end, p.AttackTime);
  EXPECT_TRUE(downDuring);
  EXPECT_FALSE(owner->Dash || owner->Combat || owner->control);
  EXPECT_TRUE(owner->corpsScript1->enabled() && owner->corpsScript2->enabled());
  EXPECT_EQ(kick->time, 0);
  // Still striking: the stop comes test4 x AttackTime / 15 s after the set-up.
  EXPECT_EQ(footLayer(1), EnemySideHitboxLayer);
  // Seconds become steps at 50 a second. With test4 at 1 and an AttackTime of 30, the stop comes
  // after 2 s, at step 100, long after the kick ended at step 30.
  const int stopStep = int(std::ceil(kick->test4 * p.AttackTime / 15 * 50));
  // Brings the count to two steps before the stop; the four steps below then end two steps after
  // it, which leaves room for rounding in the delay.
  w.step(stopStep - end - 2);
  EXPECT_EQ(footLayer(2), EnemySideHitboxLayer);
  w.step(4);
  EXPECT_EQ(footLayer(1), EnemySideLayer);
  EXPECT_EQ(footLayer(2), EnemySideLayer);
  EXPECT_EQ(footColour().r, 1);
  EXPECT_EQ(footColour().g, 0);
}

// A contact reported at contactAt with the given length; the kick must end and resolve the
// hit at endAt.
void FlyingKick::contactCase(float test4, int contactAt, int endAt) {
  // Zero in hurtAt means not hurt yet, which works because steps count from 1. Both velocities are
  // taken in the step where the damage first shows, before later steps can change them.
  const Punch& p = *kick->DataPunch;
  kick->test4 = test4;
  const float hp = victim->Char->MaxHp;
  Vec2 torso, touched;
  int hurtAt = 0;
  begin({1, 0}, [&](int step) {
    if (step == contactAt) kick->contactEnnemy(victim->Char.get(), victim->rb2.get());
    if (!hurtAt && victim->Char->MaxHp < hp) {
      hurtAt = step;
      torso = owner->rb->velocity();
      touched = victim->rb2->velocity();
    }
  });
  EXPECT_EQ(runToEnd(), endAt);
  EXPECT_EQ(hurtAt, endAt);
  EXPECT_NEAR(hp - victim->Char->MaxHp, p.Damage, 1e-3f);
  // Rebound r = (0.5 dx, |dx| - dy (1.5 - |dx|)) x autoKnockback with the aim (1, 0).
  EXPECT_NEAR(torso.x, 0.5f * kick->autoKnockback, 1e-3f);
  // With dx 1 and dy 0 the second term is 1 - 0 x 0.5 = 1, so the torso rises at the full
  // autoKnockback and moves along the aim at half of it.
  EXPECT_NEAR(torso.y, kick->autoKnockback, 1e-3f);
  EXPECT_NEAR(touched.x, p.knockbackTouch, 1e-3f);
  EXPECT_EQ(cam->checkTime, Hit_one::kShakeSteps);
  EXPECT_EQ(cam->powerCheck, Hit_one::kShakePower);
  // A hit gives the feet back to the body layer by the ending step, whereas a miss leaves them
  // striking until the delayed stop.
  EXPECT_EQ(footLayer(1), EnemySideLayer);
  EXPECT_EQ(footLayer(2), EnemySideLayer);
  EXPECT_TRUE(victim->Char->stun);
}

TEST_F(FlyingKick, AtOneLengthAContactEndsTheKickOnTheNextStep) {
  contactCase(1, kick->DataPunch->PrepTime + 2, kick->DataPunch->PrepTime + 3);
}

// The contact comes before the launch, yet the counter still jumps to AttackTime - 1, so step 3 is
// the end.
TEST_F(FlyingKick, AContactInTheWindUpJumpsToTheEnd) { contactCase(1, 2, 3); }

TEST_F(FlyingKick, AtTwoLengthsTheKickRunsOnAfterTheContact) {
  // The contact moves the counter to AttackTime - 1; the end comes at 2 x AttackTime.
  const int at = kick->DataPunch->PrepTime + 2;
  // With an AttackTime of 30 the counter goes from 29 to 60, which takes 31 steps after the
  // contact.
  contactCase(2, at, at + kick->DataPunch->AttackTime + 1);
}

TEST_F(FlyingKick, TheFeetThemselvesStrikeAVictimInFront) {
  PlayerDirection& target = still(w.fighter("ally", {2.2f, 0}));
  w.step(10);
  const float hp = target.Char->MaxHp;
  begin({1, 0});
  const int end = runToEnd();
  // Rules out the -1 of a kick that did not end, which would pass the upper bound below.
  EXPECT_GT(end, 0);
  EXPECT_LT(end, kick->DataPunch->AttackTime); // jumped to its end by the contact
  EXPECT_LT(target.Char->MaxHp, hp);
}

TEST_F(FlyingKick, AKickerWithoutAbilitiesStunsItselfAfterEveryKick) {
  owner->numAbilities = 0;
  for (bool hit : {false, true}) {
    SCOPED_TRACE(hit ? "hit" : "miss");
    float head = -1;
    begin({1, 0}, [&](int step) {
      if (hit && step == 3) kick->contactEnnemy(victim->Char.get(), victim->rb2.get());
      // The negative start value makes this keep only the first step in which the kick is off,
      // before the stunned body can pick up speed again.
      if (!kick->enabled() && head < 0) head = owner->tete->velocity().magnitude();
    });
    runToEnd();
    EXPECT_TRUE(owner->Char->stun);
    EXPECT_NEAR(head, 0, 1e-4f); // stopped in the end step
    // Keeps the second kick from starting inside the stun left by the first.
    w.step(200);
  }
}

TEST_F(FlyingKick, AContactWhileIdleIsIgnoredAndTheNextUseRunsItsSetUp) {
  begin({1, 0});
  runToEnd();
  // Confirms the situation under test: the kick is over but its feet can still report a touch.
  ASSERT_EQ(footLayer(1), EnemySideHitboxLayer);
  // The feet are still on the hit layer until the delayed stop: a late report changes nothing.
  kick->contactEnnemy(victim->Char.get(), victim->rb2.get());
  EXPECT_EQ(kick->time, 0);
  EXPECT_FALSE(kick->hitthings);
  const float hp = victim->Char->MaxHp;
  begin({-1, 0}); // a new aim, taken by the set-up
  // Had the late report moved the counter, this use would skip its set-up and end at once; the
  // reversed aim in dirHit shows that the set-up ran.
  EXPECT_GT(runToEnd(), 1);
  EXPECT_EQ(victim->Char->MaxHp, hp);
  EXPECT_NEAR(kick->dirHit.x, -1, 1e-4f);
}

TEST_F(FlyingKick, AStunAbortsAndGivesTheBodyBack) {
  begin({1, 0}, [&](int step) {
    if (step == 5) owner->Char->StunActivate(2);
  });
  EXPECT_LE(runToEnd(), 7);
  EXPECT_EQ(kick->time, 0);
  EXPECT_FALSE(owner->Dash || owner->Combat || owner->control);
  EXPECT_TRUE(owner->corpsScript1->enabled() && owner->corpsScript2->enabled());
  // An abort gives the layer back and turns the trails off without waiting for the delayed stop.
  EXPECT_EQ(footLayer(1), EnemySideLayer);
  for (auto& t : kick->partTrail) EXPECT_FALSE(t->object().activeSelf());
}

} // namespace

namespace {

// On a player's body the feet strike from the player's hit layer and return to its body layer.
TEST_F(FlyingKick, APlayerOwnerUsesThePlayerSideLayers) {
  PlayerDirection& player = still(w.fighter("player", {-20, 0}));
  Hit_one& own = content::addFlyingKick(player.object(), player);
  w.step(5);
  ASSERT_TRUE(player.joueur);
  player.direction = {1, 0};
  own.setEnabled(true);
  w.step(1);
  EXPECT_EQ(player.Pied1->object().layer(), PlayerSideHitboxLayer);
  EXPECT_EQ(player.Pied2->object().layer(), PlayerSideHitboxLayer);
  // No step follows this call, so the layers must be restored within it.
  own.StunInCombat();
  EXPECT_EQ(player.Pied1->object().layer(), PlayerSideLayer);
  EXPECT_EQ(player.Pied2->object().layer(), PlayerSideLayer);
}

TEST_F(FlyingKick, ALyingKickerStandsUpAtTheSetUp) {
  // Only the flag is forced, the body itself is not laid down, so this covers the set-up's
  // handling of the state and not a physical rise.
  owner->state = 1;
  begin({1, 0});
  w.step(1);
  EXPECT_EQ(owner->state, 0);
  EXPECT_TRUE(owner->ChangeState);
}

} // namespace
