// The gauntlet fighter's punch on real rigs: the kind and its gauntlet, the swing-back that
// follows the live aim, the three sounds of a use, the knock-back from the gauntlet's own
// speed, nothing done by a contact after a clash or past AttackTime, the ends and the abort
// that switch the trail off, and the kind punching a player on its own.
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "content/attack/attack_content.h"
#include "content/enemies/fighter_gauntlet.h"
#include "engine/audio/audio_service.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/abilities/enemy/punch_gant.h"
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

// Runs the gauntlet punch step by step on real fighters, with contacts and stuns injected from a
// callback. What callback n injects is visible by callback n + 1. A body contact names the touched
// part as well as its owner's life, because the knock-back acts on that part; a null life with the
// loose blade stands for a clash. The controller is stopped by fighter(), so a use starts only
// when a test calls run.
class GauntletPunch : public hbtest::FightTest {
protected:
  GauntletPunch() : FightTest(11), otherBlade(&hbtest::looseBlade(w)) {}

  // A gauntlet fighter whose controller is stopped: only the test starts its punch.
  PunchGant& fighter(Vec2 at) {
    return *stopped(content::GauntletFighterTemplate, at).getComponent<PunchGant>();
  }
  // One use aimed along `aim` (see attacktest::UseRunner).
  int run(PunchGant& s, const std::function<void(int)>& onStep, Vec2 aim = {1, 0},
          int limit = 200) {
    return runner.run(s, onStep, aim, limit);
  }

  attacktest::UseRunner runner{w};
  hb::RigidBody* otherBlade = nullptr;
};

TEST_F(GauntletPunch, TheKindWearsTheGauntletAndListsThePunchLast) {
  PunchGant& s = fighter({0, 0});
  PlayerDirection& p = *s.playMove;
  auto* ai = p.object().getComponent<ennemyManag>();
  ASSERT_EQ(ai->abilities.size(), content::firstEnemyAbilities().size() + 1);
  EXPECT_EQ(ai->abilities.back().get(), &s);
  // Compares pointers: the component uses the very record the content table returns. A test that
  // changes values therefore goes through ownRecord first.
  EXPECT_EQ(s.DataPunch, content::punchRecord(content::GauntletPunchRecord));
  ASSERT_NE(s.rb.get(), nullptr);
  // The knock-back reads its speed from this body, so it has to be the held weapon and not the
  // arm.
  EXPECT_EQ(s.rb.get(), p.arme.get()) << "the gauntlet is the weapon the hand holds";
  EXPECT_TRUE(s.rb->object().compareTag(WeaponTag));
  auto* relay = s.rb->object().getComponent<arme>();
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(relay->Ability.at(0).get(), &s);
  EXPECT_EQ(relay->trail.get(), s.Trail.get());
  EXPECT_FALSE(s.hitBox->enabled());
  EXPECT_FALSE(s.enabled());
  // The punch has three sound slots, for the set-up, the opening of the hit box and a body hit, so
  // none may be missing.
  EXPECT_EQ(s.DataPunch->sounds.size(), 3u);
  w.step(100);
  EXPECT_TRUE(hbtest::FighterWorld::pose(p).standing()) << "the gauntlet does not topple it";
}

TEST_F(GauntletPunch, TheSwingBackFollowsTheLiveAim) {
  PunchGant& s = fighter({0, 0});
  PlayerDirection& p = *s.playMove;
  w.step(20);
  Punch& r = ownRecord(s);
  // With 0 the live aim drops out and only the hip speed and the recoil remain; with 20 the aim
  // adds 20 / 10 = 2 units of speed along the live direction.
  for (float sizeMax : {0.0f, 20.0f}) {
    SCOPED_TRACE(testing::Message() << "SizeMax " << sizeMax);
    r.SizeMax = sizeMax;
    float error = 0;
    int checked = 0;
    run(s, [&](int n) {
      // The swing-back lasts only while n is below PrepTime; from there on the arm follows other
      // rules and the formula no longer applies.
      if (n >= r.PrepTime) return;
      // The aim captured at set-up stays; the live direction is turned up from step 3.
      const Vec2 want =
          p.rb2->velocity() - Vec2{1, 0} * r.ReculForce + p.direction * (sizeMax / 10);
      // The arm's speed is rebuilt from three parts: the hip's speed, minus the captured aim (1,
      // 0) times ReculForce, plus the live direction's share. With SizeMax 20 and the direction
      // turned to (0, 1), that share is (0, 2).
      error = std::max(error, (p.bras_1->velocity() - want).magnitude());
      ++checked;
      // Changed after this step's comparison, so the new direction first counts in step 3, in the
      // punch and in the expected value alike.
      if (n == 2) p.direction = {0, 1};
    });
    // Guards against an empty check, since an error of 0 would also result if nothing had been
    // compared. Steps are numbered from 1, so a PrepTime of 5 would give 4 comparisons.
    EXPECT_EQ(checked, r.PrepTime - 1);
    EXPECT_LT(error, 1e-4f);
    EXPECT_EQ(s.dirHit, Vec2(1, 0));
    w.step(60);
  }
}

TEST_F(GauntletPunch, AHitUseSoundsThreeClipsAndThrowsThePartWithTheGauntletsSpeed) {
  PunchGant& s = fighter({0, 0});
  PlayerDirection& v = w.fighter("player", {12, 0});
  PlayerDirection& u = w.fighter("ally", {-12, 0});
  w.step(20);
  const Punch& r = *s.DataPunch;
  // Forgets sounds made while the fighters settled, so the counts below belong to this use alone.
  audio().clearPlays();
  const float hpV = v.Char->MaxHp, hpU = u.Char->MaxHp;
  Vec2 touched{}, gauntlet{};
  int shakes = 0;
  const int end = run(s, [&](int n) {
    if (cam->checkTime == slice1::kShakeSteps) ++shakes, cam->checkTime = 0;
    // The head is passed instead of the torso to show that the push goes to the part that was
    // touched.
    if (n == r.PrepTime + 1) s.contactEnnemy(v.Char.get(), v.tete.get());
    if (n == r.PrepTime + 2) {
      touched = v.tete->velocity();
      // Read in the same callback as the head's speed, because the gauntlet's speed keeps changing
      // and a later sample would not match. The second contact is reported only after both samples
      // are taken.
      gauntlet = s.rb->velocity();
      s.contactEnnemy(u.Char.get(), u.rb.get());
    }
  });
  EXPECT_EQ(end, r.AttackTime + r.RecoveryTime - 2);
  // The part takes the gauntlet's own speed scaled by the record: a gauntlet at (10, 0) with a
  // factor of 0.5 would send the head off at (5, 0).
  EXPECT_NEAR(touched.x, gauntlet.x * r.knockbackTouch, 1e-3f);
  EXPECT_NEAR(touched.y, gauntlet.y * r.knockbackTouch, 1e-3f);
  EXPECT_FLOAT_EQ(v.Char->MaxHp, hpV - r.Damage / v.Char->DamageRes);
  EXPECT_FLOAT_EQ(u.Char->MaxHp, hpU - r.Damage / u.Char->DamageRes);
  EXPECT_EQ(shakes, 1) << "only the first hit of the use shakes";
  // sounds[0] at set-up and sounds[1] at HitboxTime, quiet; sounds[2] per body hit.
  struct Heard {
    const char* clip;
    size_t count;
    float loudest;
  };
  // Two body hits give two "hit" plays, while the other two clips play once per use. The last
  // number is an upper limit on the volume, not an exact value.
  const Heard heard[] = {{"whoosh", 1, 0.1f}, {"slash", 1, 0.1f}, {"hit", 2, 1.0f}};
  for (const Heard& h : heard) {
    SCOPED_TRACE(h.clip);
    EXPECT_EQ(audio().playCount(h.clip), h.count);
    for (const auto& rec : audio().plays())
      if (rec.clipName == h.clip) {
        EXPECT_LE(rec.volume, h.loudest + 1e-6f);
      }
  }
  EXPECT_FALSE(s.Trail->activeSelf());
  EXPECT_FALSE(s.hitBox->enabled());
  w.step(200);
}

TEST_F(GauntletPunch, AContactAfterAClashOrPastAttackTimeDoesNothing) {
  PunchGant& s = fighter({0, 0});
  PlayerDirection& p = *s.playMove;
  PlayerDirection& v = w.fighter("player", {12, 0});
  w.step(20);
  const Punch& r = *s.DataPunch;
  struct Case {
    bool invincible;
    bool clash;
  };
  // The cases are a clash for an ordinary owner, a clash for an invincible one, and a body contact
  // that comes too late with no clash before it.
  for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "invincible " << c.invincible << " clash " << c.clash);
    s.invincible = c.invincible;
    const float hp = v.Char->MaxHp;
    audio().clearPlays();
    Vec2 torso{};
    const int end = run(s, [&](int n) {
      if (c.clash && n == r.PrepTime + 1) s.contactEnnemy(nullptr, otherBlade);
      if (c.clash && n == r.PrepTime + 2) torso = p.rb->velocity();
      // After a clash the body contact comes two steps later, once the clash is resolved. Without
      // one it is reported at AttackTime itself, the first step in which it no longer counts.
      if (n == (c.clash ? r.PrepTime + 3 : r.AttackTime)) s.contactEnnemy(v.Char.get(), v.rb.get());
    });
    if (c.clash) {
      // Invincibility changes only how hard the owner is thrown back; it does not bring the body
      // contact back to life.
      const float recoil = c.invincible ? slice2::kInvincibleRecoil : slice1::kClashRecoil;
      EXPECT_NEAR(torso.x, -recoil * s.dirHit.x, 1e-3f);
    }
    EXPECT_FLOAT_EQ(v.Char->MaxHp, hp);
    EXPECT_EQ(audio().playCount("hit"), 0u);
    // Any contact leads into recovery, and the end switches the trail off.
    EXPECT_EQ(end, c.clash ? r.AttackTime + r.RecoveryTime - 2 : r.AttackTime);
    EXPECT_FALSE(s.Trail->activeSelf());
    // Switched off by hand so that the state this use leaves the box in cannot reach the next
    // round.
    s.hitBox->setEnabled(false);
    w.step(60);
  }
}

TEST_F(GauntletPunch, AStunAbortsTheUseUnlessInvincible) {
  PunchGant& s = fighter({0, 0});
  PlayerDirection& p = *s.playMove;
  w.step(20);
  const Punch& r = *s.DataPunch;
  int end = run(s, [&](int n) {
    // One step after the hit box opens, so the abort has a live box and trail to switch off.
    if (n == r.HitboxTime + 1) p.Char->stun = true;
  });
  EXPECT_EQ(end, r.HitboxTime + 2) << "aborted in the step after the stun";
  EXPECT_FALSE(s.Trail->activeSelf());
  EXPECT_FALSE(s.hitBox->enabled());
  EXPECT_EQ(s.time, 0);
  EXPECT_TRUE(p.controlArme);
  p.Char->stun = false;
  w.step(5);

  s.invincible = true;
  end = run(s, [&](int n) {
    if (n == r.HitboxTime + 1) p.Char->stun = true;
  });
  // With the same stun at the same step, the invincible punch runs on to the end of a normal miss.
  EXPECT_EQ(end, r.AttackTime);
  p.Char->stun = false;
}

TEST_F(GauntletPunch, LeftToItsControllerTheFighterPunchesAPlayerAndKeepsItsRig) {
  hb::SceneObject* o = w.engine.instantiate(content::GauntletFighterTemplate, {0, 0});
  ASSERT_NE(o, nullptr);
  PlayerDirection& p = *o->getComponent<PlayerDirection>();
  auto& s = *o->getComponent<PunchGant>();
  PlayerDirection& v = w.fighter("player", {3, 0});
  int uses = 0;
  bool was = false;
  // Counts only the step in which the punch becomes active, so each use adds one however long it
  // lasts.
  w.probe([&] {
    if (s.enabled() && !was) ++uses;
    was = s.enabled();
  });
  w.ground({{-400, 0}, {400, 0}});
  // The run is long enough for the controller to approach, punch and chase again after a
  // knock-back.
  w.step(50 * 30);
  EXPECT_GT(uses, 0) << "the controller started a punch";
  for (const auto* b : {&p.rb, &p.rb2, &p.main_1, &p.arme, &v.rb}) {
    const Vec2 at = (*b)->position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_LT(std::fabs(at.y), 50.0f);
  }
  // Checks the grip itself: a gauntlet torn off the hand could still pass the position limits
  // above.
  EXPECT_LT((p.arme->position() - p.main_1->position()).magnitude(), 1.0f)
      << "the gauntlet stays on the hand";
}

} // namespace
