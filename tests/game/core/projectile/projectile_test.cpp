// Shots from the real templates in a real world: which contacts hurt, vanish or only sound,
// the hit resolved one step after the contact, a later ground contact cancelling it, pool
// reuse, the sound volume, and the missile's steering and speed band.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/attack/attack_content.h"
#include "content/effects/projectile.h"
#include "content/weapons/loose_weapon.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/missile.h"
#include "game/core/attack/projectil.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

class Shots : public ::testing::Test {
protected:
  Shots() {
    w.engine.instantiate("GameManage", {0, 0});
    ground = &w.ground();
    source = w.audioSource().getComponent<hb::AudioSource>();
    hb::SceneObject& c = w.engine.createObject("Main Camera");
    c.setPosition(hb::Vec3{0, 0, -10});
    c.addComponent<hb::Camera>();
    c.addComponent<Cam>();
    victim = &fighter("enemy", {6, 0});
    w.step(10);
  }

  PlayerDirection& fighter(const char* kind, Vec2 at) {
    PlayerDirection& f = w.fighter(kind, at);
    if (auto* ai = f.object().getComponent<ennemyManag>()) ai->setEnabled(false);
    return f;
  }

  // A shot from its template, hidden in the pool.
  projectil& makeShot(const char* name = content::ProjectileTemplate) {
    hb::SceneObject* o = w.engine.instantiate(name, {-40, 20});
    o->setActive(false);
    return *o->getComponent<projectil>();
  }
  // What a launcher does: layer, place, activate, push, then write dir after the push.
  static void fire(projectil& s, int layer, Vec2 at, Vec2 v) {
    hb::SceneObject& o = s.object();
    o.setLayer(layer);
    o.setPosition(at);
    o.setActive(true);
    o.getComponent<hb::RigidBody>()->setVelocity(v);
    s.dir = v;
  }
  // Fired from 1.5 units left of the victim's torso, flying right at 20 u/s.
  void fireAtVictim(projectil& s, int layer = PlayerSideHitboxLayer) {
    fire(s, layer, victim->rb->position() - Vec2{1.5f, 0}, {20, 0});
  }
  // Steps until the shot is hidden (at most limit steps); the steps taken or -1.
  int runUntilHidden(projectil& s, int limit = 40) {
    for (int i = 1; i <= limit; ++i) {
      w.step(1);
      if (!s.object().activeSelf()) return i;
    }
    return -1;
  }
  // A weightless crate tagged as an object.
  hb::SceneObject* crate(Vec2 at) {
    hb::SceneObject& box = w.engine.createObject("crate");
    box.setTag(std::string(ObjectTag));
    box.setPosition(at);
    box.addComponent<hb::RigidBody>().setGravityScale(0);
    box.addComponent<hb::BoxCollider>(Vec2{1, 1});
    return &box;
  }
  float hp() const { return victim->Char->MaxHp; }
  size_t plays(std::string_view prefix) {
    size_t n = 0;
    for (auto& p : w.engine.service<hb::AudioService>().plays())
      if (p.clipName.rfind(prefix, 0) == 0) ++n;
    return n;
  }

  hbtest::FighterWorld w{7};
  hb::SceneObject* ground = nullptr;
  hb::AudioSource* source = nullptr;
  PlayerDirection* victim = nullptr;
};

TEST_F(Shots, AHitLandsOneStepAfterTheContactWithDamageStunAndKnockBack) {
  projectil& s = makeShot();
  s.knockBack = 2;
  const float before = hp();
  fireAtVictim(s);
  Vec2 torsoVel{};
  w.probe([&] {
    if (!s.object().activeSelf() && torsoVel.x == 0)
      torsoVel = victim->rb->velocity(); // written by the shot this step, before the world step
  });
  int contactStep = -1;
  for (int i = 1; i <= 20 && contactStep < 0; ++i) {
    w.step(1);
    if (s.TouchPlayer) contactStep = i;
  }
  ASSERT_GT(contactStep, 0);
  EXPECT_FLOAT_EQ(hp(), before) << "the contact itself hurts nothing";
  EXPECT_TRUE(s.object().activeSelf());
  w.step(1);
  EXPECT_FALSE(s.object().activeSelf());
  EXPECT_NEAR(hp(), before - s.Damage / victim->Char->DamageRes, 1e-4f);
  EXPECT_TRUE(victim->Char->stun);
  EXPECT_NEAR(torsoVel.x, 2 * 20.0f, 1e-3f);
  EXPECT_NEAR(torsoVel.y, 0, 1e-3f);
  EXPECT_FALSE(s.enabled());
  EXPECT_EQ(s.uni.get(), victim->Char.get());
  // The burst outlives the hidden shot, restarted where the shot was, in the sprite's colour.
  hb::ParticleSystem* fx = s.partPunch.get();
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(fx->object().activeSelf());
  EXPECT_NE(fx->object().parent(), &s.object());
  EXPECT_LT((fx->object().position2() - s.object().position2()).magnitude(), 1e-3f);
  EXPECT_EQ(fx->startColor.r, s.getComponent<hb::SpriteView>()->color.r);
  EXPECT_EQ(plays("hit") + plays("punch"), 1u);
}

// Shots on a body layer or the loose-object layer fly through characters untouched.
TEST_F(Shots, OnlyASideHitLayerHurts) {
  const struct {
    int layer;
    bool hurts;
  } cases[] = {{PlayerSideHitboxLayer, true},
               {PlayerSideLayer, false},
               {EnemySideLayer, false},
               {LooseObjectLayer, false}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.layer);
    victim->Char->MaxHp = 100;
    projectil& s = makeShot();
    fireAtVictim(s, c.layer);
    w.step(10);
    EXPECT_EQ(hp() < 100, c.hurts);
    EXPECT_EQ(s.object().activeSelf(), !c.hurts);
    s.object().setActive(false);
    w.step(150); // any stun runs out
  }
}

TEST_F(Shots, GroundWeaponsAndObjectsMakeItVanish) {
  // Ground: fired straight down.
  projectil& g = makeShot();
  fire(g, PlayerSideHitboxLayer, {-10, 2}, {0, -20});
  EXPECT_GT(runUntilHidden(g), 0);
  EXPECT_TRUE(g.partPunch->object().activeSelf());

  // A loose weapon lying on the ground, on either the hit layer or the loose-object layer.
  for (int layer : {PlayerSideHitboxLayer, LooseObjectLayer}) {
    SCOPED_TRACE(layer);
    hb::SceneObject* weapon = content::placeLooseWeapon(w.engine, {-20, 3});
    weapon->getComponent<hb::RigidBody>()->setGravityScale(0); // held up in the air
    projectil& s = makeShot();
    fire(s, layer, weapon->position2() + Vec2{-1.5f, 0}, {20, 0});
    EXPECT_GT(runUntilHidden(s, 10), 0);
    EXPECT_FALSE(s.enabled());
    w.engine.destroy(weapon);
    w.step(1);
  }

  // An object is pushed along the shot's flight.
  auto& body = *crate({-3, 3})->getComponent<hb::RigidBody>();
  projectil& o = makeShot();
  const size_t contactSounds = plays("land") + plays("clash");
  fire(o, PlayerSideHitboxLayer, {-5, 3}, {15, 0});
  Vec2 boxVel{};
  int step = 0, hidden = -1;
  w.probe([&] {
    ++step;
    if (!o.object().activeSelf() && hidden < 0) {
      hidden = step;
      boxVel = body.velocity();
    }
  });
  for (int i = 0; i < 10 && hidden < 0; ++i) w.step(1);
  ASSERT_GT(hidden, 0);
  EXPECT_NEAR(boxVel.x, 15, 0.5f); // dir, then one step of contact solving at most
  EXPECT_EQ(plays("land") + plays("clash"), contactSounds + 1);
}

// A ground (or weapon, object) contact reported after a character contact in the same step
// cancels the hit; the real colliders are handed to the shot in that order.
TEST_F(Shots, ALaterGroundContactCancelsThePendingHit) {
  hb::Collider* torso = victim->rb->object().getComponent<hb::Collider>();
  hb::Collider* floor = ground->getComponent<hb::Collider>();
  ASSERT_TRUE(torso && floor);
  const float before = hp();
  projectil& s = makeShot();
  fire(s, PlayerSideHitboxLayer, {-10, 5}, {0, 0});
  s.onTriggerEnter(*torso);
  EXPECT_TRUE(s.TouchPlayer);
  s.onTriggerEnter(*floor);
  EXPECT_FALSE(s.TouchPlayer);
  EXPECT_FALSE(s.object().activeSelf());
  w.step(3);
  EXPECT_FLOAT_EQ(hp(), before);
  EXPECT_FALSE(victim->Char->stun);
}

// A shot switched off by a weapon is reused: the body contact switches it on again, which
// captures the flight velocity, and the hit lands as usual.
TEST_F(Shots, APooledShotHitsAgainAfterEachWayOfVanishing) {
  projectil& s = makeShot();
  s.object().setActive(true);
  s.onTriggerEnter(*content::placeLooseWeapon(w.engine, {-20, 0})->getComponent<hb::Collider>());
  ASSERT_FALSE(s.enabled());
  ASSERT_FALSE(s.object().activeSelf());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    victim->Char->MaxHp = 100;
    fireAtVictim(s);
    s.dir = {}; // what the enable on the contact captures is what counts
    EXPECT_GT(runUntilHidden(s, 10), 0);
    EXPECT_LT(hp(), 100);
    EXPECT_GT(s.dir.x, 10);
    EXPECT_FALSE(s.TouchPlayer);
    w.step(150);
  }
}

TEST_F(Shots, SoundVolumeFallsWithDistanceAndStopsNearTwentyTwoUnits) {
  const struct {
    float d2, volume;
  } cases[] = {{0, 0.3f}, {350, 0.3f}, {400, 0.2f}, {490, 0.02f}, {500, 0}, {900, 0}};
  for (auto c : cases) EXPECT_NEAR(projectil::soundVolume(c.d2), c.volume, 1e-5f) << c.d2;

  // In the world: a shot stopped by a crate at some distance from the camera at (0, 0).
  const struct {
    float x;
    int priority;
    bool heard;
  } cases2[] = {{20, 128, true}, {23.5f, 128, false}, {5, 127, false}, {5, 128, true}};
  for (auto c : cases2) {
    SCOPED_TRACE(c.x);
    source->priority = c.priority;
    hb::SceneObject* box = crate({c.x, 0.5f});
    const size_t before = w.engine.service<hb::AudioService>().plays().size();
    projectil& s = makeShot();
    fire(s, PlayerSideHitboxLayer, {c.x - 1.5f, 0.5f}, {20, 0});
    ASSERT_GT(runUntilHidden(s), 0);
    const auto& all = w.engine.service<hb::AudioService>().plays();
    ASSERT_EQ(all.size() - before, c.heard ? 1u : 0u);
    if (c.heard) {
      const float d2 = s.object().position2().sqrMagnitude();
      EXPECT_NEAR(all.back().volume, projectil::soundVolume(d2), 1e-4f);
      EXPECT_LE(all.back().volume, 0.3f);
    }
    w.engine.destroy(box);
    w.step(1);
  }
}

// ---- missile ------------------------------------------------------------------------------

class Missiles : public Shots {
protected:
  missile& makeMissile(Vec2 at) {
    hb::SceneObject* o = w.engine.instantiate(content::MissileTemplate, at);
    o->setActive(false);
    auto& m = *o->getComponent<missile>();
    m.Dr = shooter;
    o->setActive(true);
    return m;
  }
  void SetUp() override {
    shooter = victim->object().getComponent<ennemyManag>();
    ASSERT_NE(shooter, nullptr);
    target = &fighter("player", {-15, 0});
    w.step(5);
    shooter->player = target->rb->object();
  }
  ennemyManag* shooter = nullptr;
  PlayerDirection* target = nullptr;
};

TEST_F(Missiles, TurnsTowardItsTargetAndCloses) {
  missile& m = makeMissile({10, 8});
  ASSERT_EQ(m.cible.get(), target->rb.get());
  const float start = (m.rb->position() - target->rb->position()).magnitude();
  float worstAim = 0;
  for (int i = 0; i < 30; ++i) {
    w.step(1);
    const Vec2 to = target->rb->position() - m.rb->position();
    const float up = m.rb->rotation() + 90; // direction of the local up axis
    const float want = std::atan2(to.y, to.x) * 57.29578f;
    worstAim = std::max(worstAim, std::fabs(hb::wrapAngle(up - want)));
  }
  EXPECT_LT(worstAim, 30.0f) << "up axis within the wobble of the line to the target";
  EXPECT_LT((m.rb->position() - target->rb->position()).magnitude(), start - 3);
}

TEST_F(Missiles, TheSpeedBandScalesTheVelocityByOnePointOne) {
  missile& m = makeMissile({10, 8});
  const float cap = m.SpeedCap;
  const struct {
    float speed2;
    float factor;
  } cases[] = {{5 * cap, 1 / 1.1f}, {cap, 1}, {0.2f * cap, 1.1f}};
  for (auto c : cases) {
    SCOPED_TRACE(c.speed2);
    const Vec2 v{std::sqrt(c.speed2), 0};
    Vec2 seen{};
    auto& probe = w.probe([&] { seen = m.rb->velocity(); });
    m.rb->setVelocity(v);
    w.step(1);
    EXPECT_NEAR(seen.x, v.x * c.factor, 1e-3f);
    probe.object().setActive(false);
  }
  // Zero speed stays zero under the band: only the thrust gets it going.
  m.speed = 0;
  m.rapp = 0; // no divisor: no distance pull (and no division by zero)
  m.rb->setVelocity({});
  w.step(1);
  EXPECT_LT(m.rb->velocity().sqrMagnitude(), 1e-6f);
}

TEST_F(Missiles, WithoutATargetItCoasts) {
  missile& m = makeMissile({10, 8});
  m.Dr = nullptr;
  m.aim();
  m.rb->setVelocity({3, 0});
  w.step(5);
  EXPECT_NEAR(m.rb->velocity().x, 3 * std::pow(1 - 0.5f / 50, 5), 0.05f);
}

} // namespace

namespace {

// Fired on the enemies' hit layer, a missile homes in on the player and hurts it.
TEST_F(Missiles, AMissileOnTheEnemySideHitsItsTarget) {
  UnitLife& life = *target->Char;
  life.MaxHp = 100;
  missile& m = makeMissile({-5, 6});
  m.object().setLayer(EnemySideHitboxLayer);
  auto* shot = m.getComponent<projectil>();
  ASSERT_NE(shot, nullptr);
  int steps = 0;
  while (m.object().activeSelf() && steps < 250) {
    w.step(1);
    ++steps;
  }
  EXPECT_FALSE(m.object().activeSelf()) << "still flying after " << steps << " steps";
  EXPECT_LT(life.MaxHp, 100);
  EXPECT_TRUE(life.stun);
}

// Anything on the loose-object layer makes the contact sound without stopping the shot.
TEST_F(Shots, TheLooseObjectLayerOnlySounds) {
  hb::SceneObject& debris = w.engine.createObject("debris");
  debris.setLayer(LooseObjectLayer);
  debris.setPosition(Vec2{-3, 3});
  debris.addComponent<hb::RigidBody>().setGravityScale(0);
  debris.addComponent<hb::BoxCollider>(Vec2{0.5f, 0.5f});
  const size_t before = plays("land") + plays("clash");
  projectil& s = makeShot();
  fire(s, LooseObjectLayer, {-5, 3}, {20, 0});
  w.step(8);
  EXPECT_EQ(plays("land") + plays("clash"), before + 1);
  EXPECT_TRUE(s.object().activeSelf());
  EXPECT_GT(s.object().position2().x, -2);
}

} // namespace
