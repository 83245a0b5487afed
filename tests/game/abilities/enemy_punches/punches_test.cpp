// The puncher's three strikes on real rigs: the swelling punch (hand growth, its cap and the
// resting size kept across uses and aborts, the hit), the tired launch (every contact resolved
// in the next step, the arm and joint flags it gives back) and the elbow drop (target side,
// straight-down knock-back, ground contact), and the kind itself striking a player.
#include <cmath>

#include <gtest/gtest.h>

#include "content/attack/attack_content.h"
#include "content/enemies/puncher.h"
#include "engine/core/scene_object.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/abilities/enemy/elbow.h"
#include "game/abilities/enemy/hit_two.h"
#include "game/abilities/enemy/tired_hit.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fight_scene.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

// Tests the swelling punch, the tired launch and the elbow drop by aiming a puncher, enabling one
// strike and stepping the world. Probes run after the strike in each step, so a contact they
// report in step n is resolved in step n + 1. Where exact timing counts, the victims stand out of
// reach and contacts are fed in by hand; two tests let the real hit boxes do the work. The strikes
// borrow arms, joints or balance scripts, and the punch also scales the hand, so the tests check
// that all this is given back.
class Punches : public hbtest::FightTest {
protected:
  Punches() : FightTest(11) {}

  // A puncher whose controller is stopped: only the test aims and starts its strikes.
  PlayerDirection& puncher(Vec2 at, bool stopped = true) {
    hb::SceneObject* o = w.engine.instantiate("fighter_puncher", at);
    EXPECT_NE(o, nullptr);
    auto* pd = o->getComponent<PlayerDirection>();
    // The kind test and the last fight pass false and keep the controller, the first to look at
    // its lists, the second to let it act.
    if (stopped)
      if (auto* ai = o->getComponent<ennemyManag>()) {
        ai->cancelInvoke();
        ai->setEnabled(false);
      }
    return *pd;
  }
  PlayerDirection& victim(Vec2 at) {
    PlayerDirection& v = w.fighter("player", at);
    // The controller is optional here; if the rig has one it is stopped, so that the victim starts
    // no moves of its own.
    if (auto* ai = v.object().getComponent<ennemyManag>()) ai->setEnabled(false);
    return v;
  }
  // Starts a use and steps until it switches itself off; the step it ended in (-1: never).
  template <class A> int run(A& a, Vec2 aim, int limit = 200) {
    a.playMove->direction = aim;
    a.setEnabled(true);
    for (int i = 1; i <= limit; ++i) {
      w.step(1);
      if (!a.enabled()) return i;
    }
    return -1;
  }
};

TEST_F(Punches, KindListsItsThreeStrikesWithTheirRecordsAndHitBoxes) {
  PlayerDirection& p = puncher({0, 0}, false);
  auto* ai = p.object().getComponent<ennemyManag>();
  ASSERT_NE(ai, nullptr);
  ASSERT_EQ(ai->abilities.size(), 3u);
  auto* punch = p.object().getComponent<Hit_Two>();
  auto* tired = p.object().getComponent<TIredHit>();
  auto* drop = p.object().getComponent<elbow>();
  ASSERT_TRUE(punch && tired && drop);
  EXPECT_EQ(ai->abilities[0].get(), punch);
  EXPECT_EQ(ai->abilities[1].get(), tired);
  EXPECT_EQ(ai->abilities[2].get(), drop);
  for (AbilityBase* a : {static_cast<AbilityBase*>(punch), static_cast<AbilityBase*>(tired),
                         static_cast<AbilityBase*>(drop)}) {
    EXPECT_FALSE(a->enabled());
    EXPECT_NE(a->DataPunch, nullptr);
  }
  EXPECT_TRUE(punch->Hitbox && tired->hitbox.size() == 2 && drop->HitBoxGO);
  EXPECT_TRUE(tired->piedH_1 && tired->piedH_2 && tired->jambeH_1 && tired->jambeH_2);
  EXPECT_EQ(drop->enManaj.get(), ai);
}

TEST_F(Punches, PunchHandSwellsToItsCapAndReturnsToTheFirstRestingSize) {
  PlayerDirection& p = puncher({0, 0});
  w.step(10);
  auto& punch = *p.object().getComponent<Hit_Two>();
  const Punch& r = *punch.DataPunch;
  hb::SceneObject& hand = p.main_1->object();
  const hb::Vec3 rest = hand.localScale();
  float biggest = 0;
  int lastGrowth = 0;
  auto& probe = w.probe([&] {
    if (!punch.enabled()) return;
    const float x = hand.localScale().x;
    // The small margin ignores float noise, so lastGrowth is the last count at which the hand
    // really grew.
    if (x > biggest + 1e-6f) biggest = x, lastGrowth = punch.time;
  });
  EXPECT_EQ(run(punch, {1, 0}), r.AttackTime) << "a miss ends at the resolution step";
  // Growth by 1.05 per wind-up step while below the cap: the first size at or over it stays.
  const int steps = int(std::ceil(std::log(r.SizeMax) / std::log(1.05f)));
  // The cap is a stopping test, not a clamp. For a SizeMax of 2, ln 2 / ln 1.05 = 14.2, so 15
  // growths leave the hand at 1.05^15 = 2.08 times its resting size.
  EXPECT_NEAR(biggest, rest.x * std::pow(1.05f, float(steps)), 1e-3f);
  EXPECT_LT(lastGrowth, r.PrepTime);
  EXPECT_NEAR(hand.localScale().x, rest.x, 1e-6f);
  EXPECT_NEAR(hand.localScale().y, rest.y, 1e-6f);
  EXPECT_FALSE(p.Combat);
  EXPECT_TRUE(p.controlBras);
  EXPECT_TRUE(p.mainH_1->useLimits());
  EXPECT_FALSE(punch.Hitbox->activeSelf());

  // A second use, aborted by a stun in mid-swell, puts the hand back to the first size.
  probe.fn = {};
  p.direction = {-1, 0};
  punch.setEnabled(true);
  w.step(5);
  // Two growths already give 1.1025, so five steps are plenty to be in mid-swell.
  EXPECT_GT(hand.localScale().x, rest.x * 1.1f);
  p.Char->StunActivate(2);
  w.step(1);
  EXPECT_FALSE(punch.enabled());
  EXPECT_NEAR(hand.localScale().x, rest.x, 1e-6f);
  // The strike keeps the first resting size. Taking the size again while the hand is swollen would
  // make the hand larger with each aborted use.
  EXPECT_EQ(punch.size.x, rest.x);
  EXPECT_FALSE(p.Combat);
  EXPECT_TRUE(p.mainH_1->useLimits());
}

TEST_F(Punches, PunchLandsOnAStandingPlayerAndRecovers) {
  PlayerDirection& p = puncher({0, 0});
  PlayerDirection& v = victim({1.6f, 0});
  w.step(20);
  auto& punch = *p.object().getComponent<Hit_Two>();
  const float before = v.Char->MaxHp;
  const int end = run(punch, {1, 0});
  EXPECT_LT(v.Char->MaxHp, before) << "the punch reached the player";
  // The life drops by a single Damage, even if the hand goes on touching the player after the hit.
  EXPECT_NEAR(before - v.Char->MaxHp, punch.DataPunch->Damage, 1e-3f);
  EXPECT_GT(end, punch.DataPunch->AttackTime - 10) << "a hit recovers after the resolution";
  EXPECT_FALSE(p.control) << "a recovered use releases the body";
  EXPECT_FALSE(p.Combat);
}

TEST_F(Punches, TiredLaunchResolvesEveryContactInTheStepAfterIt) {
  PlayerDirection& p = puncher({0, 0});
  // Twenty units away on either side, both victims are out of reach, so just the contacts reported
  // in the probe can hurt them.
  PlayerDirection& a = victim({20, 0});
  PlayerDirection& b = victim({-20, 0});
  w.step(10);
  auto& tired = *p.object().getComponent<TIredHit>();
  const Punch& r = *tired.DataPunch;
  const float hpA = a.Char->MaxHp, hpB = b.Char->MaxHp;
  int step = 0;
  float dropA = 0, dropB = 0;
  w.probe([&] {
    if (!tired.enabled()) return;
    ++step;
    // Contacts as the hit boxes would report them, after the step script of this step.
    if (step == 20) tired.contactEnnemy(a.Char.get(), a.rb.get());
    if (step == 21) {
      dropA = hpA - a.Char->MaxHp;
      // Reported in the very step that resolves the first contact, so a new contact must survive
      // the handling of the old one.
      tired.contactEnnemy(b.Char.get(), b.rb.get());
    }
    if (step == 22) dropB = hpB - b.Char->MaxHp;
    if (step == 25) tired.contactEnnemy(a.Char.get(), a.rb.get());
  });
  const int end = run(tired, {1, 0});
  EXPECT_NEAR(dropA, r.Damage, 1e-3f) << "resolved in the step after the contact";
  EXPECT_NEAR(dropB, r.Damage, 1e-3f);
  EXPECT_NEAR(hpA - a.Char->MaxHp, 2 * r.Damage, 1e-3f) << "touched twice, hurt twice";
  // The three contacts around step 20 leave the timing alone: the use still runs to AttackTime and
  // then through its recovery.
  EXPECT_EQ(end, r.AttackTime + r.RecoveryTime - 2) << "a contact never jumps the counter";
}

TEST_F(Punches, TiredLaunchGivesTheArmsBackByTheWeaponArmAndRestoresEveryJoint) {
  struct Case {
    bool armed, abort;
  };
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(::testing::Message() << "armed " << c.armed << " abort " << c.abort);
    // Armed adds 1 and abort 2, so the four cases stand at x 0, 40, 80 and 120 and never share a
    // place.
    PlayerDirection& p = puncher({40.0f * float(c.armed + 2 * c.abort), 0});
    w.step(5);
    auto& tired = *p.object().getComponent<TIredHit>();
    // The flag alone stands for a held weapon; none is created here.
    p.controlArme = c.armed;
    p.direction = {1, 0};
    tired.setEnabled(true);
    w.step(3);
    EXPECT_FALSE(tired.jambeH_1->useLimits());
    EXPECT_FALSE(p.jambe_1->enabled());
    if (c.abort) {
      p.Char->StunActivate(2);
      w.step(1);
    } else {
      w.step(tired.DataPunch->AttackTime + tired.DataPunch->RecoveryTime);
    }
    ASSERT_FALSE(tired.enabled());
    EXPECT_EQ(p.controlBras, !c.armed) << "the weapon arm stays with its weapon";
    EXPECT_EQ(p.mainH_1->useLimits(), !c.armed);
    EXPECT_TRUE(p.controlBras2) << "the free arm always goes back to the body";
    EXPECT_TRUE(p.mainH_2->useLimits());
    for (auto* j : {&tired.piedH_1, &tired.piedH_2, &tired.jambeH_1, &tired.jambeH_2})
      EXPECT_TRUE((*j)->useLimits());
    EXPECT_TRUE(p.jambe_1->enabled() && p.jambe_2->enabled());
    EXPECT_TRUE(p.corpsScript1->enabled() && p.corpsScript2->enabled()) << "both balances back";
    EXPECT_FALSE(p.Combat);
    EXPECT_FALSE(tired.hitbox[0]->activeSelf() || tired.hitbox[1]->activeSelf());
  }
}

TEST_F(Punches, ElbowLeapsTowardsTheTargetSideWithStraightAboveCountingAsRight) {
  struct Case {
    float dx;
    float side;
  };
  for (Case c : {Case{0, 1}, Case{3, 1}, Case{-3, -1}}) {
    SCOPED_TRACE(c.dx);
    hbtest::FighterWorld world{3};
    world.ground();
    hb::SceneObject* o = world.engine.instantiate("fighter_puncher", {0, 0});
    auto& p = *o->getComponent<PlayerDirection>();
    auto& drop = *o->getComponent<elbow>();
    o->getComponent<ennemyManag>()->setEnabled(false);
    hb::SceneObject& target = world.engine.createObject("target");
    world.step(5);
    target.setPosition(Vec2{p.rb->position().x + c.dx, 8});
    drop.enManaj->player = &target;
    EXPECT_EQ(drop.targetSide(), c.side);
    // Keeps the target at the same dx from the torso. A fixed target at dx 0 would fall behind on
    // the left as soon as the torso moved right, and the side would flip.
    world.probe([&] { target.setPosition(Vec2{p.rb->position().x + c.dx, 8}); });
    const float x0 = p.rb->position().x;
    // With no aim, any sideways travel has to come from the target side.
    p.direction = {0, 0};
    drop.setEnabled(true);
    world.step(drop.DataPunch->PrepTime + 5);
    // The torso is set to 7 towards the target each fall step; the rest of the rig drags on it.
    EXPECT_GT((p.rb->position().x - x0) * c.side, 0.0f);
    // Multiplying by the side lets one check serve both directions; 2 is well under the 7 set on
    // the torso.
    EXPECT_GT(p.rb->velocity().x * c.side, 2.0f);
  }
}

TEST_F(Punches, ElbowGroundContactStopsTheElbowButNotTheFallAndAHitDrivesTheVictimDown) {
  PlayerDirection& p = puncher({0, 0});
  PlayerDirection& v = victim({30, 0});
  w.step(10);
  auto& drop = *p.object().getComponent<elbow>();
  const Punch& r = *drop.DataPunch;
  drop.enManaj->player = &v.rb->object();
  bool boxAfterGround = true;
  float pull = 0;
  Vec2 victimVel{};
  int step = 0;
  w.probe([&] {
    if (!drop.enabled()) return;
    ++step;
    // The ground contact must switch the hit box off by the next step while speedFall keeps
    // growing, and a later contact with the victim still has to count.
    if (step == r.HitboxTime + 2) drop.contactSol(p.rb->position(), nullptr);
    if (step == r.HitboxTime + 3) {
      boxAfterGround = drop.HitBoxGO->activeSelf();
      pull = drop.speedFall;
    }
    if (step == r.HitboxTime + 6) {
      EXPECT_GT(drop.speedFall, pull) << "the fall goes on after the ground";
      // The head is touched but the speed is read at the centre, to show that the body is driven
      // and not just the part hit.
      drop.contactEnnemy(v.Char.get(), v.tete.get());
    }
    if (step == r.HitboxTime + 7) victimVel = v.Char->centre->velocity();
  });
  const float hp = v.Char->MaxHp;
  p.direction = {1, 0};
  drop.setEnabled(true);
  w.step(r.HitboxTime + 7);
  EXPECT_FALSE(boxAfterGround);
  EXPECT_NEAR(hp - v.Char->MaxHp, r.Damage, 1e-3f) << "the contact jumps to resolution";
  EXPECT_TRUE(drop.timeRecovery > 0 || !drop.enabled());
  // (1, 2) normalized is (0.447, 0.894), so the victim's centre falls at about 0.894 times
  // knockbackCenter with no sideways part, although the aim is (1, 0).
  const float dy = std::fabs(Vec2{1, 2}.normalized().y);
  // The whole victim's torso is driven straight down, whatever the aim.
  EXPECT_NEAR(victimVel.x, 0, 1e-3f);
  EXPECT_NEAR(victimVel.y, -r.knockbackCenter * dy, 1e-3f);
  w.step(r.RecoveryTime + 2);
  EXPECT_FALSE(drop.enabled());
  EXPECT_EQ(drop.speedFall, 0);
  EXPECT_TRUE(p.controlBras && p.controlBras2);
  EXPECT_TRUE(p.corpsScript1->enabled() && p.corpsScript2->enabled());
}

TEST_F(Punches, PuncherLeftToItselfHurtsAPlayerStandingNearby) {
  PlayerDirection& v = victim({2.5f, 0});
  puncher({0, 0}, false);
  const float hp = v.Char->MaxHp;
  // In 600 steps the controller has to start and land at least one strike by itself.
  w.step(50 * 12);
  EXPECT_LT(v.Char->MaxHp, hp);
}

} // namespace
