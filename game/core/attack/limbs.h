#pragma once
// Small moves on an owner's limbs that abilities repeat; a missing limb is skipped.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/rigid_body.h"

namespace limb {

inline void setVelocity(const hb::Ref<hb::RigidBody>& b, hb::Vec2 v) {
  if (auto* body = b.get()) body->setVelocity(v);
}

// Keeps half the limb's speed.
inline void halve(const hb::Ref<hb::RigidBody>& b) {
  if (auto* body = b.get()) body->setVelocity(body->velocity() * 0.5f);
}

// Turns a limb to an angle by the shorter way: a body's angle is unbounded, so a target a full
// turn away would spin the limb through its joints.
inline void turnTo(const hb::Ref<hb::RigidBody>& b, float deg) {
  if (auto* body = b.get())
    body->moveRotation(body->rotation() + hb::wrapAngle(deg - body->rotation()));
}

} // namespace limb
