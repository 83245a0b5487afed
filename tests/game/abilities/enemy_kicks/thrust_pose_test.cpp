// The drawn-back thrust and the held pose on a real kicker rig, and the kicker kind itself.
#include "content/enemies/kicker.h"
#include "tests/game/abilities/enemy_kicks/kicker_fixture.h"

namespace {

using hb::Vec2;
using kickertest::KickerWorld;

// Runs the thrust and the pose on a kicker whose controller is stopped, and then the kicker kind
// itself. The thrust and pose tests act from the callback given to begin(), so a contact or stun
// made in step n takes effect in step n + 1. A use must give back the leg scripts and joint limits
// it took whichever way it ends: a full run, a hit with recovery, or a stun. The last tests build
// a kicker without that fixture and check its move list and a fight against a player.
class Thrust : public KickerWorld {
protected:
  // True only when every joint in des is limited, so its negation means at least one is free, not
  // that all are.
  bool desLimited() const {
    for (const auto& j : thrust->des)
      if (!j->useLimits()) return false;
    return true;
  }
};

TEST_F(Thrust, AMissEndsAtAttackTimeWithBothLegScriptsAndTheLimitsBack) {
  const Punch& p = *thrust->DataPunch;
  bool leg1Off = false, leg2On = true, desFree = false;
  Vec2 foot;
  begin(*thrust, {1, 0}, [&](int step) {
    if (step == 2) {
      // Only the first leg's script goes off during a thrust, so the two are read separately
      // instead of through legScriptsOn().
      leg1Off = !owner->jambe_1->enabled();
      leg2On = owner->jambe_2->enabled();
      desFree = !desLimited();
    }
    if (step == p.PrepTime + 1) foot = owner->Pied1->velocity();
  });
  EXPECT_EQ(runToEnd(*thrust), p.AttackTime);
  EXPECT_TRUE(leg1Off);
  EXPECT_TRUE(leg2On);
  EXPECT_TRUE(desFree);
  EXPECT_NEAR(foot.x, p.ReculForce, 1e-3f); // driven along the aim
  EXPECT_TRUE(legScriptsOn());
  EXPECT_TRUE(desLimited());
  EXPECT_TRUE(owner->mainH_1->useLimits());
  EXPECT_FALSE(owner->Combat);
}

TEST_F(Thrust, ContactsCountOnlyDuringAUseBeforeItsResolution) {
  const Punch& p = *thrust->DataPunch;
  UnitLife* life = victim->Char.get();
  // While idle: ignored, so the next use still runs its set-up.
  thrust->contactEnnemy(life, victim->rb.get());
  EXPECT_EQ(thrust->time, 0);
  EXPECT_FALSE(thrust->hitthings);
  thrust->contactObject(victim->rb.get());
  EXPECT_FALSE(thrust->hittobj);

  const float hp = life->MaxHp;
  int hits = 0;
  float last = hp;
  begin(*thrust, {1, 0}, [&](int step) {
    // This contact lands in step 4, and the recovery runs from there to step 4 + RecoveryTime - 2.
    // A later contact that restarted it would move the end.
    if (step == 3) thrust->contactEnnemy(life, victim->rb2.get());
    // During recovery the always-on box keeps touching: nothing more lands.
    if (step > 4 && step < 10) thrust->contactEnnemy(life, victim->rb2.get());
    // Counts drops in life rather than their total, so a second hit of any size would show.
    if (life->MaxHp < last) ++hits, last = life->MaxHp;
  });
  const int end = runToEnd(*thrust);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(end, 4 + p.RecoveryTime - 2);
  EXPECT_LT(life->MaxHp, hp);
  // The recovery end gives the first leg script back as well.
  EXPECT_TRUE(legScriptsOn());
  EXPECT_TRUE(desLimited());
  EXPECT_TRUE(owner->mainH_1->useLimits());
}

TEST_F(Thrust, AStunAbortsAndGivesTheLegBack) {
  begin(*thrust, {-1, 0}, [&](int step) {
    if (step == 5) owner->Char->StunActivate(1);
  });
  EXPECT_EQ(runToEnd(*thrust), 6);
  EXPECT_EQ(thrust->time, 0);
  EXPECT_FALSE(thrust->hitthings);
  EXPECT_TRUE(desLimited());
  EXPECT_FALSE(owner->Combat);
  w.step(150);
  EXPECT_TRUE(legScriptsOn());
}

TEST_F(Thrust, TheBoxOnTheFirstFootKicksAStandingVictim) {
  victim->object().setPosition(Vec2{1.2f, 0});
  w.step(20);
  const float hp = victim->Char->MaxHp;
  begin(*thrust, {1, 0});
  EXPECT_GT(runToEnd(*thrust), 0);
  EXPECT_LT(victim->Char->MaxHp, hp);
}

class Pose : public KickerWorld {};

TEST_F(Pose, ThreeCyclesOf118StepsThenTheBodyIsBack) {
  bool flicked = false;
  float handEarly = 0, handLate = 0;
  begin(*pose, {1, 0}, [&](int step) {
    if (step == 2) {
      EXPECT_FALSE(owner->control);
    }
    if (step == 19) handEarly = owner->main_1->rotation();
    if (step == 25) handLate = owner->main_1->rotation(), flicked = true;
  });
  EXPECT_EQ(runToEnd(*pose), 118);
  EXPECT_TRUE(flicked);
  // Wrapping the difference keeps it right if the angle crosses the 180 border between the
  // samples. The hand need only cover 20 of the 50 degrees from 90 to 140 by step 25.
  EXPECT_GT(hb::wrapAngle(handLate - handEarly), 20); // 90 -> 140 facing right
  // Both a full use and an abort leave this at 2, and a use started from there runs the full 118
  // steps.
  EXPECT_EQ(pose->numTime, 2);
  EXPECT_EQ(pose->time, 0);
  EXPECT_TRUE(owner->control);
  EXPECT_FALSE(owner->Combat);
  EXPECT_FALSE(owner->rb->freezeRotation());
  EXPECT_TRUE(legScriptsOn());
  EXPECT_EQ(limitedJoints(), 6);
  EXPECT_TRUE(owner->controlBras && owner->controlBras2);
  EXPECT_EQ(pose->dir, 1);
  // Nothing it touches is struck.
  pose->contactEnnemy(victim->Char.get(), victim->rb.get());
  EXPECT_FALSE(pose->enabled());
}

TEST_F(Pose, AStunInTheSecondCycleEndsItAndTheNextUseRunsThreeCycles) {
  begin(*pose, {-1, 0}, [&](int step) {
    if (step == 50) owner->Char->StunActivate(1);
  });
  EXPECT_EQ(runToEnd(*pose), 51);
  EXPECT_EQ(pose->numTime, 2);
  EXPECT_EQ(pose->dir, -1);
  EXPECT_EQ(limitedJoints(), 6);
  w.step(150);
  // A kicker still stunned would drop out early and the step count below would mean nothing.
  ASSERT_FALSE(owner->Char->stun);
  begin(*pose, {1, 0});
  EXPECT_EQ(runToEnd(*pose), 118);
}

// Derives from the plain attack world because KickerWorld stops the controllers, and the fight
// below needs one that acts.
class KickerKind : public attacktest::AttackWorld {};

TEST_F(KickerKind, ListsItsFourMovesAtRestWithTheirBoxesOnTheEnemySide) {
  PlayerDirection& k = w.fighter("kicker", {0, 0});
  auto* ai = k.object().getComponent<ennemyManag>();
  ASSERT_NE(ai, nullptr);
  const auto slots = content::kickerAbilities();
  ASSERT_EQ(ai->abilities.size(), slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    EXPECT_FALSE(ai->abilities[i]->enabled()) << slots[i].type;
    EXPECT_EQ(ai->rangeAbilities[i], slots[i].range);
  }
  auto* giant = k.object().getComponent<KickGeant>();
  auto* lunge = k.object().getComponent<multipleKick>();
  ASSERT_TRUE(giant && lunge && k.object().getComponent<MultiplePied>());
  EXPECT_FALSE(giant->hitbox->activeSelf());
  EXPECT_EQ(lunge->hitbox->layer(), EnemySideHitboxLayer);
  EXPECT_TRUE(giant->piedH_1 && giant->piedH_2 && giant->jambeH_1 && giant->jambeH_2);
}

TEST_F(KickerKind, LeftToItsControllerItKicksThePlayerAndStaysWhole) {
  PlayerDirection& player = w.fighter("player", {0, 0});
  PlayerDirection& k = w.fighter("kicker", {4, 0});
  const float hp = player.Char->MaxHp;
  auto* ai = k.object().getComponent<ennemyManag>();
  std::vector<int> starts(ai->abilities.size(), 0);
  std::vector<bool> was(ai->abilities.size(), false);
  w.probe([&] {
    for (size_t i = 0; i < ai->abilities.size(); ++i) {
      const bool on = ai->abilities[i]->enabled();
      // Counts the step in which a move turns on, not the steps it stays on.
      if (on && !was[i]) ++starts[i];
      was[i] = on;
    }
  });
  w.step(50 * 40);
  int total = 0;
  for (int s : starts) total += s;
  EXPECT_GT(total, 3);
  EXPECT_LT(player.Char->MaxHp, hp);
  for (auto* b : k.object().getComponentsInChildren<hb::RigidBody>()) {
    EXPECT_TRUE(std::isfinite(b->position().x) && std::isfinite(b->position().y));
    // Every body part must stay within 3 units of the torso sideways, so a rig torn apart during
    // the fight fails.
    EXPECT_LT(std::abs(b->position().x - k.rb->position().x), 3.0f);
  }
}

} // namespace
