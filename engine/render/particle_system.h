#pragma once
// Pooled particles emitted from the object: a burst and/or a rate over a duration, each with a
// start colour, size, lifetime and speed, moved by a velocity over lifetime and gravity. It
// plays when its object is activated, and when done (not looping, every particle dead) it
// deactivates its object, so pools can take inactive systems; off then on restarts it.
// Particles step with the scaled frame time in update().
#include <span>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/renderer.h"

namespace hb {

class ParticleSystem : public RendererComponent {
public:
  struct Particle {
    Vec2 pos, vel;
    float age = 0, lifetime = 1, size = 0.1f;
    Color color;
  };

  // Settings (read when emitting).
  float duration = 1; // seconds of emission
  bool loop = false;
  bool playOnAwake = true; // plays on every activation
  bool deactivateWhenDone = true;
  int maxParticles = 64;  // pool size
  int burstCount = 10;    // emitted at once when playing starts
  float rateOverTime = 0; // particles per second during the duration
  float startLifetimeMin = 0.5f, startLifetimeMax = 1;
  float startSpeedMin = 1, startSpeedMax = 3;
  float startSizeMin = 0.1f, startSizeMax = 0.2f;
  Color startColor = Color::white();
  bool fadeOut = true;         // alpha falls to 0 over each particle's life
  float shapeAngle = 360;      // emission cone (degrees) about shapeDirection
  float shapeDirection = 90;   // degrees, world, added to the object's rotation
  float shapeRadius = 0;       // particles start within this radius
  Vec2 velocityOverLifetime{}; // added velocity, world units per second
  float gravityModifier = 0;   // times 9.81 down

  void play(); // restarts the cycle, keeping live particles
  // Stops emitting; clear also kills live particles.
  void stop(bool clear = false);
  void clear();
  void emit(int n);
  bool isPlaying() const { return playing_; }
  // Playing or with live particles.
  bool isAlive() const { return playing_ || alive_ > 0; }
  int particleCount() const { return alive_; }
  std::span<const Particle> particles() const { return {pool_.data(), size_t(alive_)}; }
  // Runs the simulation for dt seconds (update() calls it with the scaled frame time).
  void simulate(float dt);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void draw(Renderer& r) override;

private:
  void ensurePool();

  // Room for the default pool from the start: a system first switched on mid-fight (a pooled
  // hit effect) allocates nothing then.
  std::vector<Particle> pool_ = [] {
    std::vector<Particle> v;
    v.reserve(64);
    return v;
  }();
  int alive_ = 0;
  bool playing_ = false;
  bool finishing_ = false; // played since the last finish: deactivate when done
  float time_ = 0;
  float emitDebt_ = 0;
  Random rng_;
};

} // namespace hb
