// The whip on the real rig, equipped by the player's controller: its template and wiring, the
// line stretched by every wind-up and lash step and let go after a miss and an abort, the spin
// that alternates between uses, the drag of a body and of an object by the tip's motion, hits
// that still hurt when the lash is over or stopped by a weapon, the damage less the line's
// point count, and real lashes through the tip's relay.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/powers/whip.h"
#include "engine/render/particle_system.h"
#include "tests/game/player/whip/whip_fixture.h"

namespace {

using hb::Vec2;
using whiptest::WhipWorld;

// What a miss, an end after recovery and an abort leave to the arm.
void expectArmHeld(const PlayerDirection& pd, bool secondArm = true) {
  EXPECT_FALSE(pd.Combat);
  EXPECT_FALSE(pd.controlBras);
  if (secondArm) {
    EXPECT_TRUE(pd.controlBras2);
  }
  EXPECT_TRUE(pd.controlArme);
  EXPECT_FALSE(pd.mainH_1->useLimits());
}

TEST_F(WhipWorld, TheControllerHangsTheWhipFromTheHand) {
  ASSERT_NE(whip, nullptr) << "power 9 should be the whip's fouetPl";
  EXPECT_EQ(cc->weaponTypeAbility.at(7), content::WhipTemplate);
  EXPECT_EQ(cc->SecondPowerValue, 9);
  hb::SceneObject& o = whip->object();
  EXPECT_EQ(o.parent(), &player->main_1->object());
  EXPECT_EQ(o.localPosition(), (hb::Vec3{0, 1.5f, 0}));
  EXPECT_EQ(whip->playMove.get(), player);
  EXPECT_EQ(whip->DataPunch, content::punchRecord(content::WhipRecord));
  EXPECT_FALSE(whip->enabled());
  EXPECT_EQ(whip->chanceJump, 7);

  // The tip left the whip for the scene root, flattened, hidden and silent.
  EXPECT_EQ(tip().parent(), nullptr);
  EXPECT_EQ(tip().localScale().z, 0);
  EXPECT_EQ(tip().localScale().x, tip().localScale().y);
  EXPECT_FALSE(tip().activeSelf());
  EXPECT_FALSE(whip->hitBox->enabled());
  EXPECT_TRUE(whip->hitBox->isTrigger());
  auto* relay = tip().getComponent<arme>();
  ASSERT_NE(relay, nullptr);
  ASSERT_EQ(relay->Ability.size(), 1u);
  EXPECT_EQ(relay->Ability[0].get(), whip);

  // The strand draws the line from the end of the hand, along the hand.
  ASSERT_EQ(whip->whip->positionCount(), content::WhipPoints);
  // The strand reads its anchor in its step, before the world moves the hand on.
  w.step(29);
  const Vec2 handEnd = player->main_1->object().transformPoint({0, -content::WhipHandEnd});
  w.step(1);
  EXPECT_NEAR((whip->whip->worldPoint(0) - handEnd).magnitude(), 0, 0.05f);
  EXPECT_GT((whip->whip->worldPoint(content::WhipPoints - 1) - handEnd).magnitude(), 0.8f);

  // The record fits the whip: the tip's points exist, a hit deals damage, the spin starts
  // before the lash ends, recovery ends.
  const Punch& p = *whip->DataPunch;
  EXPECT_GE(content::WhipPoints, fouetPl::kMinPoints);
  EXPECT_GT(p.Damage, float(content::WhipPoints));
  EXPECT_LT(p.PrepTime + fouetPl::kSpinDelay, p.AttackTime);
  EXPECT_GE(p.RecoveryTime, 2);
  EXPECT_EQ(p.sounds.size(), 7u);

  // Weapon-holding arm while equipped, given back with the tip when the power goes.
  EXPECT_TRUE(player->controlArme);
  EXPECT_FALSE(player->controlBras);
  EXPECT_FALSE(player->mainH_1->useLimits());
  hb::Ref<hb::SceneObject> tipRef = &tip(), whipRef = &o;
  cc->equipPower(0);
  EXPECT_TRUE(player->controlBras);
  EXPECT_TRUE(player->controlBras2);
  EXPECT_FALSE(player->controlArme);
  EXPECT_TRUE(player->mainH_1->useLimits());
  w.step(1);
  // Put away, switched off: the tip back in the whip.
  ASSERT_TRUE(whipRef && tipRef);
  EXPECT_FALSE(whipRef->activeInHierarchy());
  EXPECT_FALSE(tipRef->activeInHierarchy()) << "the tip goes with the power";
  EXPECT_NE(tipRef->parent(), nullptr);
}

TEST_F(WhipWorld, AMissStretchesTheLineEveryStepAndLetsGoAtAttackTime) {
  const Punch& p = *whip->DataPunch;
  std::vector<float> len(size_t(p.AttackTime + 1));
  std::vector<bool> shown(len.size()), open(len.size());
  std::vector<hb::Color> end(len.size());
  const int ended = lash([&](int n) {
    len[size_t(n)] = length();
    shown[size_t(n)] = tip().activeSelf();
    open[size_t(n)] = whip->hitBox->enabled();
    end[size_t(n)] = whip->whip->endColor;
  });
  ASSERT_EQ(ended, p.AttackTime) << "a miss ends at AttackTime";
  for (int n = 1; n < p.AttackTime; ++n) {
    SCOPED_TRACE(n);
    EXPECT_NEAR(len[size_t(n)], fouetPl::kRestLength - fouetPl::kWindStep * float(n), 1e-4f);
    EXPECT_TRUE(shown[size_t(n)]);
    EXPECT_EQ(open[size_t(n)], n >= p.HitboxTime);
    EXPECT_EQ(end[size_t(n)], content::WhipTrailColor);
  }
  EXPECT_FLOAT_EQ(len[size_t(p.AttackTime)], fouetPl::kRestLength);
  EXPECT_FALSE(shown[size_t(p.AttackTime)]);
  EXPECT_FALSE(open[size_t(p.AttackTime)]);
  EXPECT_EQ(end[size_t(p.AttackTime)], hb::Color::black());
  EXPECT_EQ(whip->time, 0);
  EXPECT_FALSE(whip->Slash);
  expectArmHeld(*player);
}

TEST_F(WhipWorld, AStunAbortsWithAShorterLineAndLeavesNoHitForTheNextUse) {
  PlayerDirection& v = farEnemy(100);
  const Punch& p = *whip->DataPunch;
  // A body touched, then the owner stunned before the lash resolves.
  int ended = lash([&](int n) {
    if (n == 8) whip->contactEnnemy(v.Char.get(), v.jambe_1R.get());
    if (n == 9) player->Char->stun = true;
  });
  player->Char->stun = false;
  EXPECT_EQ(ended, 10);
  EXPECT_FLOAT_EQ(length(), fouetPl::kAbortLength);
  EXPECT_FALSE(tip().activeSelf());
  EXPECT_FALSE(whip->hitBox->enabled());
  EXPECT_EQ(whip->whip->endColor, hb::Color::black());
  EXPECT_FALSE(whip->Slash);
  EXPECT_EQ(whip->time, 0);
  expectArmHeld(*player, false);
  EXPECT_LT(v.Char->MaxHp, 100) << "the touch was resolved before the abort";
  // The next use touches nothing: a miss, not a recovery from the cut use's touch.
  w.step(5);
  ended = lash(nullptr);
  EXPECT_EQ(ended, p.AttackTime);
  EXPECT_FLOAT_EQ(length(), fouetPl::kRestLength);
}

TEST_F(WhipWorld, UsesSpinTheArmInTurnOneWayThenTheOther) {
  const Punch& p = *whip->DataPunch;
  // The first sense follows the facing at the first use (right: 1), and every use flips it.
  std::vector<int> senses;
  std::vector<float> turns;
  for (int use = 0; use < 3; ++use) {
    float from = 0, to = 0;
    lash([&](int n) {
      if (n == p.PrepTime + fouetPl::kSpinDelay) from = player->main_1->rotation();
      if (n == p.AttackTime - 1) to = player->main_1->rotation();
    });
    senses.push_back(whip->dir);
    turns.push_back(to - from);
    w.step(30);
  }
  EXPECT_EQ(senses, (std::vector<int>{-1, 1, -1}));
  for (size_t i = 0; i < turns.size(); ++i)
    EXPECT_GT(turns[i] * float(senses[i]), 20) << "use " << i << " turned " << turns[i];
}

TEST_F(WhipWorld, FacingLeftAtTheFirstUseStartsTheOtherWay) {
  lash(nullptr, {-1, 0});
  EXPECT_EQ(whip->dir, 1);
}

TEST_F(WhipWorld, ABodyTouchedDuringTheLashIsDraggedByTheTipsMotion) {
  PlayerDirection& first = farEnemy(100);
  PlayerDirection& second = farEnemy(100);
  const Punch& p = *whip->DataPunch;
  audio().clearPlays();
  const int k = p.PrepTime + fouetPl::kSpinDelay + 2;
  Vec2 posBefore{}, motion{}, touched{}, centre{}, aim{};
  int particles = 0, particlesLater = 0;
  const int ended = lash([&](int n) {
    if (n == k) {
      posBefore = whip->pos;
      whip->contactEnnemy(first.Char.get(), first.jambe_1R.get());
    }
    if (n == k + 1) {
      motion = whip->pos - posBefore;
      touched = first.jambe_1R->velocity();
      centre = first.Char->centre->velocity();
      aim = whip->dirHit;
      particles = activeParticles();
    }
    if (n == k + 3) whip->contactEnnemy(second.Char.get(), second.jambe_1R.get());
    if (n == k + 4) particlesLater = activeParticles();
  });
  ASSERT_GT(motion.magnitude(), 0.01f) << "the tip moves during the lash";
  ASSERT_NE(first.Char->centre.get(), first.jambe_1R.get());
  EXPECT_NEAR(touched.x, motion.x * p.knockbackTouch, 1e-3f);
  EXPECT_NEAR(touched.y, motion.y * p.knockbackTouch, 1e-3f);
  EXPECT_NEAR(centre.x, motion.x * p.knockbackCenter, 1e-3f);
  EXPECT_NEAR(centre.y, motion.y * p.knockbackCenter + std::fabs(aim.x * fouetPl::kLift), 1e-3f);
  const float dealt = p.Damage - float(content::WhipPoints);
  EXPECT_NEAR(first.Char->MaxHp, 100 - dealt, 1e-4f);
  EXPECT_NEAR(second.Char->MaxHp, 100 - dealt, 1e-4f) << "every body the tip meets is hit";
  EXPECT_TRUE(first.Char->stun);
  EXPECT_TRUE(second.Char->stun);
  EXPECT_EQ(particles, 1);
  EXPECT_EQ(particlesLater, 1) << "one particle per use";
  EXPECT_EQ(plays({"hit", "punch"}), 1u) << "one hit sound per use";
  EXPECT_EQ(ended, p.AttackTime + p.RecoveryTime - 2) << "a hit use recovers";
  EXPECT_FLOAT_EQ(length(), fouetPl::kRestLength);
  expectArmHeld(*player);
}

TEST_F(WhipWorld, HitsAfterTheLashStillHurtWithoutDragOrParticle) {
  const Punch& p = *whip->DataPunch;
  hb::RigidBody& blade = looseBody(WeaponTag, EnemySideHitboxLayer);
  struct Case {
    const char* what;
    int clashAt;   // 0: none
    int contactAt; // the body contact
  };
  const Case cases[] = {
      {"after a clash", 10, 13},
      {"in the step before AttackTime", 0, p.AttackTime - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerDirection& v = farEnemy(100);
    audio().clearPlays();
    float lenAfterClash = 0, lenLater = 0;
    int particlesBefore = 0, particlesAfter = 0;
    const int ended = lash([&](int n) {
      if (n == c.clashAt) whip->contactEnnemy(nullptr, &blade);
      if (c.clashAt && n == c.clashAt + 1) {
        EXPECT_FALSE(whip->Slash) << "a weapon stops the lash";
        lenAfterClash = length();
      }
      if (c.clashAt && n == c.clashAt + 2) lenLater = length();
      if (n == c.contactAt) {
        whip->contactEnnemy(v.Char.get(), v.jambe_1R.get());
        particlesBefore = activeParticles();
      }
      if (n == c.contactAt + 1) particlesAfter = activeParticles();
    });
    EXPECT_NEAR(v.Char->MaxHp, 100 - (p.Damage - float(content::WhipPoints)), 1e-4f);
    EXPECT_TRUE(v.Char->stun);
    EXPECT_EQ(particlesAfter, particlesBefore) << "no particle once the lash is over";
    EXPECT_EQ(plays({"hit", "punch"}), 1u);
    if (c.clashAt) {
      EXPECT_EQ(plays({"clash"}), 1u);
      EXPECT_FLOAT_EQ(lenLater, lenAfterClash) << "the stopped lash stretches no more";
    }
    EXPECT_EQ(ended, p.AttackTime + p.RecoveryTime - 2) << "it still recovers";
    w.step(60);
  }
}

TEST_F(WhipWorld, EachHitDealsDamageLessThePointCountAndNeverHeals) {
  struct Case {
    float damage;
    int points;
    float dealt;
  };
  const Case cases[] = {{14, 8, 6}, {9, 8, 1}, {8, 8, 0}, {3, 8, 0}, {14, 3, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Damage " << c.damage << ", " << c.points << " points");
    useWhipRecord([&](Punch& r) { r.Damage = c.damage; });
    // A shorter line: the strand redraws the points it has.
    whip->fouet->segmentPoses.resize(size_t(c.points));
    whip->fouet->segmentV.resize(size_t(c.points));
    PlayerDirection& v = farEnemy(50);
    lash([&](int n) {
      if (n == 10) whip->contactEnnemy(v.Char.get(), v.jambe_1R.get());
    });
    EXPECT_EQ(whip->whip->positionCount(), c.points);
    EXPECT_NEAR(v.Char->MaxHp, 50 - c.dealt, 1e-4f);
    EXPECT_TRUE(std::isfinite(tip().position2().x)) << "the tip rides even a short line";
    w.step(40);
  }
}

TEST_F(WhipWorld, AnObjectTouchedTakesTenTimesTheTipsMotion) {
  hb::RigidBody& box = looseBody(ObjectTag, 0);
  Vec2 posBefore{}, motion{}, speed{};
  lash([&](int n) {
    if (n == 15) {
      posBefore = whip->pos;
      whip->contactObject(&box);
    }
    if (n == 16) {
      motion = whip->pos - posBefore;
      speed = box.velocity();
    }
  });
  ASSERT_GT(motion.magnitude(), 0.01f);
  EXPECT_NEAR(speed.x, motion.x * fouetPl::kObjectDrag, 1e-3f);
  EXPECT_NEAR(speed.y, motion.y * fouetPl::kObjectDrag, 1e-3f);
}

// ---- real lashes through the tip and its relay ------------------------------------------------

TEST_F(WhipWorld, TheTipLashesAnEnemyInReach) {
  PlayerDirection& e = w.fighter("enemy", {player->rb2->position().x + 2, 0});
  if (auto* ai = e.object().getComponent<ennemyManag>()) {
    ai->cancelInvoke();
    ai->setEnabled(false);
  }
  w.step(20);
  setHealth(*e.Char, 1000);
  const Punch& p = *whip->DataPunch;
  const float perHit = p.Damage - float(content::WhipPoints);
  int hits = 0;
  for (int use = 0; use < 6; ++use) {
    const float before = e.Char->MaxHp;
    lash(nullptr, {1, 0});
    const float dealt = before - e.Char->MaxHp;
    if (dealt > 0) ++hits;
    // The relay reports one character once per 0.4 s, however many limbs the tip crosses.
    EXPECT_LE(dealt, 2 * perHit + 1e-3f);
    EXPECT_NEAR(std::fmod(dealt, perHit), 0, 1e-3f);
    w.step(20);
  }
  EXPECT_GT(hits, 0) << "the lash reaches an enemy two units ahead";
  w.step(100);
  EXPECT_TRUE(hbtest::FighterWorld::pose(*player).standing()) << "the whip does not topple";
}

TEST_F(WhipWorld, TheTipClashesWithAWeaponThatMovesByItself) {
  // A tall blade held still behind the hand, where the wind-up swings the tip: a kinematic
  // body, as a weapon carried by moves is.
  hb::RigidBody& blade = looseBody(WeaponTag, EnemySideHitboxLayer);
  blade.object().getComponent<hb::BoxCollider>()->setSize({0.1f, 5.0f});
  blade.setBodyType(hb::BodyType::Kinematic);
  blade.setPosition({player->main_1->position().x - 1.2f, 1.5f});
  w.step(1);
  audio().clearPlays();
  const Punch& p = *whip->DataPunch;
  int stopped = 0;
  const int ended = lash([&](int n) {
    if (!stopped && !whip->Slash && n < p.AttackTime) stopped = n;
  });
  EXPECT_GT(stopped, p.HitboxTime) << "the weapon stops the lash";
  EXPECT_GE(plays({"clash"}), 1u);
  EXPECT_EQ(ended, p.AttackTime + p.RecoveryTime - 2) << "a clashed lash recovers";
}

} // namespace
