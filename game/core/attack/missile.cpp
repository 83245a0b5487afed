#include "game/core/attack/missile.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/ai/ennemy_manag.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kSpeedStep = 1.1f;
} // namespace

void missile::aim() {
  hb::SceneObject* target = Dr ? Dr->player.get() : nullptr;
  cible = target ? target->getComponent<hb::RigidBody>() : nullptr;
  rb = getComponent<hb::RigidBody>();
}

void missile::fixedUpdate() {
  hb::RigidBody* own = rb.get();
  hb::RigidBody* target = cible.get();
  if (!own || !target) return; // no target: it coasts
  const hb::Vec2 p = own->position();
  const hb::Vec2 t = target->position();
  const float phi = std::atan2(p.y - t.y, p.x - t.x) * kRadToDeg;
  // The local up axis of a body at phi + 90 points from it to the target.
  own->moveRotation(phi + 90 + float(engine().random().range(-20, 19)));
  const float d2 = (t - p).sqrMagnitude();
  const float pull = rapp != 0 ? d2 / rapp : 0; // a zero divisor adds nothing
  own->addRelativeForce({0, speed + pull});
  const hb::Vec2 v = own->velocity();
  const float s2 = v.sqrMagnitude();
  if (s2 > 4 * SpeedCap) own->setVelocity(v / kSpeedStep);
  if (s2 < 0.25f * SpeedCap) own->setVelocity(v * kSpeedStep);
}
