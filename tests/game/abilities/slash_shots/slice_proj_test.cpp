// The bladecaster's slash that throws shots, on real rigs: the kind and its pool, the launch
// steps within the thrust (and none after a clash), where and how a shot leaves, the reuse of a
// pool of one, the two sounds of a body hit, and real shots hitting a real player.
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "content/attack/attack_content.h"
#include "content/enemies/bladecaster.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "game/abilities/enemy/slice_proj.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/projectil.h"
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

class SlashShots : public hbtest::FightTest {
protected:
  SlashShots() : FightTest(17), otherBlade(&hbtest::looseBlade(w)) {}

  // A bladecaster whose controller is stopped: only the test starts its slash.
  sliceProj& caster(Vec2 at) {
    return *stopped(content::BladecasterTemplate, at).getComponent<sliceProj>();
  }
  // One use aimed along `aim` (see attacktest::UseRunner).
  int run(sliceProj& s, const std::function<void(int)>& onStep, Vec2 aim = {1, 0},
          int limit = 200) {
    return runner.run(s, onStep, aim, limit);
  }
  // Steps (of one use) in which a member of the pool went from inactive to active.
  std::vector<int> launchSteps(sliceProj& s, int clashAt = 0) {
    std::vector<bool> was(s.Projectile.size());
    for (size_t i = 0; i < was.size(); ++i)
      was[i] = s.Projectile[i] && s.Projectile[i]->object().activeSelf();
    std::vector<int> steps;
    run(s, [&](int n) {
      for (size_t i = 0; i < s.Projectile.size(); ++i) {
        const bool now = s.Projectile[i] && s.Projectile[i]->object().activeSelf();
        if (now && !was[i]) steps.push_back(n);
        was[i] = now;
      }
      if (n == clashAt) s.contactEnnemy(nullptr, otherBlade);
    });
    return steps;
  }
  attacktest::UseRunner runner{w};
  hb::RigidBody* otherBlade = nullptr;
};

TEST_F(SlashShots, TheKindCarriesTheSlashItsTrailAndAPoolFilledAtTheFirstUse) {
  sliceProj& s = caster({0, 0});
  PlayerDirection& p = *s.playMove;
  auto* ai = p.object().getComponent<ennemyManag>();
  ASSERT_NE(ai, nullptr);
  ASSERT_EQ(ai->abilities.size(), content::firstEnemyAbilities().size() + 1);
  EXPECT_EQ(ai->abilities.back().get(), &s);
  EXPECT_EQ(ai->rangeAbilities.back(), content::bladecasterMoves()[0].range);
  ASSERT_NE(p.arme.get(), nullptr);
  EXPECT_EQ(s.rb.get(), p.arme.get()) << "the shots leave from the blade";
  auto* relay = p.arme->object().getComponent<arme>();
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(relay->Ability.back().get(), &s);
  ASSERT_NE(s.Trail.get(), nullptr);
  EXPECT_NE(s.Trail.get(), relay->trail.get()) << "the slash has its own trail";
  EXPECT_FALSE(s.Trail->activeSelf());
  ASSERT_EQ(int(s.Projectile.size()), content::SlashShotPool);
  EXPECT_EQ(s.Projectile[1].get(), nullptr) << "the pool is filled at the first use";
  hb::SceneObject& first = s.Projectile[0]->object();
  const Vec2 firstAt = first.position2();

  w.step(10);
  Punch& r = ownRecord(s);
  r.PrepTime = 10, r.AttackTime = 14;
  bool trailOn = true;
  run(s, [&](int) {
    if (s.enabled()) trailOn = trailOn && s.Trail->activeSelf();
  });
  EXPECT_TRUE(trailOn) << "the trail is on from the set-up";
  EXPECT_FALSE(s.Trail->activeSelf()) << "and off with the end";
  EXPECT_EQ(first.parent(), nullptr);
  EXPECT_NEAR((first.position2() - firstAt).magnitude(), 0, 0.5f) << "detached in place";
  std::vector<const hb::SceneObject*> seen;
  for (const auto& b : s.Projectile) {
    ASSERT_NE(b.get(), nullptr);
    for (auto* o : seen) EXPECT_NE(o, &b->object());
    seen.push_back(&b->object());
    EXPECT_FALSE(b->object().activeSelf());
    EXPECT_NE(b->object().getComponent<projectil>(), nullptr);
  }
  // A removed thrower (a corpse cleared away) takes its pool with it.
  std::vector<hb::Ref<hb::SceneObject>> pool;
  for (const auto& b : s.Projectile) pool.emplace_back(&b->object());
  w.engine.destroy(&p.object());
  w.step(1);
  for (auto& o : pool) EXPECT_FALSE(o);
}

TEST_F(SlashShots, ShotsLeaveInThrustStepsThatAreMultiplesOfFifteen) {
  struct Case {
    int prep, attack, clashAt;
    std::vector<int> launches;
  };
  const Case cases[] = {
      {10, 50, 0, {15, 30, 45}}, {16, 30, 0, {30}}, {16, 29, 0, {}}, {10, 50, 12, {}}, // clashed
  };
  sliceProj& s = caster({0, 0});
  w.step(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.prep << "/" << c.attack << " clash " << c.clashAt);
    Punch& r = ownRecord(s);
    r.HitboxTime = 5, r.PrepTime = c.prep, r.AttackTime = c.attack;
    const size_t sounds = audio().playCount("shot");
    EXPECT_EQ(launchSteps(s, c.clashAt), c.launches);
    EXPECT_EQ(audio().playCount("shot") - sounds, c.launches.size()) << "one sound per launch";
    w.step(content::SlashShotFlightSteps + 5); // every shot back in the pool
  }
}

TEST_F(SlashShots, AShotTakesTheSpawnPointTheHandsTurnAndItsSideAndFliesFromRest) {
  sliceProj& s = caster({0, 0});
  w.step(10);
  Punch& r = ownRecord(s);
  r.PrepTime = 10, r.AttackTime = 16; // one launch, at step 15
  s.Projectile.resize(1);             // a pool of one, before the first use fills it
  PlayerDirection& p = *s.playMove;
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    hb::RigidBody* shot = nullptr;
    Vec2 spawn{}, at{}, v{};
    float handRot = 0;
    run(s, [&](int n) {
      if (n != 15) return;
      shot = s.Projectile[0].get();
      spawn = s.rb->position();
      at = shot->position();
      handRot = p.main_1->rotation();
      v = shot->velocity();
    });
    ASSERT_NE(shot, nullptr);
    hb::SceneObject& o = shot->object();
    EXPECT_EQ(o.layer(), EnemySideHitboxLayer) << "the hand's layer plus 2";
    EXPECT_NEAR(shot->rotation(), handRot, 1e-3f);
    EXPECT_NEAR((v - hb::rotate({0, -1}, handRot) * (r.PowerCheck / shot->mass())).magnitude(), 0,
                1e-3f)
        << "from rest along its own -y";
    EXPECT_NEAR((at - spawn).magnitude(), 0, 1e-4f) << "placed on the spawn body";
    // Still flying (held up in the sky): the next use throws nothing.
    o.setActive(true);
    o.setPosition(Vec2{0, 90});
    shot->setVelocity({40, 40}); // the speed it is spent with must not carry over
    EXPECT_TRUE(launchSteps(s).empty()) << "an active shot is never taken";
    o.setActive(false);
    w.step(5);
  }
}

TEST_F(SlashShots, ABodyHitPlaysTheHitSoundAndTheLaunchSoundHeardFarther) {
  sliceProj& s = caster({0, 0});
  PlayerDirection& v = w.fighter("player", {30, 0});
  w.step(10);
  Punch& r = ownRecord(s);
  r.HitboxTime = 3, r.PrepTime = 12, r.AttackTime = 14;
  struct Case {
    float d2; // squared distance from the owner's torso to the camera
    int priority;
  };
  const Case cases[] = {{600, 128}, {1500, 128}, {600, 127}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d2 << " at " << c.priority);
    source->priority = c.priority;
    size_t before = 0;
    float heardD2 = c.d2; // as the sounds of the resolving step measure it
    const float hp = v.Char->MaxHp;
    run(s, [&](int n) {
      const Vec2 torso = s.playMove->rb->position();
      // The hit resolves in step 6, with the torso where it is now and the camera where step 5
      // put it (the world has moved the torso since).
      if (n == 6) heardD2 = (cam->object().position2() - torso).sqrMagnitude();
      cam->object().setPosition(hb::Vec3{torso.x, torso.y + std::sqrt(c.d2), -10});
      if (n == 5) {
        before = audio().plays().size();
        s.contactEnnemy(v.Char.get(), v.rb.get());
      }
    });
    EXPECT_NEAR(hp - v.Char->MaxHp, r.Damage, 1e-3f);
    const auto& plays = audio().plays();
    std::vector<const hb::PlayRecord*> heard;
    for (size_t i = before; i < plays.size(); ++i)
      if (plays[i].clipName == "hit" || plays[i].clipName == "shot") heard.push_back(&plays[i]);
    if (c.priority != 128) {
      EXPECT_TRUE(heard.empty()) << "sound effects off";
      continue;
    }
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0]->clipName, "hit");
    EXPECT_NEAR(heardD2, c.d2, 0.05f * c.d2) << "the camera stood about where it was put";
    EXPECT_NEAR(heard[0]->volume, std::max(0.0f, 1 - heardD2 / 1000), 1e-3f);
    EXPECT_EQ(heard[1]->clipName, "shot");
    EXPECT_NEAR(heard[1]->volume, 1 - heardD2 / sound::slash::kEchoRatio, 1e-3f);
    w.step(20);
  }
}

TEST_F(SlashShots, ARealShotHurtsARealPlayerInItsPath) {
  sliceProj& s = caster({0, 0});
  PlayerDirection& v = w.fighter("player", {5, 0});
  w.step(20);
  Punch& r = ownRecord(s);
  r.PrepTime = 10, r.AttackTime = 16; // one launch, at step 15
  const float hp = v.Char->MaxHp;
  run(s, [&](int n) {
    if (n != 15) return;
    // The shot has just left (wherever the hand pointed): it is sent at the player's torso.
    for (auto& b : s.Projectile)
      if (b && b->object().activeSelf())
        b->setVelocity((v.rb->position() - b->position()).normalized() * b->velocity().magnitude());
  });
  w.step(30);
  EXPECT_NEAR(hp - v.Char->MaxHp, content::SlashShotDamage, 1e-3f) << "the shot, not the blade";
  EXPECT_TRUE(v.Char->stun);
  for (auto& b : s.Projectile) EXPECT_FALSE(b->object().activeSelf()) << "spent on the hit";
}

TEST_F(SlashShots, LeftToItsControllerTheBladecasterSlashesAndThrowsAtAPlayer) {
  hb::SceneObject* o = w.engine.instantiate(content::BladecasterTemplate, {0, 0});
  ASSERT_NE(o, nullptr);
  PlayerDirection& p = *o->getComponent<PlayerDirection>();
  auto& s = *o->getComponent<sliceProj>();
  PlayerDirection& v = w.fighter("player", {4, 0});
  int uses = 0, launches = 0;
  bool was = false;
  std::vector<bool> flying(s.Projectile.size());
  w.probe([&] {
    if (s.enabled() && !was) ++uses;
    was = s.enabled();
    for (size_t i = 0; i < s.Projectile.size(); ++i) {
      const bool now = s.Projectile[i] && s.Projectile[i]->object().activeSelf();
      if (now && !flying[i]) ++launches;
      flying[i] = now;
    }
  });
  w.ground({{-400, 0}, {400, 0}});
  w.step(50 * 30);
  EXPECT_GT(uses, 0) << "the controller started the slash";
  EXPECT_GT(launches, 0) << "and it threw shots";
  for (const auto* b : {&p.rb, &p.rb2, &p.main_1, &p.arme, &v.rb}) {
    const Vec2 at = (*b)->position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_LT(std::fabs(at.y), 50.0f);
  }
  EXPECT_LT((p.arme->position() - p.main_1->position()).magnitude(), 1.0f)
      << "the blade stays in the hand";
}

} // namespace
