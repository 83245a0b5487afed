// The sword on the real rig, equipped by the player's controller: its template and wiring,
// the damage and stun by the processing step, the cut mark, the clash after step 12, the end
// of a miss and of a hit, the stamina it gives back, the aim held when the joystick is let
// go, the abort, and real blade contacts through the weapon relay.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/player/combat_content.h"
#include "content/weapons/sword.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "tests/game/player/sword/sword_fixture.h"

namespace {

using hb::Vec2;
using swordtest::SwordWorld;

bool sameColour(hb::Color a, hb::Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The arm state a use leaves behind (end and abort alike).
void expectArmHeld(const PlayerDirection& pd) {
  EXPECT_FALSE(pd.Combat);
  EXPECT_FALSE(pd.controlBras);
  EXPECT_TRUE(pd.controlBras2);
  EXPECT_TRUE(pd.controlArme);
  EXPECT_FALSE(pd.mainH_1->useLimits());
}

TEST_F(SwordWorld, TheControllerEquipsTheSwordTemplateOnTheHand) {
  ASSERT_NE(sword, nullptr) << "power 2 should be the sword's slicePl";
  EXPECT_EQ(cc->weaponTypeAbility.at(0), content::SwordTemplate);
  EXPECT_EQ(cc->SecondPowerValue, 2);
  hb::SceneObject& o = sword->object();
  EXPECT_TRUE(o.compareTag(WeaponTag));
  EXPECT_EQ(o.layer(), PlayerSideHitboxLayer);
  auto* hinge = o.getComponent<hb::HingeJoint>();
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(hinge->connectedBody(), player->main_1.get());
  auto* relay = o.getComponent<arme>();
  ASSERT_NE(relay, nullptr);
  ASSERT_FALSE(relay->Ability.empty());
  EXPECT_EQ(relay->Ability[0].get(), sword);
  EXPECT_EQ(sword->cc.get(), cc);
  EXPECT_EQ(sword->playMove.get(), player);
  EXPECT_EQ(sword->DataPunch, content::punchRecord(content::SwordRecord));
  EXPECT_NE(sword->weaponData, nullptr);
  EXPECT_FALSE(sword->enabled());
  EXPECT_FALSE(sword->hitBox->enabled());
  EXPECT_TRUE(sword->hitBox->isTrigger());
  EXPECT_FALSE(sword->Trail->activeSelf());

  // The record fits the swing: the three damage bands are reachable, recovery ends.
  const Punch& p = *sword->DataPunch;
  EXPECT_LE(p.HitboxTime, slicePl::kHalfUpTo);
  EXPECT_GT(p.AttackTime, slicePl::kClashAfter + 1);
  EXPECT_GE(p.RecoveryTime, 2);
  EXPECT_EQ(p.sounds.size(), 7u);

  // Weapon-holding arm while equipped; the arm is given back when another power replaces it.
  EXPECT_TRUE(player->controlArme);
  EXPECT_FALSE(player->controlBras);
  EXPECT_FALSE(player->mainH_1->useLimits());
  hb::Ref<hb::SceneObject> swordObject = &o;
  cc->stam = 1;      // with no stamina left the controller would take the sword back at once
  cc->equipPower(0); // the base punch: no power takes the arm again
  EXPECT_TRUE(player->controlBras);
  EXPECT_TRUE(player->controlBras2);
  EXPECT_FALSE(player->controlArme);
  EXPECT_TRUE(player->mainH_1->useLimits());
  w.step(1);
  EXPECT_FALSE(swordObject && swordObject->activeInHierarchy())
      << "the sword's object goes with the power";
}

TEST_F(SwordWorld, DamageAndStunFollowTheStepAtWhichTheContactIsProcessed) {
  struct Case {
    int contactStep; // the contact comes in this step's world step, processed in the next
    float share;
  };
  const Case cases[] = {{1, 0.5f},      {3, 0.5f},  {4, 1 / 1.5f}, {8, 1 / 1.5f},
                        {11, 1 / 1.5f}, {12, 1.0f}, {16, 1.0f}};
  const Punch& p = *sword->DataPunch;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "contact in step " << c.contactStep);
    PlayerDirection& v = farEnemy(1000);
    float before = 0, atProcessing = 0;
    swing([&](int n) {
      if (n == c.contactStep) {
        before = v.Char->MaxHp;
        sword->contactEnnemy(v.Char.get(), v.rb.get());
      }
      if (n == c.contactStep + 1) atProcessing = v.Char->MaxHp;
    });
    EXPECT_FLOAT_EQ(before, 1000) << "nothing is dealt in the contact's own step";
    EXPECT_NEAR(1000 - atProcessing, p.Damage * c.share, 1e-3f);
    EXPECT_NEAR(v.Char->MaxHp, 1000 - p.Damage * c.share, 1e-3f) << "one hit per contact";
    EXPECT_NEAR(v.Char->stunDuration, p.StunTime * c.share / 1.7f, 1e-4f);
    EXPECT_TRUE(v.Char->stun);
    w.step(40);
  }
}

TEST_F(SwordWorld, ABlowBeyondTheHealthMarksTheVictimToBeCutApart) {
  const Punch& p = *sword->DataPunch;
  ASSERT_GT(p.Damage, 10);
  // Health 10 against the full Damage: marked even though the half share leaves them alive,
  // and their parts are not thrown; a victim with health to spare is thrown.
  std::vector<PlayerDirection*> marked{&farEnemy(10), &farEnemy(10), &farEnemy(10)};
  PlayerDirection& whole = farEnemy(1000);
  std::vector<Vec2> markedSpeed(marked.size());
  Vec2 wholeSpeed{};
  swing([&](int n) {
    if (n >= 1 && n <= 3) {
      PlayerDirection& v = *marked[size_t(n - 1)];
      sword->contactEnnemy(v.Char.get(), v.rb.get());
    }
    if (n >= 2 && n <= 4) markedSpeed[size_t(n - 2)] = marked[size_t(n - 2)]->rb->velocity();
    if (n == 5) sword->contactEnnemy(whole.Char.get(), whole.rb.get());
    if (n == 6) wholeSpeed = whole.rb->velocity();
  });
  for (size_t i = 0; i < marked.size(); ++i) {
    EXPECT_FALSE(marked[i]->Char->entier);
    EXPECT_NEAR(marked[i]->Char->MaxHp, 10 - p.Damage * 0.5f, 1e-4f);
    EXPECT_FALSE(marked[i]->Char->InstantDeath);
    EXPECT_LT(markedSpeed[i].x, p.knockbackCenter / 2) << "a marked victim is not thrown";
  }
  EXPECT_TRUE(whole.Char->entier);
  // The touched part is thrown along the aim (right after the sword's step).
  EXPECT_NEAR(wholeSpeed.x, p.knockbackCenter * sword->dirHit.x, 1e-3f);
  EXPECT_NEAR(wholeSpeed.y, p.knockbackCenter * sword->dirHit.y, 1e-3f);

  // The next blows kill them, and their deaths cut the bodies apart: the joints that the death
  // frees come off altogether (a whole body keeps them).
  w.step(120);
  swing([&](int n) {
    if (n >= 13 && n <= 15) {
      PlayerDirection& v = *marked[size_t(n - 13)];
      sword->contactEnnemy(v.Char.get(), v.rb.get());
    }
  });
  int cut = 0;
  for (PlayerDirection* v : marked) {
    EXPECT_TRUE(v->Char->InstantDeath);
    for (auto* j : v->object().getComponentsInChildren<hb::HingeJoint>(true)) {
      if (!j->enabled()) ++cut;
      EXPECT_TRUE(!j->useLimits() || j->enabled()) << j->object().name();
    }
  }
  EXPECT_GT(cut, 0);
}

TEST_F(SwordWorld, AWeaponMetAfterStep12IsAClashThatStopsTheSwing) {
  hb::RigidBody& enemyBlade = looseBody(WeaponTag, EnemySideHitboxLayer);
  PlayerDirection& v = farEnemy(1000);
  cc->stam = 0.5f;
  const Punch& p = *sword->DataPunch;
  Vec2 torso{}, hip{}, aim{};
  float stunBras = 0, stamAtClash = 0;
  int particles = 0;
  const int ended = swing([&](int n) {
    if (n == 12) sword->contactEnnemy(nullptr, &enemyBlade);
    if (n == 13) {
      torso = player->rb->velocity();
      hip = player->rb2->velocity();
      aim = sword->dirHit;
      stunBras = player->stunBras;
      stamAtClash = cc->stam;
      particles = activeParticles();
      EXPECT_FALSE(sword->Slash);
      EXPECT_FALSE(sword->hitArme);
    }
    if (n == 15) sword->contactEnnemy(v.Char.get(), v.rb.get());
  });
  EXPECT_FLOAT_EQ(stunBras, slicePl::kClashArmBlock);
  EXPECT_NEAR(torso.x, -50 * aim.x, 1e-3f);
  EXPECT_NEAR(torso.y, -50 * aim.y, 1e-3f);
  EXPECT_NEAR(hip.x, -50 * aim.x, 1e-3f);
  EXPECT_NEAR(stamAtClash, 0.53f, 1e-5f);
  EXPECT_EQ(particles, 1);
  EXPECT_EQ(plays({"clash"}), 1u);
  EXPECT_FLOAT_EQ(v.Char->MaxHp, 1000) << "no hits after a clash";
  EXPECT_EQ(ended, p.AttackTime + p.RecoveryTime - 2) << "a clashed swing still recovers";
}

TEST_F(SwordWorld, AnEarlyWeaponContactIsNoClashAndLeavesNothingBehind) {
  hb::RigidBody& enemyBlade = looseBody(WeaponTag, EnemySideHitboxLayer);
  PlayerDirection& first = farEnemy(1000);
  PlayerDirection& second = farEnemy(1000);
  const Punch& p = *sword->DataPunch;
  swing([&](int n) {
    if (n == 5) sword->contactEnnemy(first.Char.get(), first.rb.get());
    if (n == 11) sword->contactEnnemy(nullptr, &enemyBlade); // processed at step 12
    if (n == 12) {
      EXPECT_TRUE(sword->Slash);
      EXPECT_FALSE(sword->hitArme);
    }
    if (n == 15) sword->contactEnnemy(second.Char.get(), second.rb.get());
  });
  EXPECT_LT(player->stunBras, slicePl::kClashArmBlock);
  EXPECT_EQ(plays({"clash"}), 0u);
  EXPECT_NEAR(first.Char->MaxHp, 1000 - p.Damage / 1.5f, 1e-3f)
      << "the last victim is not hit again";
  EXPECT_NEAR(second.Char->MaxHp, 1000 - p.Damage, 1e-3f) << "a later body hit is a hit";
}

TEST_F(SwordWorld, AMissEndsAtAttackTimeAndAHitAfterRecovery) {
  const Punch& p = *sword->DataPunch;
  struct Case {
    int contactStep; // 0: a miss
    int endStep;
    bool damaged;
  };
  const Case cases[] = {{0, p.AttackTime, false},
                        {8, p.AttackTime + p.RecoveryTime - 2, true},
                        // Processed when the swing is over: nothing dealt, yet it recovers.
                        {p.AttackTime - 1, p.AttackTime + p.RecoveryTime - 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "contact in step " << c.contactStep);
    PlayerDirection& v = farEnemy(1000);
    cc->stam = 0.2f;
    bool trailDuringSwing = false, bladeDuringSwing = false;
    const int ended = swing([&](int n) {
      if (n == c.contactStep) sword->contactEnnemy(v.Char.get(), v.rb.get());
      if (n == 10) {
        trailDuringSwing = sword->Trail->activeSelf();
        bladeDuringSwing = sword->hitBox->enabled();
        EXPECT_TRUE(sameColour(sword->swordSp->color, slicePl::kSwingColour));
      }
    });
    EXPECT_EQ(ended, c.endStep);
    EXPECT_TRUE(trailDuringSwing);
    EXPECT_TRUE(bladeDuringSwing);
    EXPECT_FALSE(sword->Trail->activeSelf());
    EXPECT_FALSE(sword->hitBox->enabled());
    EXPECT_FALSE(sword->Slash);
    EXPECT_EQ(sword->time, 0);
    EXPECT_TRUE(sameColour(sword->swordSp->color, slicePl::kRestColour));
    expectArmHeld(*player);
    EXPECT_EQ(v.Char->MaxHp < 1000, c.damaged);
    EXPECT_NEAR(cc->stam, c.damaged ? 0.2f + slicePl::kHitStamina : 0.2f, 1e-5f);
    w.step(30);
  }
}

TEST_F(SwordWorld, EveryHitOfASwingCountsButOnlyTheFirstShowsItsEffects) {
  for (int otherParam : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "otherParam " << otherParam);
    useRecord([&](Punch& p) { p.otherParam = otherParam; });
    const Punch& p = *sword->DataPunch;
    PlayerDirection& a = farEnemy(1000);
    PlayerDirection& b = farEnemy(1000);
    PlayerDirection& c = farEnemy(1000);
    cc->stam = 0.1f;
    audio().clearPlays();
    int particlesAfterFirst = 0, particlesAfterLast = 0;
    float shakeAfterLater = -1;
    swing([&](int n) {
      if (n == 13) sword->contactEnnemy(a.Char.get(), a.rb.get());
      if (n == 14) {
        particlesAfterFirst = activeParticles();
        EXPECT_FLOAT_EQ(cam->checkTime, slicePl::kShakeSteps);
        EXPECT_FLOAT_EQ(cam->powerCheck, slicePl::kShakePower);
        cam->checkTime = 0;
        sword->contactEnnemy(b.Char.get(), b.rb.get());
      }
      if (n == 15) sword->contactEnnemy(c.Char.get(), c.tete.get());
      if (n == 16) {
        particlesAfterLast = activeParticles();
        shakeAfterLater = cam->checkTime;
      }
    });
    for (PlayerDirection* v : {&a, &b, &c}) EXPECT_NEAR(v->Char->MaxHp, 1000 - p.Damage, 1e-3f);
    EXPECT_NEAR(cc->stam, 0.1f + 3 * slicePl::kHitStamina, 1e-5f);
    EXPECT_EQ(plays({"slash", "hit", "punch"}), 1u) << "one hit sound per swing";
    EXPECT_EQ(plays({"whoosh"}), 1u) << "the swing sound at set-up";
    EXPECT_EQ(particlesAfterFirst, 1);
    EXPECT_EQ(particlesAfterLast, otherParam == 1 ? 3 : 1);
    EXPECT_FLOAT_EQ(shakeAfterLater, otherParam == 1 ? slicePl::kShakeSteps : 0);
    w.step(60); // the particles go back to the pool
  }
}

TEST_F(SwordWorld, LettingGoOfTheJoystickKeepsTheSwingOnItsLine) {
  int n = 0;
  auto& probe = w.probe([&] { ++n; });
  press({1, 0});
  w.step(2);
  player->direction = {0, 1};
  w.step(1);
  EXPECT_NEAR(sword->dirHit.x, 0.25f, 1e-6f);
  EXPECT_NEAR(sword->dirHit.y, 0.75f, 1e-6f);
  player->direction = {};
  w.step(1);
  EXPECT_NEAR(sword->dirHit.x, 0.25f, 1e-6f);
  EXPECT_NEAR(sword->dirHit.y, 0.75f, 1e-6f);
  EXPECT_NEAR(player->direction.x, 0.25f, 1e-6f) << "the fighter holds the aim too";
  EXPECT_NEAR(player->direction.y, 0.75f, 1e-6f);
  w.step(40);
  probe.fn = nullptr;

  // otherParam 1: the aim is the joystick itself.
  useRecord([](Punch& p) { p.otherParam = 1; });
  press({1, 0});
  w.step(2);
  player->direction = {0, 0.5f};
  w.step(1);
  EXPECT_NEAR(sword->dirHit.x, 0, 1e-6f);
  EXPECT_NEAR(sword->dirHit.y, 0.5f, 1e-6f);
}

TEST_F(SwordWorld, AStunAbortsTheSwingAndTheNextPressStartsAfresh) {
  press({1, 0});
  w.step(8);
  ASSERT_TRUE(sword->enabled());
  ASSERT_TRUE(sword->hitBox->enabled());
  player->Char->StunActivate(1);
  w.step(1);
  EXPECT_FALSE(sword->enabled());
  EXPECT_FALSE(sword->hitBox->enabled());
  EXPECT_FALSE(sword->Trail->activeSelf());
  EXPECT_FALSE(sword->Slash);
  EXPECT_EQ(sword->time, 0);
  EXPECT_EQ(sword->realtime, 0);
  EXPECT_TRUE(sameColour(sword->swordSp->color, slicePl::kRestColour));
  expectArmHeld(*player);
  w.step(100); // the stun wears off
  ASSERT_FALSE(player->Char->stun);
  press({1, 0});
  w.step(1);
  EXPECT_TRUE(sword->enabled());
  EXPECT_EQ(sword->time, 1);
  EXPECT_TRUE(sword->Slash);
}

TEST_F(SwordWorld, TheHandDrawsBackThenTheHipLungesAlongTheAim) {
  const Punch& p = *sword->DataPunch;
  w.step(30);
  std::vector<float> drawBackError;
  float hipStart = player->rb2->position().x;
  swing([&](int n) {
    if (n < p.PrepTime) {
      const Vec2 want = player->rb2->velocity() - sword->dirHit * p.ReculForce;
      drawBackError.push_back((player->main_1->velocity() - want).magnitude());
    }
  });
  ASSERT_EQ(drawBackError.size(), size_t(p.PrepTime - 1));
  for (float e : drawBackError) EXPECT_LT(e, 1e-4f);
  // The lunge runs from PrepTime to AttackTime at SizeMax while the feet hold the ground.
  const float lunge = p.SizeMax * float(p.AttackTime - p.PrepTime) / 50;
  EXPECT_GT(player->rb2->position().x - hipStart, lunge * 0.5f);
}

TEST_F(SwordWorld, APressDuringTheSwingStartsItAgain) {
  press({1, 0});
  w.step(10);
  ASSERT_EQ(sword->time, 10);
  press({1, 0});
  EXPECT_FALSE(sword->Trail->activeSelf()) << "the running use is aborted first";
  EXPECT_TRUE(sword->enabled());
  w.step(1);
  EXPECT_EQ(sword->time, 1);
  EXPECT_TRUE(sword->Trail->activeSelf());
  EXPECT_FALSE(sword->hitBox->enabled()) << "the blade reports again from HitboxTime";
}

TEST_F(SwordWorld, AnObjectTouchedTakesHalfTheBladeSpeed) {
  hb::RigidBody& crate = looseBody(ObjectTag, 0);
  Vec2 blade{}, pushed{};
  swing([&](int n) {
    if (n == 9) sword->contactObject(&crate);
    if (n == 10) {
      blade = sword->rb->velocity();
      pushed = crate.velocity();
    }
  });
  ASSERT_GT(blade.magnitude(), 1);
  EXPECT_NEAR(pushed.x, blade.x * 0.5f, 1e-4f);
  EXPECT_NEAR(pushed.y, blade.y * 0.5f, 1e-4f);
}

// ---- real contacts through the blade and the weapon relay ----------------------------------

TEST_F(SwordWorld, TheBladeCutsTheEnemyInFrontThroughItsRelay) {
  PlayerDirection& e = w.fighter("enemy", {1.6f, 0});
  w.step(20);
  setHealth(*e.Char, 100);
  cc->stam = 0.2f;
  audio().clearPlays();
  swing(nullptr);
  const float dealt = 100 - e.Char->MaxHp;
  EXPECT_GT(dealt, 0) << "the swing reaches an enemy at arm's length";
  // The relay reports this one enemy once per 0.4 s, however many limbs the blade crosses.
  const Punch& p = *sword->DataPunch;
  EXPECT_LE(dealt, p.Damage + 1e-3f);
  EXPECT_NEAR(cc->stam, 0.2f + slicePl::kHitStamina, 1e-5f);
  EXPECT_EQ(plays({"slash", "hit", "punch"}), 1u);
}

TEST_F(SwordWorld, TheBladeClashesWithAnEnemyBladeLateInTheSwing) {
  // An enemy's blade held still where the swing passes late (the hit box reaches x 1 to 1.4
  // at head height after step 13).
  hb::RigidBody& enemyBlade = looseBody(WeaponTag, EnemySideHitboxLayer);
  enemyBlade.object().getComponent<hb::BoxCollider>()->setSize({0.1f, 2.0f});
  enemyBlade.setPosition({2.0f, 1.6f});
  enemyBlade.setBodyType(hb::BodyType::Kinematic);
  w.step(1);
  audio().clearPlays();
  int clashStep = 0;
  swing([&](int n) {
    if (!clashStep && player->stunBras >= slicePl::kClashArmBlock) clashStep = n;
  });
  EXPECT_GT(clashStep, slicePl::kClashAfter);
  EXPECT_EQ(plays({"clash"}), 1u);
}

} // namespace

namespace {

using swordtest::SwordWorld;

// The sword in hand, idle, neither topples the player nor keeps it from walking.
TEST_F(SwordWorld, ThePlayerStandsAndWalksWithTheSwordInHand) {
  int fallen = 0;
  w.step(20); // settled with the sword
  for (int i = 0; i < 500; ++i) {
    w.step(1);
    if (!hbtest::FighterWorld::pose(*player).standing()) ++fallen;
  }
  EXPECT_EQ(fallen, 0);
  const float x0 = player->rb2->position().x;
  player->direction = {1, 0};
  for (int i = 0; i < 250; ++i) {
    w.step(1);
    if (hbtest::FighterWorld::pose(*player).fallen()) ++fallen;
  }
  EXPECT_EQ(fallen, 0);
  EXPECT_GT(player->rb2->position().x - x0, 10);
  EXPECT_FALSE(sword->enabled());
}

} // namespace

namespace {

// What a power's object looks like just after it is equipped: every part's place, scale,
// parent and switches, its bodies' speeds, the ability's counters.
struct PartState {
  const hb::SceneObject* parent;
  bool active;
  hb::Vec3 pos, scale;
  float rot, speed;
  std::vector<bool> enabled;
};
struct PowerState {
  std::vector<PartState> parts;
  int time = 0, timeRecovery = 0, realtime = 0;
  bool running = false;
};

float distance(hb::Vec3 a, hb::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

void collectParts(const hb::SceneObject& o, std::vector<PartState>& out) {
  for (const hb::SceneObject* c : o.children()) {
    PartState s{
        c->parent(), c->activeSelf(), c->localPosition(), c->localScale(), c->localRotation(), 0,
        {}};
    for (const auto& comp : c->components()) s.enabled.push_back(comp->enabled());
    if (auto* b = c->getComponent<hb::RigidBody>()) s.speed = b->velocity().magnitude();
    out.push_back(std::move(s));
    collectParts(*c, out);
  }
}

PowerState stateOf(const combatControl& cc) {
  PowerState s;
  collectParts(*cc.SecondWeapon, s.parts);
  if (auto* a = dynamic_cast<AbilityBase*>(cc.secAbility.get())) {
    s.time = a->time, s.timeRecovery = a->timeRecovery, s.realtime = a->realtime;
    s.running = a->enabled();
  }
  return s;
}

void expectSameState(const PowerState& fresh, const PowerState& back) {
  EXPECT_EQ(back.time, fresh.time);
  EXPECT_EQ(back.timeRecovery, fresh.timeRecovery);
  EXPECT_EQ(back.realtime, fresh.realtime);
  EXPECT_EQ(back.running, fresh.running);
  ASSERT_EQ(back.parts.size(), fresh.parts.size());
  for (size_t i = 0; i < fresh.parts.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "part " << i);
    const PartState &f = fresh.parts[i], &b = back.parts[i];
    EXPECT_EQ(b.parent, f.parent);
    EXPECT_EQ(b.active, f.active);
    EXPECT_NEAR(distance(b.pos, f.pos), 0, 1e-4f);
    EXPECT_NEAR(distance(b.scale, f.scale), 0, 1e-4f);
    EXPECT_NEAR(b.rot, f.rot, 1e-3f);
    EXPECT_EQ(b.speed, 0);
    EXPECT_EQ(b.enabled, f.enabled);
  }
}

// Each power used, put away for another and equipped again: the same object comes back
// (nothing is built), at the hand, in the state it had when it was first equipped, and its
// next use runs as the first did.
TEST_F(SwordWorld, APowerEquippedAgainComesBackAsItWasFirstEquipped) {
  const hb::SceneObject& hand = player->main_1->object();
  for (int p = 1; p <= power::kCount; ++p) {
    SCOPED_TRACE(testing::Message() << "power " << p);
    cc->stam = 1;
    cc->AbilitiesNum[0] = p;
    if (cc->SecondPowerValue != p) cc->equipPower(p);
    hb::SceneObject* obj = cc->SecondWeapon.get();
    ASSERT_NE(obj, nullptr);
    const PowerState fresh = stateOf(*cc);
    int firstUse = 0;
    // A use to its end, a while with another power, and back.
    for (int round = 0; round < 2; ++round) {
      cc->stam = 1;
      player->direction = {1, 0.3f};
      cc->onPress(0);
      cc->onRelease(0);
      EXPECT_TRUE(cc->secAbility->enabled()) << "fired";
      int steps = 0;
      for (; steps < 150 && cc->secAbility->enabled(); ++steps) w.step(1);
      if (round == 0) firstUse = steps;
      EXPECT_EQ(steps, firstUse) << "each use the same";
      player->direction = {};
      EXPECT_FALSE(cc->secAbility->enabled()) << "the use ends";
      w.step(20);
      cc->equipPower(p == power::kSword ? 3 : power::kSword);
      w.step(10);
      EXPECT_FALSE(obj->activeInHierarchy()) << "put away";
      cc->stam = 1;
      cc->equipPower(p);
      ASSERT_EQ(cc->SecondWeapon.get(), obj) << "the same object comes back";
      EXPECT_TRUE(obj->activeInHierarchy());
      if (power::mount(p) != power::Mount::HandWhip)
        EXPECT_NEAR((obj->position2() - hand.position2()).magnitude(), 0, 1e-4f);
      else
        EXPECT_EQ(obj->localPosition(), combatControl::kWhipMount);
      expectSameState(fresh, stateOf(*cc));
    }
    w.step(20);
  }
}

} // namespace
