/*
 * Registers two projectile builders that share one pattern: shotBody makes the root a round shot,
 * then a behaviour component is added and given pointers to the parts it drives. The blast also
 * gets two particle children, a trail and a burst that starts switched off. The thought has no
 * children and starts with its collider off.
 */
#include "content/objects/hazard_projectile.h"

#include <string>

#include "content/audio/clips.h"
#include "content/effects/projectile.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/core/body/body_constants.h"
#include "game/world/objects/blast_proj.h"
#include "game/core/body/destroy_in_time.h"
#include "game/world/objects/thought.h"

namespace content {
namespace {

constexpr int kDefaultLayer = 0;

// Adds a short particle burst scaled from three numbers. The blast's trail passes 0.1, 0.5 and 4,
// which gives sizes 0.05 to 0.1, speeds 0.2 to 0.5 and room for 12 particles.
hb::ParticleSystem& particles(hb::SceneObject& o, float size, float speed, int burst) {
  auto& ps = o.addComponent<hb::ParticleSystem>();
  ps.duration = 0.2f;
  ps.burstCount = burst;
  ps.maxParticles = burst + 8;
  ps.startLifetimeMin = 0.15f;
  ps.startLifetimeMax = 0.3f;
  ps.startSpeedMin = speed * 0.4f;
  ps.startSpeedMax = speed;
  ps.startSizeMin = size * 0.5f;
  ps.startSizeMax = size;
  ps.sortingOrder = 6;
  return ps;
}

void buildBlast(hb::SceneObject& root, hb::Engine& e) {
  root.setLayer(EnemySideHitboxLayer);
  hb::CircleCollider& circle = shotBody(root, HazardBlastRadius, {0.55f, 0.8f, 1, 1});
  auto& ball = root.addComponent<blastProj>();
  // shotBody returns just the collider, so the body and sprite are looked up on the root; these
  // lookups must stay after that call.
  ball.rb = root.getComponent<hb::RigidBody>();
  ball.sp = root.getComponent<hb::SpriteView>();
  ball.cl = &circle;

  hb::SceneObject& trail = e.createObject(root.name() + " trail", &root);
  ball.ps = &particles(trail, 0.1f, 0.5f, 4);

  hb::SceneObject& fx = e.createObject(root.name() + " burst", &root);
  ball.psExpl = &particles(fx, 0.2f, 5, 14);
  fx.addComponent<DestroyInTime>().timeToDesactive = HazardBurstSteps;
  // The burst waits inactive beside its countdown component, and the projectile gets the object
  // itself so that it can switch it on.
  fx.setActive(false);
  ball.effectDestroy = &fx;

  ball.soundColl.AllSounds = {clip("blast"), clip("explosion")};
}

void buildThought(hb::SceneObject& root, hb::Engine&) {
  root.setLayer(kDefaultLayer);
  hb::CircleCollider& circle = shotBody(root, HazardThoughtRadius, {0.85f, 0.45f, 1, 1});
  circle.setEnabled(false); // armed by the projectile after timeHitBox
  auto& t = root.addComponent<thought>();
  t.Hitbox = &circle;
  t.timeHitBox = HazardThoughtArmTime;
  t.soundCollSol.AllSounds = {clip("land"), clip("clash")};
  t.soundColHit.AllSounds = {clip("hit"), clip("punch")};
}

} // namespace

void registerHazardProjectiles() {
  auto& r = hb::Registry::get();
  r.addTemplate(HazardBlastTemplate, buildBlast);
  r.addTemplate(HazardThoughtTemplate, buildThought);
}

} // namespace content
