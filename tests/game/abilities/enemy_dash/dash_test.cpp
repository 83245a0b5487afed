// The dasher's two moves on real rigs: the dash (side by target distance, the frozen aim, the
// crouch and leap velocities, the sound step that ignores the effects switch, the end and the
// stun abort) and the dodge (side and scale by distance, push back and flight velocities, its
// gated sound), and the kind listing and using them against a player.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "content/attack/attack_content.h"
#include "content/enemies/dasher.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/abilities/enemy/dash.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

// Steps the dash and the dodge on dashers built by the engine and checks what they do to the body
// in each step. The fixture lays the ground, sound, camera and weapon list before a test creates
// its first dasher. A test then places the shared target, sets the aim and enables the move, in
// that order, because the first step already reads both. Probes registered on the world look at
// the rig within each step, while run() tells in which step the move switched itself off.
class EnemyDash : public ::testing::Test {
protected:
  EnemyDash() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    audio = w.audioSource().getComponent<hb::AudioSource>();
    camera = &w.engine.createObject("Main Camera");
    camera->setPosition(hb::Vec3{0, 0, -10});
    camera->addComponent<hb::Camera>();
    camera->addComponent<Cam>();
    content::placeWeaponList(w.engine);
    target = &w.engine.createObject("Target");
  }

  // A dasher whose controller is stopped and aims at `target`: only the test starts its moves.
  PlayerDirection& dasher(Vec2 at) {
    hb::SceneObject* o = w.engine.instantiate("fighter_dasher", at);
    EXPECT_NE(o, nullptr);
    auto* ai = o->getComponent<ennemyManag>();
    ai->cancelInvoke();
    ai->setEnabled(false);
    // Each dasher made here aims at the one target object, so placing the target for a later rig
    // moves it for the earlier ones too.
    ai->player = target;
    return *o->getComponent<PlayerDirection>();
  }
  // Puts the torso on a coarse grid and the target at `offset` from it, so the squared
  // distance the move measures is exact.
  void placeTarget(PlayerDirection& p, hb::Vec3 offset) {
    // Multiples of 1/16 are exact in a float, so adding an offset such as 10 and subtracting it
    // again loses nothing. A torso at x 0.53 gives round(8.48) / 16 = 0.5.
    const Vec2 r = p.rb->position();
    const Vec2 snapped{std::round(r.x * 16) / 16, std::round(r.y * 16) / 16};
    p.rb->setPosition(snapped);
    const hb::Vec3 at = p.rb->object().position();
    target->setPosition(hb::Vec3{at.x + offset.x, at.y + offset.y, at.z + offset.z});
  }
  // A record copy the test may change.
  template <class M> Punch& ownRecord(M& m) {
    // The record is held through a shared pointer, so writing to it directly would change it for
    // every other holder. The returned reference lives as long as m keeps this copy.
    auto r = std::make_shared<Punch>(*m.DataPunch);
    m.DataPunch = r;
    return *r;
  }
  // Returns the 1-based step in which the move went off, so a dash with AttackTime 40 gives 40, or
  // -1 if it is still on after limit steps.
  template <class M> int run(M& m, Vec2 aim, int limit = 300) {
    m.playMove->direction = aim;
    m.setEnabled(true);
    for (int i = 1; i <= limit; ++i) {
      w.step(1);
      if (!m.enabled()) return i;
    }
    return -1;
  }
  hb::AudioService& sounds() { return w.engine.service<hb::AudioService>(); }

  hbtest::FighterWorld w{23};
  // Its priority is the effects switch in these tests: 128 lets the gated sound play, 127 mutes
  // it.
  hb::AudioSource* audio = nullptr;
  hb::SceneObject* camera = nullptr;
  hb::SceneObject* target = nullptr;
};

TEST_F(EnemyDash, KindListsTheDodgeAndTheDashAfterTheOrdinaryStrikes) {
  hb::SceneObject* o = w.engine.instantiate("fighter_dasher", {0, 0});
  ASSERT_NE(o, nullptr);
  auto* ai = o->getComponent<ennemyManag>();
  auto* dodge = o->getComponent<esquive>();
  auto* leap = o->getComponent<dash>();
  ASSERT_TRUE(ai && dodge && leap);
  ASSERT_EQ(ai->abilities.size(), content::firstEnemyAbilities().size() + 2);
  const size_t n = ai->abilities.size();
  EXPECT_EQ(ai->abilities[n - 2].get(), dodge);
  EXPECT_EQ(ai->abilities[n - 1].get(), leap);
  EXPECT_EQ(ai->rangeAbilities.size(), n);
  EXPECT_EQ(ai->chanceAbilities.size(), n);
  for (EnemyMove* m : {static_cast<EnemyMove*>(dodge), static_cast<EnemyMove*>(leap)}) {
    EXPECT_FALSE(m->enabled());
    EXPECT_NE(m->DataPunch, nullptr);
    EXPECT_EQ(m->ctr.get(), ai);
    EXPECT_NE(m->source.get(), nullptr) << "looked up when created, before any use";
    EXPECT_NE(m->camData.get(), nullptr);
  }
}

// The leap takes only the sign of the aim. With offset (10, 10, 0) the squared distance is 200,
// still near, so aim x 1 gives dirHit.x -1; with z 0.1 it is 200.01, far, and gives 1.
TEST_F(EnemyDash, DashLeapsTowardAFarTargetAndAwayFromANearOne) {
  struct Case {
    hb::Vec3 offset;
    Vec2 aim;
    float x;
  };
  // Squared distance exactly 200 is near; 200.01 is far. A zero aim x leaps left either way.
  const Case cases[] = {
      {{10, 10, 0}, {1, 0}, -1},       {{10, 10, 0.1f}, {1, 0}, 1},
      {{10, 10, 0}, {-0.6f, 0.8f}, 1}, {{10, 10, 0.1f}, {-0.6f, 0.8f}, -1},
      {{3, 0, 0}, {0, 1}, -1},         {{30, 0, 0}, {0, 1}, -1},
  };
  float lo = 10, hi = -10;
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << k);
    PlayerDirection& p = dasher({40.0f * float(k++), 0});
    w.step(15);
    auto& leap = *p.object().getComponent<dash>();
    placeTarget(p, c.offset);
    const float d2 = c.offset.x * c.offset.x + c.offset.y * c.offset.y + c.offset.z * c.offset.z;
    EXPECT_EQ(leap.targetDistance2(), d2);
    p.direction = c.aim;
    leap.setEnabled(true);
    // One step is enough: the set-up step picks the side, draws the rise and stores the aim in
    // dirsec.
    w.step(1);
    EXPECT_EQ(leap.dirHit.x, c.x);
    lo = std::min(lo, leap.dirHit.y), hi = std::max(hi, leap.dirHit.y);
    EXPECT_GE(leap.dirHit.y, 0.2f - 1e-6f);
    EXPECT_LE(leap.dirHit.y, 1.1f + 1e-6f);
    EXPECT_EQ(leap.dirsec.x, c.aim.x);
    EXPECT_EQ(leap.dirsec.y, c.aim.y);
    leap.StunInCombat();
  }
  EXPECT_LT(lo, hi) << "the rise is drawn per use";
}

// In the probe leap.time equals the number of the current step, and the step that ends the move is
// skipped since the move is already off. With the AttackTime of 40 the checks therefore see steps
// 1 to 39.
TEST_F(EnemyDash, DashCrouchesLeapsWithTheAimFrozenAndGivesTheBodyBack) {
  PlayerDirection& p = dasher({0, 0});
  w.step(15);
  placeTarget(p, {30, 0, 0});
  auto& leap = *p.object().getComponent<dash>();
  const Punch& r = *leap.DataPunch;
  int crouchSteps = 0, leapSteps = 0, frozenSteps = 0;
  float ratio = 0;
  w.probe([&] {
    if (!leap.enabled()) return;
    const Vec2 v = p.rb->velocity();
    if (leap.time < r.PrepTime) {
      ++crouchSteps;
      EXPECT_NEAR(v.x, -r.ReculForce * leap.dirHit.x, 1e-4f);
      EXPECT_NEAR(v.y, -r.ReculForce * leap.dirHit.y, 1e-4f);
    }
    if (leap.time == r.HitboxTime) {
      ++leapSteps;
      EXPECT_NEAR(hb::cross(v, leap.dirHit), 0, 1e-3f) << "along the move";
      EXPECT_GT(hb::dot(v, leap.dirHit), 0);
      // dirHit is not a unit vector, with x 1 or -1 and y from 0.2 to 1.1, so its length is
      // divided out to leave the drawn factor, 0.9 to 1.1.
      ratio = v.magnitude() / (r.DashForce * leap.dirHit.magnitude());
    }
    EXPECT_TRUE(p.Dash && p.Combat && !p.control && !p.controlBras && !p.controlBras2);
    EXPECT_FALSE(p.corpsScript1->enabled() || p.corpsScript2->enabled());
    // The controller may write a new aim between steps: each step puts the first one back.
    if (p.direction.x == leap.dirsec.x && p.direction.y == leap.dirsec.y) ++frozenSteps;
    // Plays a controller that aims elsewhere after the step. If the move did not write dirsec
    // back, the next check would find this aim and frozenSteps would stay at 1.
    p.direction = {-0.3f, -0.9f};
  });
  const int end = run(leap, {0.8f, 0.6f});
  EXPECT_EQ(end, r.AttackTime) << "ends by itself at the resolution step";
  EXPECT_EQ(crouchSteps, r.PrepTime - 1);
  EXPECT_EQ(leapSteps, 1);
  EXPECT_GE(ratio, 0.9f - 1e-4f);
  EXPECT_LE(ratio, 1.1f + 1e-4f);
  EXPECT_EQ(frozenSteps, r.AttackTime - 1) << "every step but the last restores the aim";
  EXPECT_EQ(leap.time, 0);
  EXPECT_FALSE(p.Dash || p.Combat);
  EXPECT_TRUE(p.controlBras && p.controlBras2);
  EXPECT_TRUE(p.corpsScript1->enabled() && p.corpsScript2->enabled());
  EXPECT_FALSE(p.control) << "left to the feet";
}

TEST_F(EnemyDash, DashLeapBeforeTheCrouchEndsLastsOneStep) {
  PlayerDirection& p = dasher({0, 0});
  w.step(15);
  auto& leap = *p.object().getComponent<dash>();
  Punch& r = ownRecord(leap);
  r.PrepTime = 10;
  r.HitboxTime = 4;
  std::vector<float> along; // speed along the move per step
  w.probe([&] {
    // Projected on the unit direction, the crouch reads negative and the leap positive whichever
    // side was picked. Entry i belongs to step i + 1, so along[3] is step 4.
    if (leap.enabled()) along.push_back(hb::dot(p.rb->velocity(), leap.dirHit.normalized()));
  });
  run(leap, {1, 0});
  ASSERT_GE(along.size(), 6u);
  const float crouch = -r.ReculForce * leap.dirHit.magnitude();
  EXPECT_NEAR(along[2], crouch, 1e-3f);
  // dirHit is at least sqrt(1 + 0.04) = 1.02 long and the drawn factor at least 0.9, so the leap
  // reaches about 0.92 times DashForce and 0.8 leaves a margin.
  EXPECT_GT(along[3], 0.8f * r.DashForce) << "the leap at step 4";
  EXPECT_NEAR(along[4], crouch, 1e-3f) << "then the crouch speed again";
}

// A sound at count 39 falls in step 40, the one that ends the move, and is still heard. At 40 the
// move is already over.
TEST_F(EnemyDash, DashSoundPlaysAtItsStepWhateverTheEffectsSwitch) {
  struct Case {
    int otherParam;
    int priority;
    int plays;
  };
  // 0 sounds at the set-up step; at or after the end never.
  const Case cases[] = {{0, 128, 1}, {11, 127, 1}, {39, 128, 1}, {40, 128, 0}, {90, 128, 0}};
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "otherParam " << c.otherParam);
    PlayerDirection& p = dasher({40.0f * float(k++), 0});
    // About 30 units to the side gives a volume near 1 - 900 / 3000 = 0.7, clearly different from
    // full volume.
    camera->setPosition(hb::Vec3{p.rb->position().x + 30, 0, -10});
    w.step(15);
    auto& leap = *p.object().getComponent<dash>();
    Punch& r = ownRecord(leap);
    r.otherParam = c.otherParam;
    ASSERT_EQ(r.AttackTime, 40);
    audio->priority = c.priority;
    sounds().clearPlays();
    int heardAt = -1, step = 0;
    float expected = 0;
    auto& probe = w.probe([&] {
      // Skips only the steps before the start. With otherParam 39 the sound comes in the step that
      // switches the move off, so a plain enabled check would miss it.
      if (!leap.enabled() && step == 0) return;
      ++step;
      if (heardAt < 0 && !sounds().plays().empty()) heardAt = step;
    });
    leap.playMove->direction = {1, 0};
    leap.setEnabled(true);
    for (int i = 0; i < 45; ++i) {
      // The distance is taken just before the step that plays the sound, while the count still
      // equals otherParam. The enabled check matters because the count is back at 0 after the end,
      // which would match otherParam 0 again.
      if (leap.enabled() && leap.time == c.otherParam) {
        const Vec2 d = p.rb->position() - camera->position2();
        expected = hb::clamp(1 - d.sqrMagnitude() / 3000, 0.0f, 1.0f);
      }
      w.step(1);
    }
    // The probe stays registered in the world but holds references to locals of this round, so it
    // must be emptied before they go out of scope.
    probe.fn = {};
    ASSERT_EQ(int(sounds().plays().size()), c.plays);
    if (c.plays) {
      EXPECT_EQ(heardAt, c.otherParam + 1) << "in the step that starts at that count";
      EXPECT_EQ(sounds().plays()[0].clipName, r.sounds[0]->name());
      EXPECT_NEAR(sounds().plays()[0].volume, expected, 0.02f);
      EXPECT_LT(expected, 0.8f) << "the camera is far enough to scale it";
    }
  }
}

TEST_F(EnemyDash, StunAbortsEitherMoveAndAZeroLengthRecordStillEnds) {
  PlayerDirection& p = dasher({0, 0});
  w.step(15);
  auto& leap = *p.object().getComponent<dash>();
  auto& dodge = *p.object().getComponent<esquive>();
  for (EnemyMove* m : {static_cast<EnemyMove*>(&leap), static_cast<EnemyMove*>(&dodge)}) {
    p.direction = {1, 0};
    m->setEnabled(true);
    w.step(5);
    ASSERT_TRUE(m->enabled());
    EXPECT_TRUE(p.Dash);
    p.Char->StunActivate(1);
    w.step(1);
    EXPECT_FALSE(m->enabled());
    EXPECT_EQ(m->time, 0);
    EXPECT_FALSE(p.Dash || p.Combat);
    EXPECT_TRUE(p.controlBras);
    EXPECT_TRUE(p.corpsScript1->enabled() && p.corpsScript2->enabled());
    w.step(150); // the stun wears off
  }
  // A record whose resolution step is 0 would otherwise never meet it and hold the body.
  Punch& r = ownRecord(leap);
  r.PrepTime = r.HitboxTime = r.AttackTime = r.otherParam = 0;
  EXPECT_EQ(run(leap, {1, 0}), 1);
  EXPECT_FALSE(p.Dash);
}

TEST_F(EnemyDash, DodgeFliesAgainstTheAimWhenNearAndFurtherAlongItWhenFar) {
  struct Case {
    hb::Vec3 offset;
    float scale;
  };
  // The border here is 100: (6, 8, 0) gives 36 + 64 = 100 and counts as near, so aim x 0.8 becomes
  // -0.8. With z 0.1 it is 100.01, far, and becomes 1.5 * 0.8 = 1.2.
  const Case cases[] = {{{6, 8, 0}, -1}, {{6, 8, 0.1f}, 1.5f}, {{2, 0, 0}, -1}, {{20, 5, 0}, 1.5f}};
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << k);
    PlayerDirection& p = dasher({40.0f * float(k++), 0});
    w.step(15);
    auto& dodge = *p.object().getComponent<esquive>();
    placeTarget(p, c.offset);
    p.direction = {0.8f, 0.6f};
    dodge.setEnabled(true);
    w.step(1);
    EXPECT_FLOAT_EQ(dodge.dirHit.x, c.scale * 0.8f);
    // The height is not the scaled aim: the near case would give -1 * 0.6 = -0.6, below this
    // range.
    EXPECT_GE(dodge.dirHit.y, -0.3f);
    EXPECT_LE(dodge.dirHit.y, 0.9f);
    dodge.StunInCombat();
  }
}

TEST_F(EnemyDash, DodgePushesBackThenFliesHeadFirstAndSoundsOnlyWithEffectsOn) {
  for (int priority : {128, 127}) {
    SCOPED_TRACE(::testing::Message() << "priority " << priority);
    PlayerDirection& p = dasher({priority == 128 ? 0.0f : 40.0f, 0});
    w.step(15);
    placeTarget(p, {3, 0, 0});
    auto& dodge = *p.object().getComponent<esquive>();
    const Punch& r = *dodge.DataPunch;
    audio->priority = priority;
    sounds().clearPlays();
    int back = 0, flight = 0;
    float fLo = 10, fHi = 0;
    auto& probe = w.probe([&] {
      if (!dodge.enabled()) return;
      const Vec2 d = dodge.dirHit;
      auto near = [](Vec2 a, Vec2 b) { return (a - b).magnitude() < 1e-3f; };
      // The push back covers steps 1 to PrepTime - 1 and the flight the rest up to AttackTime - 1,
      // which gives the two counts checked below.
      if (dodge.time < r.PrepTime) {
        back += near(p.rb->velocity(), d * -r.ReculForce) &&
                near(p.tete->velocity(), d * -r.ReculForce);
      } else {
        // The negative divisors send torso and hip backwards at about 0.77 and 0.91 of ReculForce
        // while the head flies along dirHit, so the head leads.
        flight += near(p.rb->velocity(), d * (r.ReculForce / -1.3f)) &&
                  near(p.rb2->velocity(), d * (r.ReculForce / -1.1f)) &&
                  std::abs(hb::cross(p.tete->velocity(), d)) < 1e-3f;
        // For a head velocity of k * DashForce * d this gives back k, since dot(d, d) is the
        // squared length.
        const float f = hb::dot(p.tete->velocity(), d) / (r.DashForce * d.sqrMagnitude());
        fLo = std::min(fLo, f), fHi = std::max(fHi, f);
      }
    });
    const Vec2 aim{0.8f, 0.6f};
    const int end = run(dodge, aim);
    probe.fn = {};
    EXPECT_EQ(end, r.AttackTime);
    EXPECT_EQ(back, r.PrepTime - 1);
    EXPECT_EQ(flight, r.AttackTime - r.PrepTime);
    EXPECT_GE(fLo, 1 - 1e-4f);
    EXPECT_LE(fHi, 1.3f + 1e-4f);
    EXPECT_LT(fLo, fHi) << "a new draw each step";
    EXPECT_EQ(sounds().plays().size(), priority == 128 ? 1u : 0u);
    EXPECT_FALSE(p.Dash || p.Combat);
    EXPECT_TRUE(p.controlBras);
    EXPECT_EQ(dodge.dirHit.x, p.direction.x) << "the aim taken back at the end";
    EXPECT_TRUE(p.corpsScript1->enabled() && p.corpsScript2->enabled());
  }
}

TEST_F(EnemyDash, DasherFightingAPlayerUsesItsMovesAndAlwaysGivesTheBodyBack) {
  PlayerDirection& player = w.fighter("player", {8, 0});
  if (auto* ai = player.object().getComponent<ennemyManag>()) ai->setEnabled(false);
  hb::SceneObject* o = w.engine.instantiate("fighter_dasher", {0, 0});
  ASSERT_NE(o, nullptr);
  auto& p = *o->getComponent<PlayerDirection>();
  auto& leap = *o->getComponent<dash>();
  auto& dodge = *o->getComponent<esquive>();
  int dashes = 0, dodges = 0;
  bool wasDash = false, wasDodge = false, stuck = false;
  w.probe([&] {
    dashes += leap.enabled() && !wasDash;
    dodges += dodge.enabled() && !wasDodge;
    wasDash = leap.enabled(), wasDodge = dodge.enabled();
    // Checked in every step and latched, because the next move would set Dash again and hide a
    // leak.
    if (!leap.enabled() && !dodge.enabled() && p.Dash) stuck = true;
  });
  w.step(50 * 60);
  EXPECT_GT(dashes + dodges, 0) << "dashes " << dashes << " dodges " << dodges;
  EXPECT_FALSE(stuck) << "the dash flag outlived the moves";
  EXPECT_TRUE(std::isfinite(p.rb->position().x));
}

} // namespace
