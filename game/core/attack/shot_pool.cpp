/*
 * Builds, lends and clears pools of reusable shots. No list of free shots is kept: an object's own
 * active flag says whether it is taken, so launchShot claims a shot by activating it and any
 * deactivation returns it.
 */
#include "game/core/attack/shot_pool.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"

namespace attack {

bool fillShotPool(std::vector<hb::Ref<hb::RigidBody>>& pool, bool squareScale,
                  std::string_view owner) {
  hb::RigidBody* first = pool.empty() ? nullptr : pool[0].get();
  if (!first) {
    hb::log::warn(owner, ": shot pool has no authored shot in its first slot; it fires nothing");
    return false;
  }
  hb::SceneObject& o = first->object();
  // Detached and rescaled before the loop, so the copies start from the same root placement and
  // scale.
  o.setParent(nullptr, true);
  if (squareScale) {
    // A local scale of (2, 3, 1) becomes (2, 2, 0).
    const float x = o.localScale().x;
    o.setLocalScale({x, x, 0});
  }
  hb::Engine& e = o.engine();
  for (size_t i = 1; i < pool.size(); ++i) {
    hb::SceneObject* copy = e.instantiate(o);
    // A failed copy leaves a null slot, which the other pool functions skip.
    pool[i] = copy ? copy->getComponent<hb::RigidBody>() : nullptr;
  }
  return true;
}

hb::RigidBody* freeShot(std::span<const hb::Ref<hb::RigidBody>> pool) {
  for (const auto& ref : pool)
    if (hb::RigidBody* b = ref.get(); b && !b->object().activeSelf()) return b;
  return nullptr;
}

void destroyShotPool(std::span<const hb::Ref<hb::RigidBody>> pool) {
  for (const auto& ref : pool)
    if (hb::RigidBody* b = ref.get()) b->engine().destroy(&b->object());
}

void stowShotPool(std::span<const hb::Ref<hb::RigidBody>> pool) {
  for (const auto& ref : pool)
    if (hb::RigidBody* b = ref.get()) b->object().setActive(false);
}

void launchShot(hb::RigidBody& shot, int layer, hb::Vec2 pos, float rotationDeg) {
  // At rest before it wakes: what its components capture on activation is a still shot.
  shot.setVelocity({});
  shot.setAngularVelocity(0);
  hb::SceneObject& o = shot.object();
  o.setLayer(layer);
  o.setPosition(hb::Vec3{pos, 0});
  o.setRotation(rotationDeg);
  // Activated last, so that its components wake with the layer, position and rotation already set.
  o.setActive(true);
}

} // namespace attack
