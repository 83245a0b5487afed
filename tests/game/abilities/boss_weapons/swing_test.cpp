// The twin-blade boss's swings on its real rig: the kind and its blades, how each swing ends
// after a miss, a body contact and a clash, next-step multi-hit with one shake per swing, the
// clash that wins over a body, a contact of an aborted use carried into the next, the leap
// that a stun does not stop, the thrust's alternating hands, the chained spin, and the boss
// fighting on its own.
#include <cmath>

#include "content/bosses/bossw_bosses.h"
#include "engine/physics/hinge_joint.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/boss/boss_swing.h"
#include "game/core/life/boss_anti_stun.h"
#include "tests/game/abilities/boss_weapons/boss_fixture.h"

namespace {

using hb::Vec2;

// Puts a boss with two blades through its three swings, which share the BossSwing base, so one
// loop can run them through the same pointer type. Tests feed contacts from the step callback of
// `run`; `contactEnnemy` leaves the contact for the swing's next step to resolve, which is why
// results are read a step later. A fighter's pointer means a body hit, a null one a clash of
// blades. State such as `select` and `hitthings` outlives a use, so tests with several uses wait,
// clear the stun or cancel pending calls in between.
class BossSwings : public bosstest::BossWorld {
protected:
  PlayerDirection& twin(Vec2 at = {0, 0}) { return boss(content::TwinBladeBossTemplate, at); }
  // Finds a swing by its type on the boss's own object. The boss must carry that type, since the
  // result is dereferenced without a check.
  template <class S> S& swing(PlayerDirection& p) { return *p.object().getComponent<S>(); }
};

TEST_F(BossSwings, BossHoldsABladeInEachHandAndListsItsThreeSwings) {
  PlayerDirection& p = twin();
  auto* ai = p.object().getComponent<ennemyManag>();
  ASSERT_NE(ai, nullptr);
  const size_t n = ai->abilities.size();
  // The three swings come after the shared enemy abilities, so they are addressed from the end of
  // the list, and their order there is part of what is checked.
  ASSERT_EQ(n, content::firstEnemyAbilities().size() + 3);
  EXPECT_EQ(ai->abilities[n - 3].get(), &swing<slice_1_boss>(p));
  EXPECT_EQ(ai->abilities[n - 2].get(), &swing<rotBoss>(p));
  EXPECT_EQ(ai->abilities[n - 1].get(), &swing<fallBoss>(p));
  EXPECT_TRUE(p.Char->boss);
  EXPECT_FLOAT_EQ(p.Char->MAXHPt, 150);
  EXPECT_NE(p.object().getComponent<BossAntiStun>(), nullptr);
  const auto& s = swing<rotBoss>(p);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(s.arme[i] && s.hitBox[i] && s.spriteArme[i] && s.Trail[i]);
    EXPECT_TRUE(s.arme[i]->object().compareTag(WeaponTag));
    EXPECT_FALSE(s.hitBox[i]->enabled());
    // Each blade lists three abilities, one per swing, so the same blade can report its touches to
    // whichever swing is in use.
    EXPECT_EQ(s.arme[i]->object().getComponent<arme>()->Ability.size(), 3u);
  }
  EXPECT_EQ(p.arme.get(), s.arme[0].get());
  // Gives the joints time to pull: a blade that was not properly held would have drifted more than
  // one unit from its hand by now.
  w.step(150);
  const Vec2 hands[] = {p.main_1->position(), p.main_2->position()};
  for (int i = 0; i < 2; ++i)
    EXPECT_LT((s.arme[i]->position() - hands[i]).magnitude(), 1.0f) << "blade " << i;
  EXPECT_FALSE(hbtest::FighterWorld::pose(p).fallen());
}

TEST_F(BossSwings, MissEndsAtAttackTimeAndABodyOrAClashGoesIntoRecovery) {
  PlayerDirection& p = twin();
  PlayerDirection& v = w.fighter("player", {40, 0}); // out of reach: only the test touches it
  settle();
  BossSwing* all[] = {&swing<rotBoss>(p), &swing<fallBoss>(p), &swing<slice_1_boss>(p)};
  for (BossSwing* s : all) {
    Punch& r = ownRecord(*s);
    // Short common timings let one set of expectations serve all three swings. The contact at step
    // 8 falls between the end of preparation at 5 and the end of the attack at 16.
    r.HitboxTime = 3, r.PrepTime = 5, r.AttackTime = 16, r.RecoveryTime = 6;
    r.knockbackCenter = r.knockbackTouch = 0;
  }
  for (BossSwing* s : all)
    for (char contact : {'-', 'b', 'w'}) {
      SCOPED_TRACE(::testing::Message() << typeid(*s).name() << " contact " << contact);
      // Starts at a value no recoil can match, so the clash checks fail if the swing ends before
      // step 9 fills it in.
      Vec2 torso{1e9f, 0};
      const int end = run(*s, [&](int n) {
        if (n == 8 && contact == 'b') s->contactEnnemy(v.Char.get(), v.rb.get());
        // A null fighter with the body of another weapon is how a clash is reported.
        if (n == 8 && contact == 'w') s->contactEnnemy(nullptr, otherBlade);
        if (n == 9) torso = p.rb->velocity();
      });
      // A miss ends with the attack at 16. A contact of either kind adds recovery, less two steps:
      // 16 + 6 - 2 = 20.
      EXPECT_EQ(end, contact == '-' ? 16 : 16 + 6 - 2);
      if (contact == 'w') {
        EXPECT_NEAR(torso.x, -50 * s->dirHit.x, 1e-3f) << "thrown back against its aim";
        EXPECT_NEAR(torso.y, -50 * s->dirHit.y, 1e-3f);
      }
      EXPECT_FALSE(s->Slash);
      EXPECT_FALSE(p.Combat);
      EXPECT_TRUE(p.controlBras && p.controlBras2 && p.controlArme);
      EXPECT_FALSE(s->hitBox[0]->enabled() || s->hitBox[1]->enabled());
      EXPECT_FALSE(s->Trail[0]->activeSelf() || s->Trail[1]->activeSelf());
      EXPECT_EQ(s->spriteArme[0]->color.r, 0);
      // The first hand is left free, but the spin and the leap close both hands after recovery.
      const bool closed = contact != '-' && dynamic_cast<slice_1_boss*>(s) == nullptr;
      EXPECT_EQ(p.mainH_1->useLimits(), closed);
      if (!dynamic_cast<slice_1_boss*>(s)) {
        EXPECT_TRUE(p.mainH_2->useLimits());
      }
      // A missed spin may chain itself: let it run out before the next case.
      s->cancelInvoke();
      w.step(3);
      // The three steps give a delayed chain time to start if one was still due, and the loop then
      // waits out a swing that is running, for at most 100 steps.
      for (int i = 0; i < 100 && s->enabled(); ++i) w.step(1);
      // A clash can leave the boss stunned, and a stun still set would break off the next case.
      p.Char->stun = false;
      w.step(40);
    }
}

TEST_F(BossSwings, EveryContactHurtsButOnlyTheFirstShakesAndTheClashWins) {
  PlayerDirection& p = twin();
  PlayerDirection& a = w.fighter("player", {40, 0});
  PlayerDirection& b = w.fighter("ally", {-40, 0});
  settle();
  for (BossSwing* s : {static_cast<BossSwing*>(&swing<rotBoss>(p)),
                       static_cast<BossSwing*>(&swing<slice_1_boss>(p))}) {
    SCOPED_TRACE(typeid(*s).name());
    Punch& r = ownRecord(*s);
    r.knockbackTouch = r.knockbackCenter = 0;
    const int at = r.PrepTime + 1;
    const float hpA = a.Char->MaxHp, hpB = b.Char->MaxHp;
    float lostA = 0, lostB = 0;
    int shakes = 0, sparks = 0, last = activeParticles();
    // Counted until the last contact is resolved: the clash may then topple the boss.
    const int end = run(*s, [&](int n) {
      if (n > at + 7) return;
      // Losses are read before this step's contacts are fed in, so a contact made at step n shows
      // from n + 1 on. The last reading, at `at + 7`, therefore still includes the contact of `at
      // + 6`.
      lostA = hpA - a.Char->MaxHp, lostB = hpB - b.Char->MaxHp;
      // A fresh shake is recognised by the camera's counter standing at its full value. Setting it
      // to zero makes sure the same shake is not counted again on the next step.
      if (cam->checkTime == BossSwing::kShakeSteps) ++shakes, cam->checkTime = 0;
      const int now = activeParticles();
      // Only rises are added up, because particles that expire would otherwise cancel out new
      // ones.
      if (now > last) sparks += now - last;
      last = now;
      if (n == at) s->contactEnnemy(a.Char.get(), a.rb.get());
      if (n == at + 2) { // two in one step: the last is resolved
        s->contactEnnemy(a.Char.get(), a.rb.get());
        s->contactEnnemy(b.Char.get(), b.rb.get());
      }
      if (n == at + 4) { // a body and a weapon in one step: only the clash
        s->contactEnnemy(b.Char.get(), b.rb.get());
        s->contactEnnemy(nullptr, otherBlade);
      }
      if (n == at + 5) {
        EXPECT_FALSE(s->Slash) << "the clash stops the swing";
      }
      if (n == at + 6) s->contactEnnemy(a.Char.get(), a.rb.get()); // after the clash
    });
    EXPECT_GT(end, at + 7);
    // The first fighter is hurt by the contacts at `at` and `at + 6`; the one at `at + 2` is
    // replaced by the second fighter's. So it loses damage twice, and the hit after the clash
    // still counts although the swing has stopped.
    EXPECT_FLOAT_EQ(lostA, 2 * r.Damage / a.Char->DamageRes);
    // The second fighter pays only for `at + 2`, since the clash takes the place of its contact at
    // `at + 4`.
    EXPECT_FLOAT_EQ(lostB, r.Damage / b.Char->DamageRes);
    EXPECT_EQ(shakes, 1);
    EXPECT_EQ(sparks, 2) << "the first hit's particle and the clash's";
    w.step(250); // the victims recover from their stun
  }
}

TEST_F(BossSwings, AContactOfAnAbortedUseSendsTheNextMissIntoRecovery) {
  PlayerDirection& p = twin();
  PlayerDirection& v = w.fighter("player", {14, 0});
  settle();
  auto& s = swing<rotBoss>(p);
  Punch& r = ownRecord(s);
  r.knockbackCenter = 0;
  const int sense = s.select;
  int end = run(s, [&](int n) {
    // The contact is resolved on the next step, before the stun set at PrepTime + 2 breaks the use
    // off at PrepTime + 3. This leaves `hitthings` set with no recovery to clear it.
    if (n == r.PrepTime) s.contactEnnemy(v.Char.get(), v.rb.get());
    if (n == r.PrepTime + 2) p.Char->stun = true;
  });
  EXPECT_EQ(end, r.PrepTime + 3);
  EXPECT_NE(s.select, sense) << "an abort turns the spin round";
  EXPECT_TRUE(s.hitthings);
  EXPECT_TRUE(p.mainH_2->useLimits());
  EXPECT_FALSE(p.mainH_1->useLimits());
  p.Char->stun = false;
  w.step(20);
  end = run(s, [](int) {});
  // Nothing is fed in this time, yet the use lasts into recovery instead of ending at AttackTime,
  // because the flag left by the aborted use still counts as a hit.
  EXPECT_EQ(end, r.AttackTime + r.RecoveryTime - 2);
}

TEST_F(BossSwings, AStunDoesNotStopTheLeapButStopsTheSpinAtOnce) {
  PlayerDirection& p = twin();
  w.fighter("player", {30, 0});
  settle();
  struct Case {
    BossSwing* s;
    int end;
  };
  auto& leap = swing<fallBoss>(p);
  // Both get the same stun at step 2. The spin ends on the next step, 3, while the leap carries on
  // until its PrepTime.
  const Case cases[] = {{&leap, leap.DataPunch->PrepTime}, {&swing<rotBoss>(p), 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(typeid(*c.s).name());
    Vec2 v{};
    const int end = run(*c.s, [&](int n) {
      if (n == 2) p.Char->stun = true;
      if (n == 3) v = p.rb->velocity();
    });
    EXPECT_EQ(end, c.end);
    if (c.s == &leap) {
      // The only target stands at x = 30, to the right of the boss, so the sideways speed is
      // positive.
      EXPECT_FLOAT_EQ(v.x, fallBoss::kLeapSideSpeed) << "towards the target";
      EXPECT_FLOAT_EQ(v.y, leap.DataPunch->ReculForce);
    }
    p.Char->stun = false;
    c.s->cancelInvoke();
    w.step(80);
  }
}

TEST_F(BossSwings, TheThrustAlternatesHandsStartingWithTheSecond) {
  PlayerDirection& p = twin();
  settle();
  auto& s = swing<slice_1_boss>(p);
  const Punch& r = *s.DataPunch;
  for (int use = 0; use < 3; ++use) {
    // Uses 0, 1 and 2 strike with hands 1, 0 and 1. `select` holds the hand of the latest use and
    // is what the next use alternates from.
    const int hand = use % 2 == 0 ? 1 : 0;
    SCOPED_TRACE(use);
    bool onlyThisBox = true, trailAtSetUp = false;
    Vec2 before{}, after{};
    run(s, [&](int n) {
      if (n == 1) trailAtSetUp = s.Trail[size_t(hand)]->activeSelf();
      if (n == r.HitboxTime + 1)
        onlyThisBox = s.hitBox[size_t(hand)]->enabled() && !s.hitBox[size_t(1 - hand)]->enabled();
      if (n == r.PrepTime) before = p.rb2->position();
      if (n == r.PrepTime + 5) after = p.rb2->position();
    });
    EXPECT_EQ(s.select, hand);
    EXPECT_TRUE(onlyThisBox);
    EXPECT_TRUE(trailAtSetUp);
    EXPECT_GT(after.x, before.x) << "the hip lunges along the aim";
    w.step(40);
  }
}

TEST_F(BossSwings, AMissedSpinEitherChainsItselfOrTurnsRound) {
  PlayerDirection& p = twin();
  settle();
  auto& s = swing<rotBoss>(p);
  const Punch& r = *s.DataPunch;
  int chained = 0, turned = 0;
  for (int use = 0; use < 8; ++use) {
    // Read anew for each use, because a chained spin that ran in the last round may have turned
    // the sense round when it ended.
    const int sense = s.select;
    const float before = p.main_1->rotation();
    float spun = 0;
    EXPECT_EQ(run(s,
                  [&](int n) {
                    // Taken on the last step before the end, while the hand is still being turned
                    // by the spin.
                    if (n == r.AttackTime - 1) spun = p.main_1->rotation() - before;
                  }),
              r.AttackTime);
    w.step(4); // 0.05 s and the chained set-up
    if (s.enabled()) {
      ++chained;
      EXPECT_EQ(s.select, sense) << "a chained spin keeps its sense";
      EXPECT_EQ(s.time, 1) << "set up again";
      for (int i = 0; i < 200 && s.enabled(); ++i) w.step(1);
    } else {
      ++turned;
      EXPECT_NE(s.select, sense);
    }
    // The hand has turned the way of its sense (the spin is the hand's own angle).
    EXPECT_TRUE(sense == 0 ? spun > 30 : spun < -30) << "spun " << spun;
    w.step(30);
  }
  // Either outcome may follow a miss, so the test asks only that both turn up at least once in the
  // eight uses.
  EXPECT_GT(chained, 0);
  EXPECT_GT(turned, 0);
}

TEST_F(BossSwings, EachBladeReportsAFighterItTouchesToTheSwing) {
  PlayerDirection& p = twin();
  PlayerDirection& v = w.fighter("player", {8, 0});
  settle();
  auto& s = swing<slice_1_boss>(p);
  const Punch& r = *s.DataPunch;
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    const float hp = v.Char->MaxHp;
    run(s, [&](int n) {
      // The victim's torso is put on the middle of the open blade.
      if (n == r.HitboxTime + 2) {
        hb::SceneObject& blade = s.arme[size_t(s.select)]->object();
        // The middle of the blade lies 0.65 below its origin in the blade's own frame, so that
        // offset is turned by the blade's angle before it is added.
        v.rb->setPosition(blade.position2() + hb::rotate(Vec2{0, -0.65f}, blade.rotation()));
        v.rb->setVelocity({});
      }
    });
    EXPECT_EQ(s.select, use == 0 ? 1 : 0);
    // The test never calls `contactEnnemy` here; the flag can only come from the physical touch
    // passed on by the blade.
    EXPECT_TRUE(s.SlashOne) << "the relay of the striking blade reported the touch";
    EXPECT_LT(v.Char->MaxHp, hp);
    w.step(250);
  }
}

TEST_F(BossSwings, ASpinMissedByABossThatDiedIsNotChained) {
  PlayerDirection& p = twin();
  settle();
  auto& s = swing<rotBoss>(p);
  int chained = 0;
  for (int use = 0; use < 6; ++use) {
    run(s, [&](int n) {
      // The boss dies during the first spin only and is not revived, so the five uses after it
      // also start with a dead boss.
      if (n == 2 && use == 0) p.Char->ApplyDamage(1e6f);
    });
    // Six steps are more than the four a chained spin needs to be set up, so a chain would be seen
    // here.
    w.step(6);
    chained += s.enabled();
    for (int i = 0; i < 100 && s.enabled(); ++i) w.step(1);
  }
  EXPECT_EQ(chained, 0);
}

TEST_F(BossSwings, LeftToItsControllerTheBossSwingsAtAPlayerAndKeepsItsRig) {
  hb::SceneObject* o = w.engine.instantiate(content::TwinBladeBossTemplate, {0, 0});
  ASSERT_NE(o, nullptr);
  PlayerDirection& p = *o->getComponent<PlayerDirection>();
  PlayerDirection& v = w.fighter("player", {4, 0});
  BossSwing* swings[] = {o->getComponent<rotBoss>(), o->getComponent<fallBoss>(),
                         o->getComponent<slice_1_boss>()};
  int uses = 0;
  bool was = false;
  w.probe([&] {
    bool now = false;
    // The three swings are merged into one flag, so a use is counted when the boss goes from no
    // swing to some swing.
    for (BossSwing* s : swings) now = now || s->enabled();
    if (now && !was) ++uses;
    was = now;
  });
  w.ground({{-400, 0}, {400, 0}});
  w.step(50 * 30);
  EXPECT_GT(uses, 0) << "the controller started a swing";
  for (const auto* b : {&p.rb, &p.rb2, &p.main_1, &p.main_2, &v.rb}) {
    const Vec2 at = (*b)->position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_LT(std::fabs(at.y), 60.0f);
  }
  // The joints must still hold both blades to their hands after 1500 steps of free fighting.
  EXPECT_LT((swings[0]->arme[0]->position() - p.main_1->position()).magnitude(), 1.0f);
  EXPECT_LT((swings[0]->arme[1]->position() - p.main_2->position()).magnitude(), 1.0f);
}

} // namespace
