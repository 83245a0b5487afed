// The swordsman's weapon slashes on real rigs: the step timings of a miss, a hit and a clash,
// next-step multi-hit with one shake and particle per use, the clash that wins over a body
// contact and throws the owner back, what a contact after a clash does for each slash, the
// abort and the stun-proof lunge, the blade's relay, and the kind fighting on its own.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "content/attack/attack_content.h"
#include "content/enemies/swordsman.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/abilities/enemy/slice.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "tests/game/core/attack/attack_fixture.h"
#include "tests/support/fight_scene.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

// Drives slashes on real fighters and feeds them contacts by hand. A test places its fighters,
// lets them settle for some steps, then calls run with a callback that receives the step number n.
// A contact reported or a stun set in callback n shows its effect by callback n + 1, so samples
// are taken one step later. A contact carrying a life and a body is a body hit; a null life with
// the loose blade is a clash. The base fixture owns the world w, which must exist before the
// members here are initialised from it.
class EnemySlash : public hbtest::FightTest {
protected:
  EnemySlash() : FightTest(11), otherBlade(&hbtest::looseBlade(w)) {}

  // A swordsman whose controller is stopped: only the test starts its slashes.
  PlayerDirection& swordsman(Vec2 at) { return stopped(content::SwordsmanTemplate, at); }
  // One use aimed along `aim` (see attacktest::UseRunner).
  template <class S, class F> int run(S& s, F onStep, Vec2 aim = {1, 0}, int limit = 200) {
    return runner.run(s, onStep, aim, limit);
  }

  attacktest::UseRunner runner{w};
  hb::RigidBody* otherBlade = nullptr;
};

TEST_F(EnemySlash, KindHoldsABladeAndListsBothSlashes) {
  PlayerDirection& p = swordsman({0, 0});
  auto* ai = p.object().getComponent<ennemyManag>();
  auto* s1 = p.object().getComponent<slice1>();
  auto* s2 = p.object().getComponent<slice2>();
  // Stops the test here when a component is missing, since the lines below dereference all three
  // pointers.
  ASSERT_TRUE(ai && s1 && s2);
  const size_t n = ai->abilities.size();
  // Has to be an ASSERT: n is unsigned, so with fewer than two abilities n - 2 would wrap round
  // and index far outside the list.
  ASSERT_EQ(n, content::firstEnemyAbilities().size() + 2);
  EXPECT_EQ(ai->abilities[n - 2].get(), s1);
  EXPECT_EQ(ai->abilities[n - 1].get(), s2);
  ASSERT_NE(p.arme.get(), nullptr);
  EXPECT_TRUE(p.arme->object().compareTag(WeaponTag));
  auto* relay = p.arme->object().getComponent<arme>();
  ASSERT_NE(relay, nullptr);
  // Both slashes share the one blade, so its relay must list the two of them to pass a touch on to
  // either.
  EXPECT_EQ(relay->Ability.size(), 2u);
  EXPECT_TRUE(p.controlArme);
  EXPECT_FALSE(s1->hitBox->enabled());
  w.step(100);
  EXPECT_TRUE(hbtest::FighterWorld::pose(p).standing()) << "the blade does not topple its holder";
}

TEST_F(EnemySlash, MissEndsAtAttackTimeAndAnyContactRecovers) {
  PlayerDirection& p = swordsman({0, 0});
  PlayerDirection& v = w.fighter("player", {12, 0});
  w.step(20);
  auto& s = *p.object().getComponent<slice1>();
  Punch& r = ownRecord(s);
  // Short, distinct times make each boundary visible: the box opens at 3, the miss ends at 15, and
  // a contact adds the recovery.
  r.HitboxTime = 3, r.PrepTime = 5, r.AttackTime = 15, r.RecoveryTime = 6;
  struct Case {
    char contact; // '-' none, 'b' body, 'w' weapon
    int at;
    int end;
  };
  // The recovery is counted from AttackTime and not from the contact, so contacts at 8 and at 14
  // both end at 15 + 6 - 2 = 19. Step 14 is the last one inside the window, which makes it the
  // latest contact tried here.
  const Case cases[] = {
      {'-', 0, 15}, {'b', 8, 15 + 6 - 2}, {'w', 8, 15 + 6 - 2}, {'b', 14, 15 + 6 - 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.contact << " at " << c.at);
    // Both flags start true and are only ever cleared, so one wrong step anywhere in the use is
    // still seen after the run.
    bool boxOnInWindow = true, boxOffOutside = true;
    const int end = run(s, [&](int n) {
      const bool on = s.hitBox->enabled();
      // The window is half open: with these times the box must be on in steps 3 to 14 and off in
      // steps 1, 2 and from 15 on.
      if (n >= r.HitboxTime && n < r.AttackTime)
        boxOnInWindow &= on;
      else
        boxOffOutside &= !on;
      if (n == c.at && c.contact == 'b') s.contactEnnemy(v.Char.get(), v.rb.get());
      if (n == c.at && c.contact == 'w') s.contactEnnemy(nullptr, otherBlade);
    });
    EXPECT_EQ(end, c.end);
    EXPECT_TRUE(boxOnInWindow);
    EXPECT_TRUE(boxOffOutside);
    EXPECT_EQ(s.hitBox->object().layer(), EnemySideHitboxLayer);
    EXPECT_FALSE(s.Slash);
    // A finished use must leave its counter at zero and hand the arms back, because the next case
    // starts the same component again.
    EXPECT_EQ(s.time, 0);
    EXPECT_FALSE(p.Combat);
    EXPECT_TRUE(p.controlBras2);
    EXPECT_TRUE(p.controlArme);
    w.step(10);
  }
}

TEST_F(EnemySlash, EveryContactHurtsButOnlyTheFirstShakesAndSparks) {
  // One swordsman per slash: a slash aimed straight up may leave its owner fallen.
  PlayerDirection& p1 = swordsman({0, 0});
  PlayerDirection& p2 = swordsman({30, 0});
  PlayerDirection& a = w.fighter("player", {12, 0});
  PlayerDirection& b = w.fighter("ally", {-12, 0});
  w.step(20);
  // The casts give the braced list a single element type, which the range loop needs; typeid below
  // still tells the two slashes apart.
  for (slice1* s : {static_cast<slice1*>(p1.object().getComponent<slice1>()),
                    static_cast<slice1*>(p2.object().getComponent<slice2>())}) {
    SCOPED_TRACE(typeid(*s).name());
    // Aimed straight up with no knock-back, so the victims are not thrown (a fall hurts).
    Punch& r = ownRecord(*s);
    r.knockbackTouch = r.knockbackCenter = 0;
    // Health is read again for each slash, so the damage done in the first round does not enter
    // the second round's sums. MaxHp is the value that damage lowers.
    const float hpA = a.Char->MaxHp, hpB = b.Char->MaxHp;
    int shakes = 0, sparks = 0, lastParticles = activeParticles();
    const int end = run(*s,
                        [&](int n) {
                          // A new shake sets the timer to kShakeSteps. Clearing it after counting
                          // keeps one shake from being counted twice and lets a second one show
                          // up.
                          if (cam->checkTime == slice1::kShakeSteps) ++shakes, cam->checkTime = 0;
                          const int now = activeParticles();
                          // Only a rise in the number of live particles counts as sparks;
                          // particles that die lower the reference value without hiding a later
                          // burst.
                          if (now > lastParticles) sparks += now - lastParticles;
                          lastParticles = now;
                          if (n == r.PrepTime + 1) s->contactEnnemy(a.Char.get(), a.rb.get());
                          if (n == r.PrepTime + 3) s->contactEnnemy(b.Char.get(), b.rb.get());
                          if (n == r.PrepTime + 5) s->contactEnnemy(a.Char.get(), a.rb.get());
                          // Two contacts in one step: only the last is resolved.
                          if (n == r.PrepTime + 7) {
                            s->contactEnnemy(b.Char.get(), b.rb.get());
                            s->contactEnnemy(a.Char.get(), a.rb.get());
                          }
                        },
                        {0, 1});
    EXPECT_EQ(end, r.AttackTime + r.RecoveryTime - 2);
    // Fighter a is hurt at PrepTime + 1, + 5 and + 7, which makes three hits. Fighter b is hurt at
    // + 3 only, as its contact at + 7 is replaced in the same step by the one with a.
    EXPECT_FLOAT_EQ(a.Char->MaxHp, hpA - 3 * r.Damage / a.Char->DamageRes);
    EXPECT_FLOAT_EQ(b.Char->MaxHp, hpB - r.Damage / b.Char->DamageRes);
    EXPECT_EQ(shakes, 1);
    EXPECT_EQ(sparks, 1);
    EXPECT_TRUE(s->SlashOne);
    w.step(200); // the victims recover from their stun
  }
}

TEST_F(EnemySlash, ClashWinsOverABodyInTheSameStepAndThrowsTheOwnerBack) {
  PlayerDirection& p = swordsman({0, 0});
  PlayerDirection& v = w.fighter("player", {12, 0});
  w.step(20);
  auto& s2 = *p.object().getComponent<slice2>();
  for (slice1* s : {static_cast<slice1*>(p.object().getComponent<slice1>()),
                    static_cast<slice1*>(&s2), static_cast<slice1*>(&s2)}) {
    const bool inv = s == &s2 && s2.invincible;
    SCOPED_TRACE(::testing::Message() << typeid(*s).name() << (inv ? " invincible" : ""));
    // Two steps after PrepTime the thrust is already running, so the clash has something to stop.
    const int at = s->DataPunch->PrepTime + 2;
    const float hp = v.Char->MaxHp;
    Vec2 torso{}, hip{};
    // Starts true so that the check below can pass only if the callback really ran at step at + 1
    // and saw the flag cleared.
    bool slashAfter = true;
    const int end = run(*s, [&](int n) {
      if (n == at) {
        // Both contacts arrive in the same callback, the body first and the weapon after it, so
        // the slash has to settle on one of them in its next step.
        s->contactEnnemy(v.Char.get(), v.rb.get());
        s->contactEnnemy(nullptr, otherBlade);
      }
      if (n == at + 1) {
        // Sampled in the first step after the clash, before gravity and the joints have had time
        // to change the recoil speed.
        torso = p.rb->velocity(), hip = p.rb2->velocity();
        slashAfter = s->Slash;
      }
    });
    const float recoil = inv ? slice2::kInvincibleRecoil : slice1::kClashRecoil;
    // The recoil replaces the speed the body had and points against the captured aim: with dirHit
    // (1, 0) the torso must move at (-recoil, 0), and the hip gets the same horizontal speed.
    EXPECT_NEAR(torso.x, -recoil * s->dirHit.x, 1e-3f);
    EXPECT_NEAR(torso.y, -recoil * s->dirHit.y, 1e-3f);
    EXPECT_NEAR(hip.x, -recoil * s->dirHit.x, 1e-3f);
    EXPECT_FALSE(slashAfter) << "the thrust stops";
    EXPECT_FLOAT_EQ(v.Char->MaxHp, hp) << "only the clash is resolved";
    // A clash counts as a contact, so the use goes through recovery and ends when a body hit would
    // end it.
    EXPECT_EQ(end, s->DataPunch->AttackTime + s->DataPunch->RecoveryTime - 2);
    s2.invincible = true; // the third round
    w.step(60);
  }
}

TEST_F(EnemySlash, AfterAClashTheStraightSlashStillHurtsAndTheLungeDoesNot) {
  PlayerDirection& p = swordsman({0, 0});
  PlayerDirection& v = w.fighter("player", {12, 0});
  w.step(20);
  struct Case {
    slice1* s;
    bool hurts;
  };
  const Case cases[] = {{p.object().getComponent<slice1>(), true},
                        {p.object().getComponent<slice2>(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(typeid(*c.s).name());
    const Punch& r = *c.s->DataPunch;
    const float hp = v.Char->MaxHp;
    bool shaken = false;
    run(*c.s, [&](int n) {
      if (n == r.PrepTime + 1) c.s->contactEnnemy(nullptr, otherBlade);
      // The clash has been resolved by now. Clearing the shake timer here means that a positive
      // value two steps later can come only from the body contact.
      if (n == r.PrepTime + 2) cam->checkTime = 0;
      if (n == r.PrepTime + 3) c.s->contactEnnemy(v.Char.get(), v.rb.get());
      if (n == r.PrepTime + 4) shaken = cam->checkTime > 0;
    });
    EXPECT_EQ(v.Char->MaxHp < hp, c.hurts);
    // SlashOne records a resolved body hit; the lunge case shows that a clash alone does not set
    // it.
    EXPECT_EQ(c.s->SlashOne, c.hurts);
    EXPECT_FALSE(shaken) << "no knock-back, shake or particle once the thrust stopped";
    w.step(200);
  }
}

TEST_F(EnemySlash, StunAbortsAndTheNextMissEndsAtAttackTimeButTheInvincibleLungeGoesOn) {
  PlayerDirection& p = swordsman({0, 0});
  PlayerDirection& v = w.fighter("player", {12, 0});
  w.step(20);
  auto& s = *p.object().getComponent<slice1>();
  const Punch& r = *s.DataPunch;
  int end = run(s, [&](int n) {
    // This contact is resolved before the stun arrives, so the cut use has a hit pending recovery
    // that the next use must not inherit.
    if (n == r.PrepTime) s.contactEnnemy(v.Char.get(), v.rb.get());
    if (n == r.PrepTime + 2) p.Char->stun = true;
  });
  // The stun set in callback PrepTime + 2 is noticed in the following step, long before the normal
  // end at AttackTime or after recovery.
  EXPECT_EQ(end, r.PrepTime + 3);
  EXPECT_FALSE(p.controlBras2) << "the abort leaves the second arm to the body";
  EXPECT_TRUE(p.controlArme);
  EXPECT_FALSE(s.hitBox->enabled());
  EXPECT_FALSE(p.arme->object().getComponent<arme>()->trail->activeSelf());
  // The flag was set directly, so it is cleared by hand; left on, it would cut the next use as
  // well.
  p.Char->stun = false;
  w.step(5);
  end = run(s, [](int) {});
  EXPECT_EQ(end, r.AttackTime) << "a contact of the cut use does not carry over";

  auto& s2 = *p.object().getComponent<slice2>();
  s2.invincible = true;
  const Punch& r2 = *s2.DataPunch;
  bool boxOn = false;
  end = run(s2, [&](int n) {
    if (n == r2.PrepTime) p.Char->stun = true;
    if (n == r2.AttackTime + 1) boxOn = s2.hitBox->enabled();
  });
  // The stun neither shortens the lunge nor adds recovery: without a contact it ends at
  // AttackTime, like any miss.
  EXPECT_EQ(end, r2.AttackTime);
  EXPECT_TRUE(boxOn || s2.hitBox->enabled()) << "the invincible lunge leaves its hit box on";
  p.Char->stun = false;
}

TEST_F(EnemySlash, BladeRelayReportsATouchedFighterAndTheSlashHurtsIt) {
  PlayerDirection& p = swordsman({0, 0});
  PlayerDirection& v = w.fighter("player", {8, 0});
  w.step(20);
  auto& s = *p.object().getComponent<slice1>();
  const Punch& r = *s.DataPunch;
  const float hp = v.Char->MaxHp;
  // The callback never calls contactEnnemy, so a hit can only come from the colliders through the
  // blade's relay.
  run(s, [&](int n) {
    // The victim's torso is put on the middle of the open blade.
    if (n == r.HitboxTime + 2) {
      hb::SceneObject& blade = p.arme->object();
      // The offset is in the blade's own frame and has to be turned by its rotation; at rotation 0
      // the point lies 0.65 below the blade's position.
      const Vec2 mid = blade.position2() + hb::rotate(Vec2{0, -0.65f}, blade.rotation());
      v.rb->setPosition(mid);
      // Without this the torso would keep its old speed and could leave the blade before the
      // contact is reported.
      v.rb->setVelocity({});
    }
  });
  EXPECT_TRUE(s.SlashOne) << "the weapon relay reported the contact and it was resolved";
  EXPECT_LT(v.Char->MaxHp, hp);
}

TEST_F(EnemySlash, LeftToItsControllerTheSwordsmanSlashesAPlayerAndKeepsItsRig) {
  // Instantiated directly and not through swordsman(), so the controller stays active and chooses
  // the slashes itself.
  hb::SceneObject* o = w.engine.instantiate(content::SwordsmanTemplate, {0, 0});
  ASSERT_NE(o, nullptr);
  PlayerDirection& p = *o->getComponent<PlayerDirection>();
  PlayerDirection& v = w.fighter("player", {3, 0});
  auto& s1 = *o->getComponent<slice1>();
  auto& s2 = *o->getComponent<slice2>();
  int uses = 0;
  bool was = false;
  // Counts changes from idle to active, so a slash lasting many steps is one use. The lambda holds
  // references to locals, which must therefore outlive every step taken after this call.
  w.probe([&] {
    const bool now = s1.enabled() || s2.enabled();
    if (now && !was) ++uses;
    was = now;
  });
  w.ground({{-400, 0}, {400, 0}}); // room for a chase after a kick
  // 50 * 30 = 1500 steps, enough for the fighter to close in and for a rig that slowly drifts
  // apart to show it.
  w.step(50 * 30);
  EXPECT_GT(uses, 0) << "the controller started a slash";
  // The list covers the torso, hip, hand and blade of the swordsman and the torso of its victim,
  // so a solver that blows up on either side is noticed.
  for (const auto* b : {&p.rb, &p.rb2, &p.main_1, &p.arme, &v.rb}) {
    const Vec2 at = (*b)->position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_LT(std::fabs(at.y), 50.0f);
  }
  // Position alone would not reveal a broken grip: the blade could lie on the ground with finite
  // coordinates while the hand moves on.
  EXPECT_LT((p.arme->position() - p.main_1->position()).magnitude(), 1.0f)
      << "the blade stays in the hand";
}

} // namespace
