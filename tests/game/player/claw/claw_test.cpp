// The claw on the real rig, equipped by the player's controller: its template and wiring, the
// wind-up dash along the raw joystick, the spin whose sign alternates, full damage and effects
// on every hit, the cut mark, the clash that lets the spin go on, the end of a miss and of a
// hit, the abort, and a real contact through the weapon relay.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/attack/attack_content.h"
#include "content/player/combat_content.h"
#include "content/powers/claw.h"
#include "engine/render/sprite_view.h"
#include "game/player/griffe_pl.h"
#include "tests/game/player/claw/power_fixture.h"

namespace {

using hb::Vec2;

class Claw : public powertest::PowerWorld<GriffePl> {
protected:
  Claw() : PowerWorld(3) {}
  GriffePl& claw() { return *power; }
};

// The arm state a use leaves behind (end and abort alike).
void expectArmHeld(const PlayerDirection& pd) {
  EXPECT_FALSE(pd.Combat);
  EXPECT_FALSE(pd.controlBras);
  EXPECT_TRUE(pd.controlBras2);
  EXPECT_TRUE(pd.controlArme);
  EXPECT_FALSE(pd.mainH_1->useLimits());
}

TEST_F(Claw, TheControllerEquipsTheClawTemplateOnTheHand) {
  ASSERT_NE(power, nullptr) << "power 3 should be the claw's GriffePl";
  EXPECT_EQ(cc->weaponTypeAbility.at(1), content::ClawTemplate);
  EXPECT_EQ(cc->SecondPowerValue, 3);
  hb::SceneObject& o = claw().object();
  EXPECT_TRUE(o.compareTag(WeaponTag));
  EXPECT_EQ(o.layer(), PlayerSideHitboxLayer);
  EXPECT_EQ(o.getComponent<hb::HingeJoint>()->connectedBody(), player->main_1.get());
  auto* relay = o.getComponent<arme>();
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(relay->Ability.at(0).get(), power);
  EXPECT_EQ(claw().cc.get(), nullptr) << "the claw keeps no link to the controller";
  EXPECT_EQ(claw().playMove.get(), player);
  EXPECT_EQ(claw().DataPunch, content::punchRecord(content::ClawRecord));
  EXPECT_FALSE(claw().enabled());
  EXPECT_FALSE(claw().hitBox->enabled());
  EXPECT_TRUE(claw().hitBox->isTrigger());
  EXPECT_FALSE(claw().Trail->activeSelf());
  const Punch& p = *claw().DataPunch;
  EXPECT_LT(p.HitboxTime, p.AttackTime);
  EXPECT_LT(p.PrepTime, p.AttackTime);
  EXPECT_GE(p.RecoveryTime, 2);
  EXPECT_EQ(p.sounds.size(), 8u);

  // Weapon-holding arm while equipped, given back when the claw is replaced.
  EXPECT_TRUE(player->controlArme);
  EXPECT_FALSE(player->controlBras);
  EXPECT_FALSE(player->mainH_1->useLimits());
  hb::Ref<hb::SceneObject> clawObject = &o;
  cc->equipPower(0);
  EXPECT_TRUE(player->controlBras);
  EXPECT_TRUE(player->controlBras2);
  EXPECT_FALSE(player->controlArme);
  EXPECT_TRUE(player->mainH_1->useLimits());
  w.step(1);
  EXPECT_FALSE(clawObject && clawObject->activeInHierarchy());
}

TEST_F(Claw, TheWindUpDashesAlongTheRawJoystickWhileTheHandIsHeldBack) {
  const Punch& p = *claw().DataPunch;
  for (Vec2 d : {Vec2{1, 0}, Vec2{0.5f, 0}, Vec2{-0.6f, 0.3f}}) {
    SCOPED_TRACE(testing::Message() << "joystick " << d.x << ", " << d.y);
    std::vector<float> torsoError, hipError, handError, clawError;
    use(
        [&](int n) {
          if (n < 1 || n >= p.PrepTime) return;
          torsoError.push_back((player->rb->velocity() - d * p.knockbackCenter).magnitude());
          hipError.push_back((player->rb2->velocity() - d * p.knockbackCenter).magnitude());
          const Vec2 held = player->rb2->velocity() - d * p.ReculForce;
          handError.push_back((player->main_1->velocity() - held).magnitude());
          clawError.push_back((claw().rb->velocity() - held).magnitude());
        },
        d);
    ASSERT_EQ(torsoError.size(), size_t(p.PrepTime - 1));
    for (auto* errors : {&torsoError, &hipError, &handError, &clawError})
      for (float e : *errors) EXPECT_LT(e, 1e-4f);
    w.step(60);
  }
}

TEST_F(Claw, UsesInARowSpinInOppositeDirections) {
  const Punch& p = *claw().DataPunch;
  std::vector<int> signs;
  for (int i = 0; i < 3; ++i) {
    float spin = 0;
    use([&](int n) {
      if (n > p.PrepTime && n < p.AttackTime) spin += player->main_1->angularVelocity();
    });
    signs.push_back(claw().dir);
    // The hand turns the way of the spin sign.
    EXPECT_GT(spin * float(claw().dir), 0) << "use " << i;
    w.step(60);
  }
  EXPECT_EQ(signs[1], -signs[0]);
  EXPECT_EQ(signs[2], signs[0]);
}

TEST_F(Claw, EveryHitDealsFullDamageWithItsEffectsAndABlowBeyondTheHealthMarks) {
  const Punch& p = *claw().DataPunch;
  PlayerDirection& a = farEnemy(1000);
  PlayerDirection& b = farEnemy(1000);
  PlayerDirection& marked = farEnemy(p.Damage / 2);
  audio().clearPlays();
  int shakes = 0;
  std::vector<int> particles;
  Vec2 centreA{}, touchedA{}, handAtHit{}, markedCentre{};
  use([&](int n) {
    if (cam->checkTime == GriffePl::kShakeSteps) ++shakes, cam->checkTime = 0;
    if (n == 3) claw().contactEnnemy(a.Char.get(), a.tete.get());
    if (n == 4) {
      centreA = a.Char->centre->velocity();
      touchedA = a.tete->velocity();
      handAtHit = player->main_1->velocity();
      particles.push_back(activeParticles());
    }
    if (n == 10) claw().contactEnnemy(b.Char.get(), b.rb.get());
    if (n == 11) particles.push_back(activeParticles());
    if (n == 15) claw().contactEnnemy(marked.Char.get(), marked.rb.get());
    if (n == 16) {
      markedCentre = marked.Char->centre->velocity();
      particles.push_back(activeParticles());
    }
  });
  for (PlayerDirection* v : {&a, &b}) {
    EXPECT_NEAR(v->Char->MaxHp, 1000 - p.Damage, 1e-3f);
    EXPECT_NEAR(v->Char->stunDuration, p.StunTime / 1.7f, 1e-4f);
    EXPECT_TRUE(v->Char->entier);
  }
  EXPECT_EQ(shakes, 3) << "every hit shakes the camera";
  EXPECT_EQ(particles, (std::vector<int>{1, 2, 3})) << "and shows a particle";
  EXPECT_EQ(plays({"slash", "hit", "punch"}), 3u + 1u) << "a hit sound each, and the strike";
  // The whole victim is thrown by the hand, the touched part a tenth as hard.
  EXPECT_NEAR(centreA.x, handAtHit.x * p.knockbackTouch, 1e-3f);
  EXPECT_NEAR(centreA.y, handAtHit.y * p.knockbackTouch, 1e-3f);
  EXPECT_NEAR(touchedA.x, handAtHit.x * p.knockbackTouch / 10, 1e-3f);
  // The marked victim dies of the blow, cut apart, and is not thrown.
  EXPECT_FALSE(marked.Char->entier);
  EXPECT_TRUE(marked.Char->InstantDeath);
  EXPECT_LT(markedCentre.magnitude(), 5);
}

TEST_F(Claw, AWeaponContactIsAClashAtAnyStepAndTheSpinGoesOn) {
  hb::RigidBody& enemyBlade = looseBody(WeaponTag, EnemySideHitboxLayer);
  const Punch& p = *claw().DataPunch;
  for (int at : {2, p.PrepTime + 2}) {
    SCOPED_TRACE(testing::Message() << "weapon met in step " << at);
    PlayerDirection& v = farEnemy(1000);
    audio().clearPlays();
    Vec2 torso{}, hip{}, aim{};
    float stunBras = 0;
    bool slashAfter = false;
    int particles = 0;
    const int ended = use([&](int n) {
      if (n == at) claw().contactEnnemy(nullptr, &enemyBlade);
      if (n == at + 1) {
        torso = player->rb->velocity();
        hip = player->rb2->velocity();
        aim = claw().dirHit;
        stunBras = player->stunBras;
        slashAfter = claw().Slash;
        particles = activeParticles();
      }
      if (n == at + 3) claw().contactEnnemy(v.Char.get(), v.rb.get());
    });
    EXPECT_FLOAT_EQ(stunBras, GriffePl::kClashArmBlock);
    EXPECT_NEAR(torso.x, -50 * aim.x, 1e-3f);
    EXPECT_NEAR(hip.y, -50 * aim.y, 1e-3f);
    EXPECT_TRUE(slashAfter) << "the clash does not stop the spin";
    EXPECT_EQ(particles, 1);
    EXPECT_EQ(plays({"clash"}), 1u);
    EXPECT_NEAR(v.Char->MaxHp, 1000 - p.Damage, 1e-3f) << "a later body is still hit";
    EXPECT_EQ(ended, p.AttackTime + p.RecoveryTime - 2);
    w.step(80);
  }
}

TEST_F(Claw, AMissEndsAtAttackTimeAHitAfterRecoveryAndAStunAborts) {
  const Punch& p = *claw().DataPunch;
  struct Case {
    int contactStep; // 0: none
    int endStep;
    bool damaged;
  };
  const Case cases[] = {{0, p.AttackTime, false},
                        {9, p.AttackTime + p.RecoveryTime - 2, true},
                        // Processed once the spin is over: nothing dealt, yet it recovers.
                        {p.AttackTime - 1, p.AttackTime + p.RecoveryTime - 2, false}};
  // Every dash runs a few metres: away from the enemies that wait far to the right.
  const Vec2 left{-1, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "contact in step " << c.contactStep);
    PlayerDirection& v = farEnemy(1000);
    bool trail = false, box = false, colour = false;
    const int ended = use(
        [&](int n) {
          if (n == c.contactStep) claw().contactEnnemy(v.Char.get(), v.rb.get());
          if (n == p.HitboxTime + 1) {
            trail = claw().Trail->activeSelf();
            box = claw().hitBox->enabled();
            const hb::Color k = claw().swordSp->color, want = p.color;
            colour = k.r == want.r && k.g == want.g && k.b == want.b;
          }
        },
        left);
    EXPECT_EQ(ended, c.endStep);
    EXPECT_TRUE(trail && box && colour);
    EXPECT_FALSE(claw().Trail->activeSelf());
    EXPECT_FALSE(claw().hitBox->enabled());
    EXPECT_FALSE(claw().Slash);
    EXPECT_EQ(claw().time, 0);
    expectArmHeld(*player);
    EXPECT_EQ(v.Char->MaxHp < 1000, c.damaged);
    w.step(60);
  }

  // A stun aborts the spin mid-way; the next press starts afresh.
  use(
      [&](int n) {
        if (n == p.PrepTime + 2) player->Char->StunActivate(1);
      },
      left);
  EXPECT_FALSE(claw().enabled());
  EXPECT_FALSE(claw().hitBox->enabled());
  EXPECT_FALSE(claw().Trail->activeSelf());
  EXPECT_EQ(claw().time, 0);
  EXPECT_EQ(claw().realtime, 0);
  expectArmHeld(*player);
  w.step(100);
  ASSERT_FALSE(player->Char->stun);
  EXPECT_EQ(use(nullptr, left), p.AttackTime);
}

TEST_F(Claw, TheClawTearsTheEnemyInFrontThroughItsRelay) {
  PlayerDirection& e = w.fighter("enemy", {2.5f, 0});
  if (auto* ai = e.object().getComponent<ennemyManag>()) ai->cancelInvoke();
  w.step(20);
  setHealth(*e.Char, 100);
  const Punch& p = *claw().DataPunch;
  // One spin sign swings the claw up over the enemy, the other through it: two uses in a row
  // take both.
  float dealt = 0;
  for (int i = 0; i < 2; ++i) {
    const float before = e.Char->MaxHp;
    use(nullptr);
    // The relay reports one character once per 0.4 s, however many limbs the claw crosses.
    EXPECT_LE(before - e.Char->MaxHp, p.Damage + 1e-3f);
    dealt += before - e.Char->MaxHp;
  }
  EXPECT_GT(dealt, 0) << "the dash and spin reach an enemy in front";
}

} // namespace

namespace {

using hb::Vec2;

// Both weapon powers push a touched object with their own body: the claw at half its speed,
// the gauntlet at its full speed.
TEST_F(Claw, AnObjectTouchedIsPushedByThePowersOwnBody) {
  struct Case {
    int power;
    float share;
  };
  for (const Case c : {Case{3, 0.5f}, Case{4, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << "power " << c.power);
    cc->AbilitiesNum[0] = c.power;
    cc->equipPower(c.power);
    w.step(1);
    auto* m = dynamic_cast<MeleePower*>(cc->secAbility.get());
    ASSERT_NE(m, nullptr);
    hb::RigidBody& crate = looseBody(ObjectTag, 0);
    Vec2 own{}, pushed{};
    int n = 0;
    auto& probe = w.probe([&] {
      if (n == 10) m->contactObject(&crate);
      if (n == 11) own = m->rb->velocity(), pushed = crate.velocity();
    });
    cc->stam = 1;
    player->direction = {1, 0};
    cc->onPress(0);
    for (n = 1; n <= 12; ++n) w.step(1);
    probe.fn = nullptr;
    player->direction = {};
    ASSERT_GT(own.magnitude(), 0.5f);
    EXPECT_NEAR(pushed.x, own.x * c.share, 1e-4f);
    EXPECT_NEAR(pushed.y, own.y * c.share, 1e-4f);
    w.step(60);
  }
}

} // namespace

namespace {

// Held idle, neither power topples the player nor keeps it from walking.
TEST_F(Claw, ThePlayerStandsAndWalksWithEitherPowerInHand) {
  for (int p : {3, 4}) {
    SCOPED_TRACE(testing::Message() << "power " << p);
    cc->AbilitiesNum[0] = p;
    if (cc->SecondPowerValue != p) cc->equipPower(p); // as a press does
    w.step(20);
    int fallen = 0;
    for (int i = 0; i < 300; ++i) {
      w.step(1);
      if (!hbtest::FighterWorld::pose(*player).standing()) ++fallen;
    }
    EXPECT_EQ(fallen, 0);
    const float x0 = player->rb2->position().x;
    player->direction = {p == 3 ? 1.0f : -1.0f, 0};
    for (int i = 0; i < 250; ++i) {
      w.step(1);
      if (hbtest::FighterWorld::pose(*player).fallen()) ++fallen;
    }
    player->direction = {};
    EXPECT_EQ(fallen, 0);
    EXPECT_GT(std::fabs(player->rb2->position().x - x0), 10);
    EXPECT_FALSE(cc->secAbility->enabled());
    w.step(50);
  }
}

} // namespace
