// The whipper's whip slash on real rigs: the kind's whip, dodge and list; the weapon shown only
// during a use and riding the whip's line; the draws of every tenth lash step (spin reversals,
// dodges only on the ground and within the draw's range); the lasting slow-down below half
// health; the knock-back against the hand's motion with one shake and particle per use; hits
// that still hurt after a clash or AttackTime; the abort; real lashes through the relay.
#include <cmath>
#include <set>
#include <vector>

#include "tests/game/abilities/whip_slash/whip_fixture.h"

namespace {

using hb::Vec2;
using whipslash::WhipSlash;

// The weapon is sent to this point in each lash step: the mean of line points kTipPoint and
// kTipPoint + 1, so points at (4, 1) and (6, 3) give (5, 2). The line must therefore hold at least
// kTipPoint + 2 points, which the first test checks.
Vec2 midpoint(const whipSlice& s) {
  return (s.whip->worldPoint(whipSlice::kTipPoint) + s.whip->worldPoint(whipSlice::kTipPoint + 1)) *
         0.5f;
}

TEST_F(WhipSlash, TheKindCarriesAWhipTheDodgeAndListsTheLash) {
  PlayerDirection& p = whipper({0, 0});
  auto* ai = p.object().getComponent<ennemyManag>();
  auto* lash = p.object().getComponent<whipSlice>();
  ASSERT_TRUE(ai && lash);
  // The lash is appended after the abilities shared with the first enemy kind, so it sits at the
  // back of this list, and its range at the back of the parallel list.
  ASSERT_EQ(ai->abilities.size(), content::firstEnemyAbilities().size() + 1);
  EXPECT_EQ(ai->abilities.back().get(), lash);
  EXPECT_EQ(ai->rangeAbilities.back(), content::whipperMove().range);
  EXPECT_FALSE(lash->enabled());
  ASSERT_NE(lash->esquive.get(), nullptr);
  EXPECT_FALSE(lash->esquive->enabled());
  EXPECT_EQ(lash->esquive->playMove.get(), &p);
  // The dodge is switched on by a draw inside a lash. If it were also listed here, the controller
  // could start it as an ability of its own.
  for (auto& a : ai->abilities) EXPECT_NE(a.get(), lash->esquive.get()) << "only the lash dodges";

  ASSERT_NE(p.arme.get(), nullptr);
  hb::SceneObject& weapon = p.arme->object();
  EXPECT_TRUE(weapon.compareTag(WeaponTag));
  EXPECT_FALSE(weapon.activeSelf()) << "the weapon is hidden between uses";
  EXPECT_EQ(&lash->hitBox->object(), &weapon);
  EXPECT_FALSE(lash->hitBox->enabled());
  auto* relay = weapon.getComponent<arme>();
  ASSERT_NE(relay, nullptr);
  ASSERT_EQ(relay->Ability.size(), 1u);
  EXPECT_EQ(relay->Ability[0].get(), lash);
  EXPECT_TRUE(p.controlArme);

  const Punch& r = *lash->DataPunch;
  // A use that hit or clashed ends at AttackTime + RecoveryTime - 2, so a value below 2 would end
  // it before AttackTime.
  EXPECT_GE(r.RecoveryTime, 2);
  EXPECT_EQ(r.sounds.size(), 2u);
  w.step(100);
  EXPECT_EQ(lash->whip->positionCount(), content::WhipperWhipPoints);
  EXPECT_GT(content::WhipperWhipPoints, whipSlice::kTipPoint + 1);
  EXPECT_TRUE(hbtest::FighterWorld::pose(p).standing()) << "the whip does not topple its holder";
}

TEST_F(WhipSlash, TheWeaponShowsOnlyDuringAUseAndRidesTheLine) {
  PlayerDirection& p = whipper({0, 0});
  w.step(20);
  whipSlice& s = lashOf(p);
  const Punch& r = *s.DataPunch;
  // Indexed by the step number, which starts at 1 and reaches AttackTime on a miss; slot 0 stays
  // unused.
  std::vector<bool> shown(size_t(r.AttackTime + 1)), open(shown.size()), combat(shown.size());
  std::vector<hb::Color> tint(shown.size());
  std::vector<float> offLine;
  Vec2 target{};
  hb::SceneObject* trail = p.arme->object().getComponent<arme>()->trail.get();
  bool trailOn = true;
  const int ended = run(s, [&](int n) {
    shown[size_t(n)] = p.arme->object().activeSelf();
    open[size_t(n)] = s.hitBox->enabled();
    combat[size_t(n)] = p.Combat;
    tint[size_t(n)] = p.arme->object().getComponent<hb::SpriteView>()->color;
    if (n < r.AttackTime) {
      trailOn = trailOn && trail->activeSelf();
      // The weapon's position is compared with the midpoint stored one step earlier, because the
      // move ordered in a step is complete only at the next reading. Step 1 has no earlier
      // midpoint. Storing the new target before this comparison would measure the wrong pair.
      if (n > 1) offLine.push_back((p.arme->position() - target).magnitude());
      target = midpoint(s);
    }
  });
  ASSERT_EQ(ended, r.AttackTime) << "a miss ends at AttackTime";
  for (int n = 1; n < r.AttackTime; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(shown[size_t(n)]);
    // The hit box opens later than the weapon appears: the weapon shows from step 1, but touches
    // count only from HitboxTime up to the step before AttackTime.
    EXPECT_EQ(open[size_t(n)], n >= r.HitboxTime);
    EXPECT_FALSE(combat[size_t(n)]) << "the whip never takes Combat";
    EXPECT_EQ(tint[size_t(n)], content::WhipperTrailColor);
  }
  EXPECT_TRUE(trailOn);
  for (float d : offLine) EXPECT_LT(d, 1e-3f) << "each step ends on the point it was sent to";
  EXPECT_FALSE(shown[size_t(r.AttackTime)]);
  EXPECT_FALSE(open[size_t(r.AttackTime)]);
  EXPECT_EQ(tint[size_t(r.AttackTime)], whipSlice::kRestColour);
  EXPECT_FALSE(trail->activeSelf());
  EXPECT_FALSE(p.Combat);
  EXPECT_FALSE(p.controlBras);
  // A use that runs to its end gives the second arm back, unlike an aborted one, which leaves this
  // flag false.
  EXPECT_TRUE(p.controlBras2);
  EXPECT_TRUE(p.controlArme);
  EXPECT_FALSE(p.mainH_1->useLimits());
  EXPECT_EQ(s.time, 0);
}

TEST_F(WhipSlash, DrawsComeEveryTenthLashStepAndDodgeOnlyOnTheGround) {
  struct Case {
    const char* where;
    Vec2 at; // beyond the floor's end, the whipper falls
    int chanceJump;
    bool dodges;
  };
  // The draw's upper bound is excluded and a dodge needs a 2: chanceJump 3 can give it, 2 cannot.
  // The second case allows the 2 but has no ground, so each condition is tested alone.
  const Case cases[] = {
      {"on the ground", {0, 0}, 3, true},
      {"in the air", {150, 5}, 3, false},
      {"on the ground, a draw that cannot come up 2", {-30, 0}, 2, false},
  };
  // Every whipper made before the first use, so that the test's probe runs after their steps.
  std::vector<PlayerDirection*> owners;
  for (const Case& c : cases) owners.push_back(&whipper(c.at));
  w.step(20);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.where);
    whipSlice& s = lashOf(*owners[i]);
    Punch& r = ownRecord(s);
    // Draws can fall on steps 10, 20 and so on to 60, at most six per use and 48 over the eight
    // uses. With one reversal in four, seeing none in 48 draws has odds of about one in a million.
    r.PrepTime = 5, r.AttackTime = 60;
    s.chanceJump = c.chanceJump;
    std::set<int> flips, dodges;
    for (int use = 0; use < 8; ++use) {
      int sense = 0;
      bool dodging = false;
      run(s, [&](int n) {
        // At step 1 there is no earlier direction, and the initial 0 would count as a reversal.
        if (n > 1 && s.dir != sense) flips.insert(n);
        sense = s.dir;
        // Only the step that switches the dodge on is recorded. It stays enabled for several
        // steps, and those in between are not multiples of ten.
        if (s.esquive->enabled() && !dodging) dodges.insert(n);
        dodging = s.esquive->enabled();
      });
      // A dodge runs on by itself; the next lash waits for it.
      for (int i = 0; i < 100 && s.esquive->enabled(); ++i) w.step(1);
      w.step(5);
    }
    EXPECT_FALSE(flips.empty()) << "one draw in four reverses the spin";
    for (int n : flips) EXPECT_TRUE(n % 10 == 0 && n >= r.PrepTime && n <= r.AttackTime) << n;
    EXPECT_EQ(!dodges.empty(), c.dodges);
    for (int n : dodges) EXPECT_TRUE(n % 10 == 0 && n <= r.AttackTime) << n;
  }
}

TEST_F(WhipSlash, BelowHalfHealthTheOwnerSlowsForGood) {
  struct Case {
    float hp;
    bool slowed;
  };
  // The comparison is strict: 50 of 100 is exactly half and changes nothing, while 49.5 slows the
  // owner.
  const Case cases[] = {{100, false}, {50, false}, {49.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    PlayerDirection& p = whipper({0, 0});
    w.step(5);
    whipSlice& s = lashOf(p);
    // MAXHPt is the full health and MaxHp the current one, the value that hits lower.
    p.Char->MAXHPt = 100;
    p.Char->MaxHp = c.hp;
    const float top = p.maxSpeed;
    // Any value other than 1 will do: the slow-down sets the ratio to 1, so a surviving 3 proves
    // it was left alone.
    p.RatioJambe = 3;
    run(s, nullptr);
    p.Char->MaxHp = 100; // healed: the change stays
    w.step(40);
    run(s, nullptr);
    if (c.slowed) {
      EXPECT_FLOAT_EQ(p.speed, whipSlice::kLowHealthSpeed);
      EXPECT_FLOAT_EQ(p.maxSpeed, whipSlice::kLowHealthSpeed);
      EXPECT_FLOAT_EQ(p.RatioJambe, 1);
      EXPECT_EQ(s.chanceJump, whipSlice::kLowHealthChance);
    } else {
      EXPECT_FLOAT_EQ(p.maxSpeed, top);
      EXPECT_FLOAT_EQ(p.RatioJambe, 3);
      EXPECT_EQ(s.chanceJump, 7);
    }
    // The next case puts its whipper on the same spot, so this one has to be gone first.
    w.engine.destroy(&p.object());
    w.step(1);
  }
}

TEST_F(WhipSlash, ABodyLashedIsKnockedAgainstTheHandsMotion) {
  PlayerDirection& p = whipper({0, 0});
  // Both targets stand far beyond the whip, so the only touches are those the test reports itself
  // through contactEnnemy.
  PlayerDirection& first = target({40, 0});
  PlayerDirection& second = target({55, 0});
  w.step(10);
  whipSlice& s = lashOf(p);
  const Punch& r = *s.DataPunch;
  audio().clearPlays();
  const int k = 22;
  Vec2 hand{}, touched{}, centre{};
  int shakes = 0, particlesFirst = 0, particlesSecond = 0;
  const int ended = run(s, [&](int n) {
    // A shake sets checkTime to kShakeSteps. Clearing it after counting keeps one shake from being
    // counted twice and lets a second one show.
    if (cam->checkTime == whipSlice::kShakeSteps) ++shakes, cam->checkTime = 0;
    if (n == k) s.contactEnnemy(first.Char.get(), first.jambe_1R.get());
    // A touch reported in step k is resolved during the following step, so its effects are first
    // readable at k + 1.
    if (n == k + 1) {
      hand = p.main_1->velocity();
      touched = first.jambe_1R->velocity();
      centre = first.Char->centre->velocity();
      particlesFirst = activeParticles();
    }
    if (n == k + 3) s.contactEnnemy(second.Char.get(), second.jambe_1R.get());
    if (n == k + 4) particlesSecond = activeParticles();
  });
  ASSERT_GT(hand.magnitude(), 0.1f) << "the hand swings";
  // The limb and the centre get different factors; if they were one body, the two velocities could
  // not be told apart.
  ASSERT_NE(first.Char->centre.get(), first.jambe_1R.get());
  EXPECT_NEAR(touched.x, -hand.x * r.knockbackTouch, 1e-3f);
  EXPECT_NEAR(touched.y, -hand.y * r.knockbackTouch, 1e-3f);
  EXPECT_NEAR(centre.x, -hand.x * r.knockbackCenter, 1e-3f);
  // Besides the push against the hand, the centre gets an upward lift of 22 times the size of
  // dirHit.x. With dirHit.x at 1, a hand rising at 2 and a factor of 3, it would be -6 + 22 = 16.
  EXPECT_NEAR(centre.y, -hand.y * r.knockbackCenter + std::fabs(s.dirHit.x * 22), 1e-3f);
  EXPECT_NEAR(first.Char->MaxHp, 100 - r.Damage, 1e-4f);
  EXPECT_NEAR(second.Char->MaxHp, 100 - r.Damage, 1e-4f) << "every body the lash meets is hit";
  EXPECT_TRUE(first.Char->stun && second.Char->stun);
  EXPECT_EQ(shakes, 1) << "one shake per use";
  EXPECT_EQ(particlesFirst, 1);
  EXPECT_EQ(particlesSecond, 1) << "one particle per use";
  EXPECT_EQ(audio().playCount("hit"), 2u) << "every hit sounds";
  // With AttackTime 40 and RecoveryTime 10, for instance, a hit use would end at step 48 and a
  // miss at 40.
  EXPECT_EQ(ended, r.AttackTime + r.RecoveryTime - 2) << "a hit use recovers";
  EXPECT_FALSE(p.arme->object().activeSelf());
}

TEST_F(WhipSlash, HitsAfterAClashOrAttackTimeStillHurtWithoutKnockBack) {
  PlayerDirection& p = whipper({0, 0});
  w.step(10);
  whipSlice& s = lashOf(p);
  const Punch& r = *s.DataPunch;
  struct Case {
    const char* what;
    int clashAt; // 0: none
    int contactAt;
  };
  // A touch reported at AttackTime - 1 is resolved in the step that reaches AttackTime, when the
  // lash itself is already over.
  const Case cases[] = {
      {"after a clash", 12, 15},
      {"in the step before AttackTime", 0, r.AttackTime - 1},
  };
  float x = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh target for each case, at 55 and then 70, starts with full health and no stun.
    PlayerDirection& v = target({x += 15, 0});
    audio().clearPlays();
    Vec2 torso{}, aim{};
    int particlesBefore = 0, particlesAfter = 0;
    const int ended = run(s, [&](int n) {
      // No life and a foreign body mean that a weapon was met. Steps count from 1, so a clashAt of
      // 0 never matches.
      if (n == c.clashAt) s.contactEnnemy(nullptr, otherBlade);
      if (c.clashAt && n == c.clashAt + 1) {
        EXPECT_FALSE(s.Slash) << "a weapon stops the lash";
        torso = p.rb->velocity();
        aim = s.dirHit;
      }
      if (n == c.contactAt) {
        s.contactEnnemy(v.Char.get(), v.jambe_1R.get());
        particlesBefore = activeParticles();
      }
      if (n == c.contactAt + 1) particlesAfter = activeParticles();
    });
    EXPECT_NEAR(v.Char->MaxHp, 100 - r.Damage, 1e-4f);
    EXPECT_TRUE(v.Char->stun);
    EXPECT_EQ(audio().playCount("hit"), 1u);
    EXPECT_EQ(particlesAfter, particlesBefore) << "no particle once the lash is over";
    if (c.clashAt) {
      EXPECT_NEAR(torso.x, aim.x * -slice1::kClashRecoil, 1e-3f);
      EXPECT_NEAR(torso.y, aim.y * -slice1::kClashRecoil, 1e-3f);
    }
    EXPECT_EQ(ended, r.AttackTime + r.RecoveryTime - 2) << "it still recovers";
    w.step(60);
  }
}

TEST_F(WhipSlash, AStunAbortsTheLashAndTheNextUseStartsClean) {
  PlayerDirection& p = whipper({0, 0});
  PlayerDirection& v = target({40, 0});
  w.step(10);
  whipSlice& s = lashOf(p);
  const Punch& r = *s.DataPunch;
  // The order matters: the touch of step 14 is resolved by step 15, then the stun set in 15 is
  // noticed in 16. The use is thus cut with a hit on record, which must not give the next use a
  // recovery.
  int ended = run(s, [&](int n) {
    if (n == 14) s.contactEnnemy(v.Char.get(), v.jambe_1R.get());
    if (n == 15) p.Char->stun = true;
  });
  p.Char->stun = false;
  EXPECT_EQ(ended, 16);
  EXPECT_FALSE(p.arme->object().activeSelf());
  EXPECT_FALSE(s.hitBox->enabled());
  EXPECT_EQ(p.arme->object().getComponent<hb::SpriteView>()->color, whipSlice::kRestColour);
  EXPECT_FALSE(p.arme->object().getComponent<arme>()->trail->activeSelf());
  EXPECT_FALSE(p.Combat);
  EXPECT_FALSE(p.controlBras);
  EXPECT_FALSE(p.controlBras2) << "the abort leaves the second arm as the use took it";
  EXPECT_TRUE(p.controlArme);
  EXPECT_EQ(s.time, 0);
  EXPECT_FALSE(s.Slash);
  EXPECT_LT(v.Char->MaxHp, 100) << "the touch was resolved";
  w.step(5);
  ended = run(s, nullptr);
  EXPECT_EQ(ended, r.AttackTime) << "a miss after the abort: no recovery from the cut use";
}

TEST_F(WhipSlash, TheWhipLashesTheFighterInReachThroughItsRelay) {
  PlayerDirection& p = whipper({0, 0});
  // With 1000 health the target is meant to outlast all six uses, so each loss can be measured in
  // full.
  PlayerDirection& v = target({2, 0}, 1000);
  w.step(30);
  whipSlice& s = lashOf(p);
  const float dmg = s.DataPunch->Damage;
  int hits = 0;
  for (int use = 0; use < 6; ++use) {
    const float before = v.Char->MaxHp;
    run(s, nullptr, {1, 0});
    const float dealt = before - v.Char->MaxHp;
    if (dealt > 0) ++hits;
    // A use may land no hit, one or several, but each takes the full Damage, so the loss is a
    // whole multiple of it.
    EXPECT_NEAR(std::fmod(dealt, dmg), 0, 1e-3f);
    w.step(30);
  }
  EXPECT_GT(hits, 0) << "the lash reaches a fighter two units ahead";
}

TEST_F(WhipSlash, TheWeaponClashesWithABladeThroughItsRelay) {
  PlayerDirection& p = whipper({0, 0});
  w.step(30);
  whipSlice& s = lashOf(p);
  const Punch& r = *s.DataPunch;
  // A tall blade held still ahead of the hand: a kinematic body, as a weapon carried by moves.
  otherBlade->object().getComponent<hb::BoxCollider>()->setSize({0.1f, 5.0f});
  otherBlade->setBodyType(hb::BodyType::Kinematic);
  otherBlade->setPosition({p.main_1->position().x + 1.0f, 1.5f});
  w.step(1);
  int stopped = 0;
  Vec2 torso{};
  const int ended = run(s, [&](int n) {
    // Keeps the first step in which the lash is found stopped. The limit on n excludes the normal
    // end, where Slash no longer tells a clash from a miss, and the torso's speed is read at once,
    // before later steps change it.
    if (!stopped && !s.Slash && n < r.AttackTime) {
      stopped = n;
      torso = p.rb->velocity();
    }
  });
  EXPECT_GT(stopped, r.HitboxTime) << "the blade stops the lash";
  EXPECT_NEAR(torso.x, -slice1::kClashRecoil, 1e-3f) << "the owner is thrown back";
  EXPECT_NEAR(torso.y, 0, 1e-3f);
  EXPECT_EQ(ended, r.AttackTime + r.RecoveryTime - 2) << "a clashed lash recovers";
}

TEST_F(WhipSlash, TheKindFightsOnItsOwn) {
  // Instantiated directly, not through whipper(), which would stop the controller this test
  // depends on.
  hb::SceneObject* o = w.engine.instantiate(content::WhipperTemplate, {0, 0});
  ASSERT_NE(o, nullptr);
  PlayerDirection& v = target({3, 0}, 1000);
  whipSlice& s = *o->getComponent<whipSlice>();
  int lashing = 0;
  // Counts the steps in which the lash is enabled, not the number of uses.
  w.probe([&] { lashing += s.enabled() ? 1 : 0; });
  // At 50 steps a second this is 30 seconds, enough for many of the controller's periodic
  // analyses.
  w.step(1500);
  EXPECT_GT(lashing, 0) << "the controller starts the lash";
  EXPECT_LT(v.Char->MaxHp, 1000) << "and it fights";
}

} // namespace
