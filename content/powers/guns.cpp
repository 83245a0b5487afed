/*
 * Registers one bullet template and three gun templates that share a single builder, told apart by
 * an index. Building a gun creates its charge effect and aim marker, both inactive, then
 * instantiates a bullet by template name. That bullet in turn runs the shared projectile builder,
 * so the projectile template must be registered before a bullet is built.
 */
#include "content/powers/guns.h"

#include <string>

#include "content/attack/attack_content.h"
#include "content/effects/projectile.h"
#include "content/weapons/sword_trail.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/projectil.h"
#include "game/player/shot_pl.h"
#include "game/core/body/destroy_in_time.h"

namespace content {
namespace {

constexpr int kSortingOrder = 4; // in front of the near hand
constexpr float kMarkerDistance = 2.2f;

// The shared builder runs first because the player's mark looks up the projectil on this same
// root. If the shared template is missing, the error is logged and nothing is added to the root.
void buildBullet(hb::SceneObject& root, hb::Engine& e) {
  const hb::TemplateBuilder* shot = hb::Registry::get().templ(ProjectileTemplate);
  if (!shot) {
    hb::log::error("gun_bullet: no '", ProjectileTemplate, "' template to build on");
    return;
  }
  (*shot)(root, e);
  root.addComponent<shotReport>();
  // The player's bullet mark, with the bullet it rides on.
  root.addComponent<projJoueur>().bullet = root.getComponent<projectil>();
  root.addComponent<DestroyInTime>().timeToDesactive = GunBulletFlightSteps;
}

// At 30 a second and at most 0.25 s of life, about 8 streamed particles live at once, so the cap
// of 24 leaves room for the bursts.
hb::ParticleSystem& buildCharge(hb::Engine& e, hb::SceneObject& root) {
  hb::SceneObject& o = e.createObject("PrepShot", &root);
  o.setLocalPosition({0, -0.45f, 0});
  auto& ps = o.addComponent<hb::ParticleSystem>();
  ps.loop = true;
  ps.duration = 0.5f;
  ps.burstCount = 2;
  ps.rateOverTime = 30;
  ps.maxParticles = 24;
  ps.startLifetimeMin = 0.1f;
  ps.startLifetimeMax = 0.25f;
  ps.startSpeedMin = 0.5f;
  ps.startSpeedMax = 1.5f;
  ps.startSizeMin = 0.04f;
  ps.startSizeMax = 0.1f;
  ps.startColor = {1, 0.8f, 0.3f, 1};
  ps.sortingOrder = kSortingOrder + 1;
  o.setActive(false);
  return ps;
}

// Returns the base, not the tip: turning the base swings the tip around the gun's origin at a
// radius of 2.2.
hb::SceneObject& buildMarker(hb::Engine& e, hb::SceneObject& root) {
  hb::SceneObject& base = e.createObject("targetBase", &root);
  hb::SceneObject& tip = e.createObject("Marker", &base);
  tip.setLocalPosition({0, -kMarkerDistance, 0});
  auto& s = tip.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::polygonShape({{-0.12f, 0.1f}, {0.12f, 0.1f}, {0, -0.14f}}, "gun_marker");
  s.color = {1, 1, 1, 0.7f};
  s.sortingOrder = kSortingOrder + 2;
  base.setActive(false);
  return base;
}

// The index must be 0 to 2, as nothing checks it here. Index 2 gives a barrel 0.56 long, record
// "ShotPl_3" and 9 pool slots.
void buildGun(hb::SceneObject& root, hb::Engine& e, int index) {
  root.setLayer(kTouchesNothingLayer);
  auto& barrel = root.addComponent<hb::SpriteView>();
  barrel.sprite = hb::Sprite::box({0.12f, 0.4f + 0.08f * float(index)}, "gun_barrel");
  barrel.color = {0.2f, 0.2f, 0.24f, 1};
  barrel.sortingOrder = kSortingOrder;

  auto& gun = root.addComponent<ShotPl>();
  gun.setEnabled(false);
  gun.PrepShot = &buildCharge(e, root);
  gun.targetBase = &buildMarker(e, root);
  gun.DataPunch = punchRecord("ShotPl_" + std::to_string(index + 1)); // combatControl sets it
  // The slots must exist before slot 0 is written below; the others get no bullet here.
  gun.Projectile.resize(size_t(GunPoolSizes[size_t(index)]));
  if (hb::SceneObject* b = e.instantiate(GunBulletTemplate, root.position2(), 0, &root)) {
    b->setActive(false);
    gun.Projectile[0] = b->getComponent<hb::RigidBody>();
  }
}

} // namespace

void registerGunContent() {
  auto& r = hb::Registry::get();
  r.addTemplate(GunBulletTemplate, buildBullet);
  // The index is captured by value because the stored builder outlives the loop.
  for (int i = 0; i < int(GunTemplates.size()); ++i)
    r.addTemplate(GunTemplates[size_t(i)],
                  [i](hb::SceneObject& root, hb::Engine& e) { buildGun(root, e, i); });
}

} // namespace content
