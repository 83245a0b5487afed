/*
 * Keeps force fields in a list on the physics world from awake until destruction, and turns each
 * field's settings into a force and drag on one body per apply call.
 */
#include "engine/physics/effectors.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_internal.h"

namespace hb {

void ForceField::awake() {
  // A set world_ means already listed, so a repeated awake cannot add the field twice.
  if (world_) return;
  world_ = &engine().service<PhysicsWorld>();
  index_ = int(world_->impl_->effectors.size());
  world_->impl_->effectors.push_back(this);
}

void ForceField::onDestroy() {
  if (world_) std::erase(world_->impl_->effectors, this);
  world_ = nullptr;
}

ForceField::~ForceField() {
  // Covers destruction without onDestroy, which otherwise has already cleared world_.
  if (world_) std::erase(world_->impl_->effectors, this);
}

namespace {
// Zero variation draws no random number, leaving the engine's sequence untouched.
float varied(Engine& e, float magnitude, float variation) {
  return variation != 0 ? magnitude + e.random().range(-std::fabs(variation), std::fabs(variation))
                        : magnitude;
}
} // namespace

void AreaForceField::apply(RigidBody& body, Collider&, float dt) {
  float mag = varied(engine(), forceMagnitude, forceVariation);
  if (mag != 0) {
    float angle = forceAngle + (useGlobalAngle ? 0.0f : object().rotation());
    body.addForce(rotate({1, 0}, angle) * mag);
  }
  body.addDrag(drag, angularDrag, dt);
}

void PointForceField::apply(RigidBody& body, Collider&, float dt) {
  Vec2 d = body.worldCenterOfMass() - object().position2();
  Vec2 dir = d.normalized();
  float mag = varied(engine(), forceMagnitude, forceVariation);
  // The floor bounds the falloff: magnitude 10 at scaled distance 0.05 gives 100 inverse linear,
  // 1000 inverse squared.
  float dist = std::max(d.magnitude() * distanceScale, 0.1f);
  if (forceMode == EffectorForceMode::InverseLinear)
    mag /= dist;
  else if (forceMode == EffectorForceMode::InverseSquared)
    mag /= dist * dist;
  // A zero direction gets no push, but drag still applies.
  if (mag != 0 && dir.sqrMagnitude() > 0) body.addForce(dir * mag);
  body.addDrag(drag, angularDrag, dt);
}

} // namespace hb
