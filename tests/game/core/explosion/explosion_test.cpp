// Explosions on real rigs: the growing trigger, the damage count, the one-character-per-update
// guard, the side filter and the four effects.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "content/effects/explosion.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/explosion.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/game_manage.h"
#include "tests/support/fighter_fixture.h"

namespace {

// A flat floor with the scene's faction lists, audio source and camera; fighters with their
// enemy controllers stopped.
struct Arena {
  Arena() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
    hb::SceneObject& c = w.engine.createObject("Main Camera");
    c.setPosition(hb::Vec3{0, 0, -10});
    c.addComponent<hb::Camera>();
    c.addComponent<Cam>();
  }

  PlayerDirection& fighter(const char* kind, float x) {
    PlayerDirection& f = w.fighter(kind, {x, 0});
    if (auto* ai = f.object().getComponent<ennemyManag>()) ai->setEnabled(false);
    return f;
  }
  static UnitLife& life(PlayerDirection& f) { return *f.object().getComponent<UnitLife>(); }
  static hb::Vec2 torso(PlayerDirection& f) { return f.rb->position(); }

  // A switched-off reusable explosion, armed the way its users arm it, switched on.
  explosion& fire(hb::Vec2 at, float damage, float maxSize, float size = 0) {
    explosion& ex = content::placeExplosion(w.engine, at);
    ex.Touch = false;
    ex.Damage = damage;
    ex.Size = size;
    ex.MaxSize = maxSize;
    ex.object().setActive(true);
    return ex;
  }
  template <class T> T& placed(const char* templ, hb::Vec2 at) {
    return *w.engine.instantiate(templ, at)->getComponent<T>();
  }
  // Whole rig moved by d, velocities zeroed.
  static void shift(PlayerDirection& f, hb::Vec2 d) {
    hb::SceneObject& root = f.object();
    root.setPosition(root.position2() + d);
    for (auto* b : root.getComponentsInChildren<hb::RigidBody>()) b->setVelocity({});
  }

  hbtest::FighterWorld w{7};
};

class ExplosionWorld : public ::testing::Test, public Arena {};

TEST_F(ExplosionWorld, RadiusClosesATenthOfTheGapPerStep) {
  explosion& ex = fire({-60, 5}, 0, 10);
  int n = 0;
  for (int target : {10, 20, 29}) {
    w.step(target - n);
    n = target;
    const float expected = 10 * (1 - std::pow(0.9f, float(n)));
    EXPECT_NEAR(ex.Size, expected, 1e-3f) << n;
    EXPECT_NEAR(ex.cc->radius(), expected, 1e-3f) << n;
  }
  // The timer switches it off after its lifetime, and the next use starts from the damage and
  // size written for it.
  w.step(content::kExplosionSteps - n);
  EXPECT_FALSE(ex.object().activeSelf());
}

TEST_F(ExplosionWorld, GrowingOverOneCharacterHitsItOnceWithTheDecayedDamage) {
  PlayerDirection& enemy = fighter("enemy", 0);
  w.step(10);
  UnitLife& u = life(enemy);
  const float hp = u.MaxHp;
  std::vector<float> health;
  w.probe([&] { health.push_back(u.MaxHp); });
  // Radius 0.3 after the first step: only the torso is reached, every other limb enters later.
  fire(torso(enemy), 20, 3);
  w.step(35);
  // Touched in the first step's contacts, applied in the second update: 20 - 2.
  ASSERT_GE(health.size(), 3u);
  EXPECT_FLOAT_EQ(health[1], hp);
  EXPECT_NEAR(health[2], hp - 18 / u.DamageRes, 1e-4f);
  EXPECT_NEAR(u.MaxHp, hp - 18 / u.DamageRes, 1e-4f);
  EXPECT_TRUE(u.stun);
}

TEST_F(ExplosionWorld, TwoCharactersEnteringTogetherOnlyTheFirstIsHit) {
  PlayerDirection& a = fighter("enemy", -0.6f);
  PlayerDirection& b = fighter("enemy", 0.6f);
  w.step(10);
  const float hpA = life(a).MaxHp, hpB = life(b).MaxHp;
  // Full size at once: every limb of both enters in the same step.
  explosion& ex = fire({0, 1.5f}, 10, 4, 4);
  w.step(20);
  const bool hitA = life(a).MaxHp < hpA, hitB = life(b).MaxHp < hpB;
  EXPECT_NE(hitA, hitB);
  PlayerDirection& missed = hitA ? b : a;
  PlayerDirection& hit = hitA ? a : b;
  const float hpMissed = life(missed).MaxHp, hpHit = life(hit).MaxHp;

  // Leaving and entering again: the one that was ignored is accepted, then the first one again
  // (another character was accepted in between), and each gets the count left.
  ex.Damage = 10;
  shift(missed, {20, 0});
  w.step(2);
  shift(missed, {-20, 0});
  w.step(2);
  EXPECT_LT(life(missed).MaxHp, hpMissed);
  const hb::Vec2 away{hitA ? -20.f : 20.f, 0};
  shift(hit, away);
  w.step(2);
  shift(hit, {-away.x, 0});
  w.step(2);
  EXPECT_LT(life(hit).MaxHp, hpHit);
}

TEST(ExplosionSides, NoPlayerDecidesWhetherThePlayersSideIsHit) {
  struct Case {
    const char* kind;
    bool noPlayer;
    bool hit;
  } cases[] = {
      {"player", false, false}, {"player", true, true}, {"ally", false, false},
      {"ally", true, true},     {"enemy", false, true}, {"enemy", true, true},
  };
  for (const Case& c : cases) {
    Arena world;
    PlayerDirection& f = world.fighter(c.kind, 0);
    world.w.step(10);
    UnitLife& u = Arena::life(f);
    const float hp = u.MaxHp;
    explosion& ex = content::placeExplosion(world.w.engine, Arena::torso(f));
    ex.noPlayer = c.noPlayer;
    ex.Damage = 10;
    ex.MaxSize = 3;
    ex.object().setActive(true);
    world.w.step(30);
    EXPECT_EQ(u.MaxHp < hp, c.hit) << c.kind << " noPlayer " << c.noPlayer;
    EXPECT_EQ(u.stun, c.hit) << c.kind << " noPlayer " << c.noPlayer;
  }
}

TEST_F(ExplosionWorld, ADecayedCountNeverHeals) {
  PlayerDirection& enemy = fighter("enemy", 0);
  w.step(10);
  UnitLife& u = life(enemy);
  u.ApplyDamage(10);
  const float hp = u.MaxHp;
  // 1.5 falls to 0.5, then to -0.5 in the update that applies the touch.
  fire(torso(enemy), 1.5f, 3, 3);
  w.step(10);
  EXPECT_FLOAT_EQ(u.MaxHp, hp);
  EXPECT_TRUE(u.stun);
}

TEST_F(ExplosionWorld, ReuseStartsSmallWithTheFirstDamage) {
  PlayerDirection& enemy = fighter("enemy", 0);
  w.step(10);
  explosion& ex = fire({-60, 5}, 12, 3);
  w.step(content::kExplosionSteps);
  ASSERT_FALSE(ex.object().activeSelf());
  EXPECT_FLOAT_EQ(ex.MaxDam, 12);
  EXPECT_FLOAT_EQ(ex.Damage, 12);

  // Switched on again where the enemy stands, 2.5 from its torso: the trigger starts at the
  // written size, not at the 3 the last use ended at, so nothing is reached at once.
  UnitLife& u = life(enemy);
  const float hp = u.MaxHp;
  ex.object().setPosition(torso(enemy) + hb::Vec2{2.5f, 0});
  ex.Size = 0;
  ex.Damage = 40; // the edge is reached after a dozen updates
  ex.object().setActive(true);
  EXPECT_LT(ex.cc->radius(), 0.05f);
  w.step(2);
  EXPECT_FLOAT_EQ(u.MaxHp, hp);
  w.step(30);
  EXPECT_LT(u.MaxHp, hp);
}

TEST_F(ExplosionWorld, AttracTurnsEnemiesButNotThePlayer) {
  PlayerDirection& player = fighter("player", -0.7f);
  PlayerDirection& enemy = fighter("enemy", 0.7f);
  w.step(10);
  const float hpEnemy = life(enemy).MaxHp;
  placed<explosionAttrac>(content::ExplosionAttracTemplate, {0, 1.5f});
  // Per-frame updates, one character each: enough frames for both.
  w.step(30);
  EXPECT_TRUE(life(enemy).Ally);
  EXPECT_EQ(enemy.rb->object().layer(), PlayerSideLayer);
  EXPECT_TRUE(life(enemy).listed(true));
  EXPECT_FALSE(life(enemy).stun);
  EXPECT_FLOAT_EQ(life(enemy).MaxHp, hpEnemy);
  EXPECT_TRUE(life(player).Joueur);
  EXPECT_EQ(player.rb->object().layer(), PlayerSideLayer);
}

TEST_F(ExplosionWorld, ToxicStunsAndEnlargesWithoutDamage) {
  PlayerDirection& enemy = fighter("enemy", 0);
  w.step(10);
  UnitLife& u = life(enemy);
  const float hp = u.MaxHp;
  const float scale = enemy.rb->object().localScale().x;
  placed<explosionToxic>(content::ExplosionToxicTemplate, torso(enemy));
  w.step(20);
  EXPECT_TRUE(u.stun);
  EXPECT_FLOAT_EQ(u.MaxHp, hp);
  EXPECT_NEAR(enemy.rb->object().localScale().x, scale * 1.5f, 1e-3f);
}

TEST_F(ExplosionWorld, ABlastSwitchedOnAgainHurtsAsMuchAsTheFirstTime) {
  PlayerDirection& enemy = fighter("enemy", 0);
  w.step(10);
  UnitLife& u = life(enemy);
  explosionBlast& blast = placed<explosionBlast>(content::ExplosionBlastTemplate, torso(enemy));
  float hp = u.MaxHp;
  w.step(content::kExplosionSteps);
  ASSERT_FALSE(blast.object().activeSelf());
  const float first = hp - u.MaxHp;
  EXPECT_GT(first, 0);
  EXPECT_FLOAT_EQ(blast.Size, 0);
  EXPECT_FLOAT_EQ(blast.Damage, content::kBlastDamage);

  hp = u.MaxHp;
  blast.object().setPosition(torso(enemy));
  blast.object().setActive(true);
  w.step(content::kExplosionSteps);
  EXPECT_NEAR(hp - u.MaxHp, first, 1e-4f);
}

} // namespace
