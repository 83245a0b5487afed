/*
 * Builds the four explosion templates from one function template and gives the placed variants
 * their own values. The growth component owns the radius: it is handed the root's circle collider,
 * and a look component copies the radius to a child disc. A separate timer ends the explosion, so
 * the lifetime passed in must leave the growth time to finish.
 */
#include "content/effects/explosion.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/explosion.h"
#include "game/core/body/destroy_in_time.h"

namespace content {
namespace {

// Scales the disc child to the explosion's current diameter each frame.
class explosionLook : public hb::Component {
public:
  hb::Ref<explosionGrowth> growth;
  hb::Ref<hb::SceneObject> disc;
  // Fits on enabling too, so a reused explosion does not keep the disc scale of its last run until
  // the next lateUpdate.
  void onEnable() override { fit(); }
  void lateUpdate() override { fit(); }

private:
  // The disc sprite is one unit across, so its scale equals the diameter: a Size of 2 gives a
  // scale of 4.
  void fit() {
    if (!growth || !disc) return;
    const float d = 2 * growth->Size;
    disc->setLocalScale(hb::Vec3{d, d, 1});
  }
};

// T needs a `cc` collider reference and must convert to explosionGrowth, because the look follows
// it through that type.
template <class T>
T& buildExplosion(hb::SceneObject& root, hb::Engine& e, hb::Color color, int lifetime) {
  auto& circle = root.addComponent<hb::CircleCollider>(0.01f);
  circle.setTrigger(true);
  auto& ex = root.addComponent<T>();
  ex.cc = &circle;

  hb::SceneObject& disc = e.createObject(root.name() + " disc", &root);
  // Zero scale keeps the disc invisible until the first fit.
  disc.setLocalScale(hb::Vec3{0, 0, 1});
  auto& sprite = disc.addComponent<hb::SpriteView>();
  sprite.sprite = hb::Sprite::circle(1, root.name());
  sprite.color = color;
  sprite.sortingOrder = 7;
  auto& look = root.addComponent<explosionLook>();
  look.growth = &ex;
  look.disc = &disc;

  auto& timer = root.addComponent<DestroyInTime>();
  timer.timeToDesactive = lifetime;
  return ex;
}

} // namespace

// Throws when no object comes back, so registerExplosionContent must have run before the first
// call.
explosion& placeExplosion(hb::Engine& e, hb::Vec2 pos, hb::SceneObject* parent) {
  hb::SceneObject* o = e.instantiate(ExplosionTemplate, pos, 0, parent);
  if (!o) throw std::runtime_error("explosion template is not registered");
  o->setActive(false);
  return *o->getComponent<explosion>();
}

void registerExplosionContent() {
  auto& r = hb::Registry::get();
  r.addTemplate(ExplosionTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    buildExplosion<explosion>(root, e, {1, 0.55f, 0.15f, 0.5f}, kExplosionSteps);
  });
  r.addTemplate(ExplosionBlastTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    auto& ex = buildExplosion<explosionBlast>(root, e, {1, 0.9f, 0.5f, 0.5f}, kExplosionSteps);
    ex.Damage = kBlastDamage;
    ex.MaxSize = kBlastSize;
    ex.stun = kBlastStun;
  });
  r.addTemplate(ExplosionToxicTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    auto& ex =
        buildExplosion<explosionToxic>(root, e, {0.4f, 0.9f, 0.2f, 0.5f}, kToxicExplosionSteps);
    ex.MaxSize = kToxicSize;
    ex.stun = kToxicStun;
  });
  r.addTemplate(ExplosionAttracTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    auto& ex = buildExplosion<explosionAttrac>(root, e, {0.55f, 0.4f, 1, 0.5f}, kExplosionSteps);
    ex.MaxSize = kAttracSize;
  });
}

} // namespace content
