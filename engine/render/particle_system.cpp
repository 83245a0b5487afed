/*
 * Emits particles into a fixed pool and moves them each frame. The live ones fill the first alive_
 * slots without gaps, so emission appends and a death moves the last one into the hole; their
 * order is not stable. simulate() ages the particles, then emits, then ends or loops the cycle.
 * play() sets finishing_, which lets a finished system switch its object off; emit() alone does
 * not.
 */
#include "engine/render/particle_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace hb {

// Follows changes to maxParticles; shrinking drops the live particles beyond the new size.
void ParticleSystem::ensurePool() {
  const size_t n = size_t(std::max(maxParticles, 0));
  if (pool_.size() != n) {
    pool_.resize(n);
    alive_ = std::min(alive_, int(n));
  }
}

void ParticleSystem::awake() {
  rng_.setSeed(0x5eed0000ull + creationSeq());
  ensurePool();
}

void ParticleSystem::onEnable() {
  // Every activation restarts the system from nothing.
  clear();
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  stop(true);
  finishing_ = false;
}

void ParticleSystem::play() {
  ensurePool();
  playing_ = true;
  finishing_ = true;
  time_ = 0;
  emitDebt_ = 0;
  emit(burstCount);
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) clear();
}

void ParticleSystem::clear() { alive_ = 0; }

void ParticleSystem::emit(int n) {
  ensurePool();
  if (n <= 0) return;
  const SceneObject& o = object();
  const Vec2 origin = o.position2();
  const float base = shapeDirection + o.rotation();
  // A full pool drops the rest of the request and leaves live particles alone.
  for (int i = 0; i < n && alive_ < int(pool_.size()); ++i) {
    Particle& p = pool_[size_t(alive_++)];
    float angle = base + rng_.range(-shapeAngle * 0.5f, shapeAngle * 0.5f);
    float speed = rng_.range(startSpeedMin, startSpeedMax);
    p.pos = origin + (shapeRadius > 0 ? rng_.insideUnitCircle() * shapeRadius : Vec2{});
    p.vel = rotate({speed, 0}, angle);
    p.age = 0;
    // Kept above zero because draw() divides by it.
    p.lifetime = std::max(rng_.range(startLifetimeMin, startLifetimeMax), 1e-3f);
    p.size = rng_.range(startSizeMin, startSizeMax);
    p.color = startColor;
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt < 0) dt = 0;
  // Age and move the live particles; the dead are replaced by the last live one.
  const Vec2 gravity{0, -9.81f * gravityModifier};
  for (int i = 0; i < alive_;) {
    Particle& p = pool_[size_t(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // i stays where it is: the particle moved here has not been stepped yet.
      p = pool_[size_t(--alive_)];
      continue;
    }
    p.vel += gravity * dt;
    p.pos += (p.vel + velocityOverLifetime) * dt;
    ++i;
  }
  if (playing_) {
    time_ += dt;
    const float emitUntil = std::min(time_, duration);
    if (rateOverTime > 0 && emitUntil > 0) {
      // Only the part of the step inside the duration counts: with duration 1, a step of 0.1 from
      // 0.95 emits for 0.05 seconds. The fraction left over is carried on, so 0.75 particles per
      // step come out as 0, 1, 1, 1.
      emitDebt_ += rateOverTime * std::min(dt, std::max(emitUntil - (time_ - dt), 0.0f));
      int n = int(emitDebt_);
      emitDebt_ -= float(n);
      emit(n);
    }
    if (time_ >= duration - 1e-5f) { // tolerate float sums of frame times
      if (loop && duration > 0) {
        time_ = std::fmod(time_, duration);
        emit(burstCount);
      } else {
        playing_ = false;
      }
    }
  }
  if (!playing_ && alive_ == 0 && finishing_) {
    // Cleared first, so one play() switches the object off at most once.
    finishing_ = false;
    if (deactivateWhenDone) object().setActive(false);
  }
}

void ParticleSystem::update() { simulate(engine().time().deltaTime); }

void ParticleSystem::draw(Renderer& r) {
  const float ppu = r.pixelsPerUnit();
  for (int i = 0; i < alive_; ++i) {
    const Particle& p = pool_[size_t(i)];
    Color c = p.color;
    if (fadeOut) c.a *= 1 - p.age / p.lifetime;
    if (c.a <= 0) continue;
    // At least half a pixel in radius, so tiny particles do not vanish.
    r.fillCircle(r.worldToScreen(p.pos), std::max(p.size * 0.5f * ppu, 0.5f), c);
  }
}

} // namespace hb
