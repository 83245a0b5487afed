// The gauntlet on the real rig, equipped by the player's controller: its template and wiring,
// the cocking, the charge whose lunge grows by 0.3 a step, the limited steering, the clash that
// resolves the use in the next step, hits at full damage with the effects of the first only,
// the blow beyond the health that gives no push and never cuts, the end flags, and a real
// contact through the weapon relay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/attack/attack_content.h"
#include "content/powers/gauntlet.h"
#include "game/player/gant_pl.h"
#include "tests/game/player/claw/power_fixture.h"

namespace {

using hb::Vec2;

// The fixture is set up with power 4, so each test drives a GantPl that the player's controller
// has equipped rather than one built by hand.
class Gauntlet : public powertest::PowerWorld<GantPl> {
protected:
  Gauntlet() : PowerWorld(4) {}
  // Dereferences power unchecked. The first test asserts that it is not null; the others rely on
  // it.
  GantPl& gant() { return *power; }
};

TEST_F(Gauntlet, TheControllerEquipsTheGauntletTemplateOnTheHand) {
  ASSERT_NE(power, nullptr) << "power 4 should be the gauntlet's GantPl";
  EXPECT_EQ(cc->weaponTypeAbility.at(2), content::GauntletTemplate);
  hb::SceneObject& o = gant().object();
  EXPECT_TRUE(o.compareTag(WeaponTag));
  EXPECT_EQ(o.layer(), PlayerSideHitboxLayer);
  EXPECT_EQ(o.getComponent<hb::HingeJoint>()->connectedBody(), player->main_1.get());
  EXPECT_EQ(o.getComponent<arme>()->Ability.at(0).get(), power);
  EXPECT_EQ(gant().cc.get(), nullptr);
  EXPECT_EQ(gant().DataPunch, content::punchRecord(content::GauntletRecord));
  EXPECT_FALSE(gant().enabled());
  EXPECT_FALSE(gant().hitBox->enabled());
  EXPECT_FALSE(gant().Trail->activeSelf());
  EXPECT_EQ(gant().DataPunch->sounds.size(), 7u);
  // Only the weapon aim is taken while equipped: the arm keeps its own control.
  EXPECT_TRUE(player->controlArme);
  // Unlike the claw, which clears controlBras while it is held, the gauntlet leaves it set. That
  // is why equipPower(0) below has only controlArme and the joint limits to give back.
  EXPECT_TRUE(player->controlBras);
  cc->equipPower(0);
  EXPECT_FALSE(player->controlArme);
  EXPECT_TRUE(player->mainH_1->useLimits());
}

TEST(GauntletSteer, EachAxisMovesByAFixedStepTowardTheTarget) {
  struct Case {
    float from, to, want;
  };
  const Case cases[] = {{1, -1, 0.97f},
                        {-1, 1, -0.97f},
                        {0.5f, 0.5f, 0.53f}, // equal: raised
                        {0.51f, 0.5f, 0.48f},
                        {0, 0, 0.03f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(GantPl::steer(c.from, c.to), c.want) << c.from;
}

TEST_F(Gauntlet, TheChargeLungesFasterEveryStepAlongASteeredAim) {
  const Punch& p = *gant().DataPunch;
  w.step(30);
  // Joystick right until PrepTime, then pulled left: the aim turns by 0.03 a step only.
  std::vector<Vec2> aims;
  std::vector<float> accels;
  std::vector<float> hipStep;
  Vec2 lastHip{};
  float armError = 0;
  use([&](int n) {
    const Vec2 hip = player->rb2->position();
    if (n > p.PrepTime && n < p.AttackTime) hipStep.push_back(hip.x - lastHip.x);
    lastHip = hip;
    if (n >= 1 && n < p.PrepTime) {
      // The arm is measured relative to the moving hip: pulled back along the aim by ReculForce,
      // plus a tenth of SizeMax along the joystick. The largest error over all cocking steps is
      // kept, so a single bad step fails the test.
      const Vec2 want = player->rb2->velocity() - gant().dirHit * p.ReculForce +
                        player->direction * (p.SizeMax / 10);
      armError = std::max(armError, (player->bras_1->velocity() - want).magnitude());
    }
    // Set after this step's arm check, which still needs the old joystick, and in time for step
    // PrepTime, the first one that steers. The first recorded aim is therefore already 0.97.
    if (n == p.PrepTime - 1) player->direction = {-1, 0};
    if (n >= p.PrepTime && n < p.AttackTime) {
      aims.push_back(gant().dirHit);
      accels.push_back(gant().accel);
    }
  });
  EXPECT_LT(armError, 1e-4f) << "the arm is cocked back against the aim";
  ASSERT_EQ(aims.size(), size_t(p.AttackTime - p.PrepTime));
  // Entry i is read after i + 1 charge steps, hence the i + 1: the third entry has aim x 0.91 and
  // accel 0.9. The straight line for x holds only until the aim passes -1, which takes 67 steps
  // from 1.
  for (size_t i = 0; i < aims.size(); ++i) {
    EXPECT_NEAR(aims[i].x, 1 - 0.03f * float(i + 1), 1e-4f);
    EXPECT_NEAR(accels[i], 0.3f * float(i + 1), 1e-4f);
  }
  // Equal y components (0 and 0) are raised, then lowered: the aim's y wobbles by 0.03.
  EXPECT_NEAR(aims[0].y, 0.03f, 1e-6f);
  EXPECT_NEAR(aims[1].y, 0.0f, 1e-6f);
  // The remembered direction is the pulled one, not the (1, 0) of the press, so the joystick is
  // still read after the use has begun.
  EXPECT_EQ(gant().dirHitMemo, Vec2(-1, 0));
}

TEST_F(Gauntlet, TheHipRunsFasterAndFasterThroughTheCharge) {
  const Punch& p = *gant().DataPunch;
  w.step(30);
  std::vector<float> steps;
  float lastX = 0;
  use([&](int n) {
    const float x = player->rb2->position().x;
    // Each entry is the distance from the previous callback's position, so collection starts two
    // steps after PrepTime, when both ends of the distance lie inside the charge.
    if (n > p.PrepTime + 1 && n <= p.AttackTime) steps.push_back(x - lastX);
    lastX = x;
  });
  ASSERT_GE(steps.size(), 8u);
  const size_t half = steps.size() / 2;
  float early = 0, late = 0;
  // Sums the first and last halves from the two ends inward. With an odd count the middle step
  // falls in neither: of 9 steps, 0 to 3 are early and 5 to 8 late.
  for (size_t i = 0; i < half; ++i) early += steps[i], late += steps[steps.size() - 1 - i];
  EXPECT_GT(early, 0);
  EXPECT_GT(late, early * 1.15f) << "the lunge grows by 0.3 a step";
  // At most the requested lunge: the legs only hold the hip back.
  float most = 0;
  // Dividing by 50 turns a speed into the distance of one 0.02 s step. Over 10 steps the growth
  // alone adds 0.3 * 55 / 50 = 0.33. The sum covers the skipped middle step too, so it stays an
  // upper bound for early + late.
  for (size_t n = 1; n <= steps.size(); ++n) most += (p.SizeMax * 1.1f + 0.3f * float(n)) / 50;
  EXPECT_LT(early + late, most);
}

TEST_F(Gauntlet, AWeaponStopsTheChargeAndTheNextStepResolvesTheUse) {
  hb::RigidBody& enemyBlade = looseBody(WeaponTag, EnemySideHitboxLayer);
  const Punch& p = *gant().DataPunch;
  PlayerDirection& v = farEnemy(1000);
  // Well inside the charge, so the jump of time to AttackTime - 1 checked below comes from the
  // clash and not from ordinary counting.
  const int at = p.PrepTime + 3;
  Vec2 torso{}, aim{};
  float stunBras = 0;
  // Starts true, the opposite of what is expected, so the check below cannot pass unless the
  // callback at step at + 1 ran.
  bool slash = true;
  int timeAfter = 0;
  audio().clearPlays();
  const int ended = use([&](int n) {
    if (n == at) gant().contactEnnemy(nullptr, &enemyBlade);
    // A contact reported in one step's callback shows its results in the next step, so the recoil,
    // the arm block and the new time are all read here.
    if (n == at + 1) {
      torso = player->rb->velocity();
      aim = gant().dirHit;
      stunBras = player->stunBras;
      slash = gant().Slash;
      timeAfter = gant().time;
    }
    if (n == at + 2) gant().contactEnnemy(v.Char.get(), v.rb.get());
  });
  EXPECT_FLOAT_EQ(stunBras, GantPl::kClashArmBlock);
  EXPECT_NEAR(torso.x, -50 * aim.x, 1e-3f);
  EXPECT_FALSE(slash);
  EXPECT_EQ(timeAfter, p.AttackTime - 1);
  EXPECT_EQ(plays({"clash"}), 1u);
  EXPECT_FLOAT_EQ(v.Char->MaxHp, 1000) << "the charge is over";
  // Resolved in the step after the clash: recovery, as for any contact.
  EXPECT_EQ(ended, at + 2 + p.RecoveryTime - 2);
}

TEST_F(Gauntlet, EveryHitDealsFullDamageButOnlyTheFirstShowsItsEffects) {
  for (int otherParam : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "otherParam " << otherParam);
    changeRecord([&](Punch& r) { r.otherParam = otherParam; });
    const Punch& p = *gant().DataPunch;
    PlayerDirection& a = farEnemy(1000);
    PlayerDirection& b = farEnemy(1000);
    PlayerDirection& weak = farEnemy(p.Damage / 2);
    int shakes = 0;
    Vec2 pushA{}, fistAtHit{}, weakCentre{};
    // Particles of an earlier pass may still be active, so only the increase is counted.
    const int particlesBefore = activeParticles();
    int particles = 0;
    use([&](int n) {
      // Clearing checkTime after counting keeps one shake from being counted twice and lets the
      // next hit show as a new one.
      if (cam->checkTime == GantPl::kShakeSteps) ++shakes, cam->checkTime = 0;
      if (n == p.PrepTime + 1) gant().contactEnnemy(a.Char.get(), a.rb.get());
      if (n == p.PrepTime + 2) {
        // The results of the first hit are read before the second is reported, and the fist's
        // velocity is taken in the same step as the push it caused.
        pushA = a.Char->centre->velocity();
        fistAtHit = gant().rb->velocity();
        gant().contactEnnemy(b.Char.get(), b.rb.get());
      }
      if (n == p.PrepTime + 3) gant().contactEnnemy(weak.Char.get(), weak.rb.get());
      if (n == p.PrepTime + 4) {
        weakCentre = weak.Char->centre->velocity();
        particles = activeParticles() - particlesBefore;
      }
    });
    for (PlayerDirection* v : {&a, &b}) {
      EXPECT_NEAR(v->Char->MaxHp, 1000 - p.Damage, 1e-3f);
      EXPECT_NEAR(v->Char->stunDuration, p.StunTime / 1.7f, 1e-4f);
    }
    // With otherParam 1 all three hits show their effects, the killing one included; with 0 only
    // the first does. Damage and stun are the same in both passes.
    EXPECT_EQ(shakes, otherParam == 1 ? 3 : 1);
    EXPECT_EQ(particles, otherParam == 1 ? 3 : 1);
    EXPECT_NEAR(pushA.x, fistAtHit.x * p.knockbackTouch, 1e-3f);
    // The blow beyond the health kills without a push, and the gauntlet never cuts.
    EXPECT_TRUE(weak.Char->InstantDeath);
    EXPECT_TRUE(weak.Char->entier);
    EXPECT_LT(weakCentre.magnitude(), 5);
    w.step(60);
  }
}

TEST_F(Gauntlet, AMissEndsAtAttackTimeWithTheArmGivenBackAndAStunAborts) {
  const Punch& p = *gant().DataPunch;
  bool combat = true, trail = false;
  const int ended = use([&](int n) {
    if (n == p.PrepTime) combat = player->Combat, trail = gant().Trail->activeSelf();
  });
  EXPECT_EQ(ended, p.AttackTime);
  EXPECT_FALSE(combat) << "the legs stay with the body controller";
  EXPECT_TRUE(trail);
  EXPECT_FALSE(gant().Trail->activeSelf());
  EXPECT_FALSE(gant().hitBox->enabled());
  EXPECT_EQ(gant().time, 0);
  EXPECT_TRUE(player->controlBras);
  EXPECT_TRUE(player->controlBras2);
  // The gauntlet is still equipped after the use, so the weapon aim stays on and the joint limits
  // stay off; only equipping another power gives those back.
  EXPECT_TRUE(player->controlArme);
  EXPECT_FALSE(player->mainH_1->useLimits());
  w.step(40);

  use([&](int n) {
    if (n == p.HitboxTime + 1) player->Char->StunActivate(1);
  });
  EXPECT_FALSE(gant().enabled());
  EXPECT_FALSE(gant().hitBox->enabled());
  EXPECT_EQ(gant().time, 0);
  EXPECT_TRUE(player->controlBras);
}

TEST_F(Gauntlet, TheChargeReachesTheEnemyInFrontThroughTheRelay) {
  PlayerDirection& e = w.fighter("enemy", {2.6f, 0});
  // Cancels the enemy's scheduled calls so that its own actions do not disturb the measurement.
  // Health is set after the settling steps, so the loss counted comes from the use.
  if (auto* ai = e.object().getComponent<ennemyManag>()) ai->cancelInvoke();
  w.step(20);
  setHealth(*e.Char, 100);
  use(nullptr);
  const float dealt = 100 - e.Char->MaxHp;
  EXPECT_GT(dealt, 0);
  // Several limbs may be touched, but the relay reports one character once per 0.4 s, so the loss
  // is bounded by a single blow.
  EXPECT_LE(dealt, gant().DataPunch->Damage + 1e-3f);
}

} // namespace

namespace {

using hb::Vec2;

TEST_F(Gauntlet, LettingGoBeforeTheChargeHoldsThisUsesOwnAim) {
  const Punch& p = *gant().DataPunch;
  // Leaves a remembered direction far from (1, 0). If the next use steered toward it, the drift
  // would reach 0.06 by the second charge step and exceed the limit below.
  use(nullptr, {-0.7f, 0.7f}); // an earlier use, pushed up and left to the end
  w.step(60);
  float drift = 0;
  int charged = 0;
  use([&](int n) {
    if (n == 2) player->direction = {}; // let go while cocking
    if (n >= p.PrepTime && n < p.AttackTime) {
      const Vec2 off = gant().dirHit - Vec2{1, 0};
      drift = std::max({drift, std::fabs(off.x), std::fabs(off.y)});
      ++charged;
    }
  });
  // Proves that the drift was sampled in every charge step; with no samples it would stay 0 and
  // pass.
  EXPECT_EQ(charged, p.AttackTime - p.PrepTime);
  EXPECT_LE(drift, GantPl::kSteer + 1e-5f) << "only the wobble of equal components";
}

TEST_F(Gauntlet, AClashMetInTheStepOfAnAbortLeavesTheNextUseToSetUp) {
  hb::RigidBody& enemyBlade = looseBody(WeaponTag, EnemySideHitboxLayer);
  const Punch& p = *gant().DataPunch;
  const int ended = use([&](int n) {
    if (n == p.HitboxTime + 1) {
      // Both events fall in the same callback, so the next step has to handle the abort and the
      // pending clash together.
      gant().contactEnnemy(nullptr, &enemyBlade);
      player->Char->StunActivate(1);
    }
  });
  EXPECT_EQ(ended, p.HitboxTime + 2);
  EXPECT_FLOAT_EQ(player->stunBras, GantPl::kClashArmBlock) << "the clash is still resolved";
  // A clash normally moves time to AttackTime - 1. Left there after the abort, the next use would
  // begin at its end and skip its set-up.
  EXPECT_EQ(gant().time, 0);
  w.step(100);
  ASSERT_FALSE(player->Char->stun);
  bool setUp = false;
  EXPECT_EQ(use([&](int n) {
              // Time 1 with Slash set in the first step shows that the use started from zero, and
              // the full AttackTime length confirms it.
              if (n == 1) setUp = gant().time == 1 && gant().Slash;
            }),
            p.AttackTime);
  EXPECT_TRUE(setUp);
}

} // namespace
