// The dash boss on its real rig: the kind, the run-up bonus, the rebound off the ground (speed
// factor, cooldown, rewind, reflection or re-aim), a hit that stuns, hurts and bounces the
// boss, the second set-up after every resolution, the endless dash with no recovery and the
// limp abort, and the boss fighting on its own.
#include <cmath>

#include "content/bosses/bossw_bosses.h"
#include "engine/physics/collision.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/boss/dash_boss.h"
#include "game/core/attack/hit_box.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/pied.h"
#include "tests/game/abilities/boss_weapons/boss_fixture.h"

namespace {

using hb::Vec2;

// Spawns a boss from its template and drives its dash step by step, with callbacks that read the
// counters or inject a contact at a chosen step. Several tests settle the rig, change the attack
// record's timings, then let `run` carry one use to its end and check the step it ended on. Ground
// contacts reach the dash through a RebonBoss whose `kickData` points at it, while hits on a
// fighter go straight to `contactEnnemy`. `handOver` must come before `run` where the foot's real
// landings would otherwise rebound the dash too. The last test injects nothing and leaves the
// dashing to the controller.
class BossDash : public bosstest::BossWorld {
protected:
  BossDash() { floor = &w.ground({{-300, 0}, {300, 0}}); }
  PlayerDirection& dasher(Vec2 at = {0, 0}) { return boss(content::DashBossTemplate, at); }
  DashBoss& dashOf(PlayerDirection& p) { return *p.object().getComponent<DashBoss>(); }
  // The rebound is looked up on the first foot only, and that object must carry one, since the
  // pointer is dereferenced without a check.
  RebonBoss& rebound(PlayerDirection& p) { return *p.Pied1->object().getComponent<RebonBoss>(); }
  // A ground collision with the ground's normal, told to the foot's rebound or, once
  // `handOver` ran, to a stand-in that only the test feeds.
  void touchGround(PlayerDirection& p, Vec2 normal = {0, 1}) {
    hb::Collision c;
    c.collider = floor->getComponent<hb::Collider>();
    c.normal = normal;
    (standIn ? *standIn : rebound(p)).onCollisionEnter(c);
  }
  // The foot's own rebound is cut off, so only the test's collisions rebound the dash.
  void handOver(PlayerDirection& p) {
    standIn = &w.engine.createObject("Rebound").addComponent<RebonBoss>();
    standIn->kickData = rebound(p).kickData;
    rebound(p).kickData = nullptr;
  }
  hb::SceneObject* floor = nullptr;
  RebonBoss* standIn = nullptr;
};

TEST_F(BossDash, BossCarriesItsDashWithFootHitBoxesAndTheRebound) {
  PlayerDirection& p = dasher();
  auto* ai = p.object().getComponent<ennemyManag>();
  DashBoss& d = dashOf(p);
  ASSERT_EQ(ai->abilities.back().get(), &d);
  EXPECT_TRUE(p.Char->boss);
  ASSERT_EQ(d.Hitbox.size(), 2u);
  // The hit boxes and the rebound point back at this one dash, and the dash points at the
  // controller, so a touch by either foot and a landing end up in the same object.
  for (auto& h : d.Hitbox) {
    EXPECT_FALSE(h->activeSelf());
    EXPECT_EQ(h->getComponent<HitBoxDefault>()->Ability.get(), &d);
  }
  EXPECT_EQ(rebound(p).kickData.get(), &d);
  EXPECT_EQ(d.ctr.get(), ai);
  w.step(100);
  EXPECT_TRUE(hbtest::FighterWorld::pose(p).standing());
}

TEST_F(BossDash, ARunUpAlongTheAimAddsTheHipsSpeedToTheDash) {
  PlayerDirection& p = dasher();
  settle(40);
  DashBoss& d = dashOf(p);
  struct Case {
    Vec2 torso, hip;
    float add;
  };
  const Case cases[] = {
      {{40, 0}, {30, 0}, 9},       // torso squared speed 1600, within 45 degrees
      {{38, 0}, {30, 0}, 0},       // 1444: no run-up
      {{40, 0}, {20, 25}, 0},      // 51 degrees off the aim
      {{40, 0}, {25, 20}, 10.25f}, // 38.7 degrees
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.torso.x << " " << c.hip.x << "," << c.hip.y);
    // The body step stays out of the set-up step, so the speeds are read as given.
    p.setEnabled(false);
    p.rb->setVelocity(c.torso);
    p.rb2->setVelocity(c.hip);
    p.direction = {1, 0};
    d.setEnabled(true);
    w.step(1);
    p.setEnabled(true);
    // The bonus is a hundredth of the hip's squared speed: 30 * 30 / 100 = 9, and (25 * 25 + 20 *
    // 20) / 100 = 10.25. The torso only decides whether there is a bonus at all.
    EXPECT_NEAR(d.dashPowerAdd, c.add, 1e-3f);
    EXPECT_EQ(d.ration, 1);
    EXPECT_NEAR(d.dirHit.x, 1, 1e-6f);
    // Breaks the use off right after its set-up, so that the next case enables the dash afresh and
    // gets a set-up of its own.
    d.StunInCombat();
    w.step(60);
  }
}

TEST_F(BossDash, ReboundsSpeedUpRewindAndReflectOrReAim) {
  PlayerDirection& p = dasher();
  settle(40);
  DashBoss& d = dashOf(p);
  handOver(p);
  Punch& r = ownRecord(d);
  // An attack of 200 steps keeps the dash from running out by itself before the callback stops it
  // at step 40, even though a rebound also rewinds the counter.
  r.PrepTime = 10, r.HitboxTime = 8, r.AttackTime = 200;
  hb::SceneObject& target = w.engine.createObject("Target");
  d.ctr->player = &target;
  struct Case {
    float dist2; // of the target from the torso
    bool reflected;
  };
  // The squared distances lie on either side of 300: a nearer target gives a reflection, a farther
  // one a new aim taken from the boss's direction.
  for (const Case c : {Case{299, true}, Case{301, false}}) {
    SCOPED_TRACE(c.dist2);
    d.BounceTime = 0;
    touchGround(p); // idle: a landing leaves the dash alone
    EXPECT_EQ(d.time, 0);
    EXPECT_EQ(d.BounceTime, 0);
    int gathering = 0, rewoundAt = -1;
    const int bounceSounds = heard("land");
    float ration2 = 0;
    run(d,
        [&](int n) {
          // The torso moves during the dash, so the target is put back at the wanted distance on
          // every step.
          target.setPosition(p.rb->position() + Vec2{std::sqrt(c.dist2), 0});
          if (n == 15) {
            // The direction is changed just before the contact to tell the two outcomes apart: a
            // reflection works from the old aim, a re-aim copies this new direction.
            p.direction = {0.6f, 0.8f};
            touchGround(p, {0, -1}); // a ceiling
            rewoundAt = d.time;
            if (c.reflected) {
              // The aim (0.8, 0.6) flattened to (0.8, 0.48), off the ceiling.
              EXPECT_NEAR(d.dirHit.x, 0.8f, 1e-5f);
              EXPECT_NEAR(d.dirHit.y, -0.48f, 1e-5f);
            } else {
              EXPECT_EQ(d.dirHit.x, 0.6f);
              EXPECT_EQ(d.dirHit.y, 0.8f);
            }
            p.direction = {0.8f, 0.6f};
          }
          // After the rewind to 6 at step 15 the counter is below PrepTime again at 7, 8 and 9,
          // which makes three steps; at 10 the dash goes on.
          if (n > 15 && n < 35 && d.time < r.PrepTime) ++gathering;
          if (n == 16 + 19) touchGround(p); // within the cooldown: ignored
          if (n == 36) touchGround(p);      // the cooldown is over
          if (n == 37) ration2 = d.ration;
          if (n == 40) d.StunInCombat();
        },
        {0.8f, 0.6f});
    EXPECT_EQ(rewoundAt, 6) << "PrepTime 10 rewinds to 6";
    EXPECT_EQ(gathering, 3) << "counters 7 to 9 gather again";
    // Each rebound taken multiplies the speed factor by 1.1, so two give 1.1 * 1.1 = 1.21.
    EXPECT_NEAR(ration2, 1.21f, 1e-5f);
    EXPECT_EQ(heard("land") - bounceSounds, 2) << "one rebound sound per rebound taken";
    p.Char->stun = false;
    w.step(200);
  }
}

TEST_F(BossDash, ADashFromTheAirIntoTheFloorBouncesOffIt) {
  PlayerDirection& p = dasher({0, 4});
  DashBoss& d = dashOf(p);
  float ration = 1;
  Vec2 aim{};
  run(d,
      [&](int n) {
        // Latches the first rise of the factor above 1 together with the aim of that same step;
        // later rebounds must not overwrite either.
        if (d.ration > 1 && ration == 1) ration = d.ration, aim = d.dirHit;
        if (n == 40) d.StunInCombat();
      },
      {0.6f, -0.8f});
  EXPECT_NEAR(ration, 1.1f, 1e-5f) << "the leading foot met the floor";
  EXPECT_GT(aim.y, 0) << "reflected upwards (no target far away)";
  p.Char->stun = false;
}

TEST_F(BossDash, AHitStunsAndHurtsTheVictimAndBouncesTheBossBackUp) {
  PlayerDirection& p = dasher();
  PlayerDirection& v = w.fighter("player", {30, 0});
  settle(40);
  DashBoss& d = dashOf(p);
  Punch& r = ownRecord(d);
  r.RecoveryTime = 10;
  // Despite its name, MaxHp is the current health that damage lowers; MAXHPt is the field that
  // holds the maximum.
  const float hp = v.Char->MaxHp;
  const int at = r.PrepTime + 3;
  Vec2 torso{}, foot{}, centre{};
  bool stunned = false, secondSetUp = false, boxesOpen = true;
  const int end = run(d, [&](int n) {
    if (n == at) {
      d.contactEnnemy(v.Char.get(), v.rb2.get());
      boxesOpen = d.Hitbox[0]->activeSelf() || d.Hitbox[1]->activeSelf();
      // A hit closes both boxes at once and moves both counters to the last step of the attack, so
      // the very next step resolves it instead of waiting for the rest of the dash.
      EXPECT_EQ(d.time, r.AttackTime - 1);
      EXPECT_EQ(d.realTime, r.AttackTime - 1);
    }
    if (n == at + 1) {
      torso = p.rb->velocity(), foot = p.Pied2->velocity(), centre = v.rb->velocity();
      stunned = v.Char->stun;
      EXPECT_EQ(d.time, 0);
      EXPECT_EQ(d.timeRecovery, r.RecoveryTime - 1);
    }
    // Recovery does not hold up the counter: while `timeRecovery` runs down, `time` has already
    // restarted at 1 and the boss is marked as dashing again.
    if (n == at + 2) secondSetUp = d.time == 1 && p.Dash;
  });
  EXPECT_FALSE(boxesOpen);
  EXPECT_NEAR(torso.x, 17.5f, 1e-3f);
  EXPECT_NEAR(torso.y, 35, 1e-3f);
  EXPECT_NEAR(foot.x, 17.5f, 1e-3f);
  EXPECT_NEAR(centre.x, r.knockbackCenter, 1e-3f);
  EXPECT_TRUE(stunned);
  EXPECT_FLOAT_EQ(v.Char->MaxHp, hp - r.Damage / v.Char->DamageRes);
  EXPECT_TRUE(secondSetUp) << "the step after the resolution sets a new dash up";
  // The resolution falls on step `at + 1` and recovery adds RecoveryTime - 2 more, so with 10 the
  // use ends at `at + 9`.
  EXPECT_EQ(end, at + 1 + r.RecoveryTime - 2);
  EXPECT_FALSE(p.Combat || p.Dash || d.enabled());
  EXPECT_EQ(p.TO_REMOVE, -8);
  EXPECT_TRUE(p.corpsScript1->enabled() && p.jambe_1->enabled() && p.piedScript1->enabled());
  EXPECT_EQ(p.Pied1->object().getComponent<hb::SpriteView>()->color.g, 0);
}

TEST_F(BossDash, WithNoRecoveryItDashesOnUntilAStunLeavesItLimpForTheStun) {
  PlayerDirection& p = dasher();
  settle(40);
  DashBoss& d = dashOf(p);
  Punch& r = ownRecord(d);
  r.RecoveryTime = 0;
  int setUps = 0;
  const int end = run(
      d,
      [&](int n) {
        // The counter passes 1 once per set-up. With the stun given 5 steps into the fourth round,
        // that makes one set-up for the start and one after each of three full attacks.
        if (d.time == 1) ++setUps;
        if (n == 3 * r.AttackTime + 5) p.Char->StunActivate(2);
      },
      {1, 0}, 400);
  // The stun is given from the callback, so the dash sees it on the following step and ends there.
  EXPECT_EQ(end, 3 * r.AttackTime + 6);
  EXPECT_EQ(setUps, 4);
  EXPECT_TRUE(d.end);
  EXPECT_FALSE(p.corpsScript1->enabled() || p.corpsScript2->enabled());
  EXPECT_FALSE(p.jambe_1->enabled() || p.piedScript2->enabled());
  EXPECT_FALSE(p.Combat || p.Dash || p.control);
  EXPECT_EQ(p.stunBras, 50);
  ASSERT_TRUE(p.Char->stun);
  // The stun is left to run out by itself rather than cleared by hand, because the return of the
  // balances is what is checked next. The bound of 500 keeps a stun that never ends from hanging
  // the test.
  for (int i = 0; i < 500 && p.Char->stun; ++i) w.step(1);
  EXPECT_FALSE(p.Char->stun);
  w.step(6);
  EXPECT_TRUE(p.corpsScript1->enabled() && p.corpsScript2->enabled())
      << "the balances come back when the stun is over";
  EXPECT_TRUE(p.jambe_1->enabled() && p.piedScript2->enabled());
  w.step(150);
  EXPECT_FALSE(hbtest::FighterWorld::pose(p).fallen()) << "it gets up";
}

TEST_F(BossDash, LeftToItsControllerTheBossDashesAtAPlayerAndKeepsItsRig) {
  hb::SceneObject* o = w.engine.instantiate(content::DashBossTemplate, {0, 0});
  ASSERT_NE(o, nullptr);
  PlayerDirection& p = *o->getComponent<PlayerDirection>();
  PlayerDirection& v = w.fighter("player", {8, 0});
  auto& d = *o->getComponent<DashBoss>();
  int uses = 0;
  bool was = false;
  w.probe([&] {
    // Counts only the change from disabled to enabled, so a dash lasting many steps is one use.
    if (d.enabled() && !was) ++uses;
    was = d.enabled();
  });
  w.step(50 * 40);
  EXPECT_GT(uses, 0) << "the controller started a dash";
  for (const auto* b : {&p.rb, &p.rb2, &p.Pied1, &p.tete, &v.rb}) {
    const Vec2 at = (*b)->position();
    // Unstable joints would show up here as a position that is not finite or that lies far above
    // or below the ground.
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_LT(std::fabs(at.y), 80.0f);
  }
}

} // namespace
