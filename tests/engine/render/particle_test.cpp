// Particle systems: play on activation, end, deactivate their object, restart on off/on.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"

namespace hb {
namespace {

// Built inside a build scope so the settings are in place when it wakes and plays.
ParticleSystem& makeBurst(Engine& e, SceneObject*& obj) {
  Engine::BuildScope build(e);
  obj = &e.createObject("hit particles");
  auto& ps = obj->addComponent<ParticleSystem>();
  ps.duration = 0.2f;
  ps.burstCount = 8;
  ps.maxParticles = 16;
  ps.startLifetimeMin = 0.3f;
  ps.startLifetimeMax = 0.5f;
  ps.startColor = {1, 0, 0, 0.5f};
  return ps;
}

TEST(ParticleSystem, EndsAndDeactivatesItsObjectThenRestartsOnActivation) {
  Engine e;
  SceneObject* obj = nullptr;
  ParticleSystem& ps = makeBurst(e, obj);
  // Playing since its creation on an active object.
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 8);
  for (auto& p : ps.particles()) EXPECT_EQ(p.color, (Color{1, 0, 0, 0.5f}));

  e.runSteps(10); // 0.2 s: emission over, particles still alive
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isAlive());
  EXPECT_TRUE(obj->activeSelf());

  e.runSteps(20); // 0.6 s: every particle (lifetime <= 0.5 s) has died
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(obj->activeSelf()) << "a finished system deactivates its object";

  // A pool takes it again: activation plays it from the start.
  ps.startColor = {0, 1, 0, 1};
  obj->setActive(true);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 8);
  EXPECT_EQ(ps.particles()[0].color, (Color{0, 1, 0, 1}));

  // Off and on in the same step restarts it without waiting for the end.
  e.runSteps(5);
  obj->setActive(false);
  obj->setActive(true);
  EXPECT_EQ(ps.particleCount(), 8);
  EXPECT_TRUE(ps.isPlaying());
  for (auto& p : ps.particles()) EXPECT_EQ(p.age, 0.0f);
}

TEST(ParticleSystem, StepsWithScaledFrameTime) {
  Engine e;
  SceneObject* obj = nullptr;
  ParticleSystem& ps = makeBurst(e, obj);
  e.setTimeScale(0.5f);
  // Half speed: 0.3 s of real time is 0.15 s of particle time, so the emission still runs.
  for (int i = 0; i < 15; ++i) e.frame(0.02f);
  EXPECT_TRUE(ps.isPlaying());
  e.setTimeScale(0);
  for (int i = 0; i < 100; ++i) e.frame(0.02f);
  EXPECT_TRUE(ps.isPlaying()) << "frozen at time scale 0";
  EXPECT_TRUE(obj->activeSelf());
}

TEST(ParticleSystem, LoopingNeverEndsAndVelocityOverLifetimeMovesParticles) {
  Engine e;
  SceneObject& obj = e.createObject("smoke");
  auto& ps = obj.addComponent<ParticleSystem>();
  ps.loop = true;
  ps.duration = 0.1f;
  ps.burstCount = 1;
  ps.startSpeedMin = ps.startSpeedMax = 0;
  ps.startLifetimeMin = ps.startLifetimeMax = 5;
  ps.velocityOverLifetime = {0, 2};
  ps.stop(true);
  ps.play();
  Vec2 start = ps.particles()[0].pos;
  e.runSteps(50);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_TRUE(obj.activeSelf());
  EXPECT_GT(ps.particleCount(), 5); // one more burst per 0.1 s cycle
  // The oldest particle has risen by about 2 units in 1 s.
  float maxRise = 0;
  for (auto& p : ps.particles()) maxRise = std::max(maxRise, p.pos.y - start.y);
  EXPECT_NEAR(maxRise, 2.0f, 0.1f);
}

TEST(ParticleSystem, PoolNeverGrowsPastItsSize) {
  Engine e;
  SceneObject& obj = e.createObject("fx");
  auto& ps = obj.addComponent<ParticleSystem>();
  ps.maxParticles = 4;
  ps.emit(100);
  EXPECT_EQ(ps.particleCount(), 4);
}

} // namespace
} // namespace hb
