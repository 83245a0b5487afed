/*
 * Builds the bullet and the homing missile on one common shot: a weightless trigger body, a
 * projectil and a hidden particle burst. The missile adds a homing component and drag on top.
 * shotBody is also usable alone, for shots that want the body without the burst or these sounds.
 */
#include "content/effects/projectile.h"

#include <string>

#include "content/audio/clips.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/missile.h"
#include "game/core/attack/projectil.h"
#include "game/core/body/body_constants.h"

namespace content {
namespace {

// The shot's own burst: a child that starts hidden and hides itself when done.
hb::ParticleSystem& buildBurst(hb::Engine& e, hb::SceneObject& root) {
  // Being a child of the shot, the burst moves with it and is destroyed with it. The cap of 12
  // particles leaves room for the whole burst of 8.
  hb::SceneObject& o = e.createObject(root.name() + " burst", &root);
  auto& ps = o.addComponent<hb::ParticleSystem>();
  ps.duration = 0.1f;
  ps.burstCount = 8;
  ps.maxParticles = 12;
  ps.startLifetimeMin = 0.15f;
  ps.startLifetimeMax = 0.3f;
  ps.startSpeedMin = 2;
  ps.startSpeedMax = 5;
  ps.startSizeMin = 0.08f;
  ps.startSizeMax = 0.16f;
  ps.sortingOrder = 6;
  o.setActive(false);
  return ps;
}

// The body comes first and the burst is linked through partPunch; callers then set only what
// differs, such as damage and knockback.
projectil& buildShot(hb::SceneObject& root, hb::Engine& e, float radius, hb::Color color) {
  root.setLayer(LooseObjectLayer);
  shotBody(root, radius, color);
  auto& shot = root.addComponent<projectil>();
  shot.partPunch = &buildBurst(e, root);
  shot.soundCollSol.AllSounds = {clip("land"), clip("clash")};
  shot.soundColHit.AllSounds = {clip("hit"), clip("punch")};
  return shot;
}

} // namespace

void registerProjectileContent() {
  auto& r = hb::Registry::get();
  r.addTemplate(ProjectileTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    projectil& shot = buildShot(root, e, ProjectileRadius, {1, 0.85f, 0.3f, 1});
    shot.knockBack = 1;
  });
  r.addTemplate(MissileTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    // Half as large again as the bullet: 0.15 * 1.5 gives a radius of 0.225.
    projectil& shot = buildShot(root, e, ProjectileRadius * 1.5f, {1, 0.35f, 0.2f, 1});
    shot.Damage = 15;
    shot.knockBack = 0.5f;
    auto& homing = root.addComponent<missile>();
    homing.speed = 4;
    homing.SpeedCap = 36; // about 6 u/s
    homing.rapp = 5;
    // The body can be used unchecked here because buildShot has already added it through shotBody.
    root.getComponent<hb::RigidBody>()->setLinearDrag(0.5f);
  });
}

hb::CircleCollider& shotBody(hb::SceneObject& root, float radius, hb::Color color) {
  auto& body = root.addComponent<hb::RigidBody>();
  body.setMass(0.1f);
  body.setGravityScale(0);
  // Continuous collision keeps a small, fast shot from passing through thin walls between two
  // steps.
  body.setBullet(true);
  auto& circle = root.addComponent<hb::CircleCollider>(radius);
  circle.setTrigger(true);
  auto& sprite = root.addComponent<hb::SpriteView>();
  // The sprite takes a diameter, the collider a radius.
  sprite.sprite = hb::Sprite::circle(radius * 2, root.name());
  sprite.color = color;
  sprite.sortingOrder = 6;
  return circle;
}

} // namespace content
