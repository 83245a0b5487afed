#pragma once
// What a contact hook receives. Every vector is in world space.
#include <array>
#include <span>

#include "engine/core/math.h"

namespace hb {

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
  Vec2 point;         // world position of the contact
  Vec2 normal;        // from the other collider into the receiver
  float separation{}; // negative while penetrating
};

// A collision seen from the receiver's side.
struct Collision {
  Collider* collider = nullptr;       // the other collider
  RigidBody* rigidbody = nullptr;     // the other collider's body; null for static ground
  Collider* thisCollider = nullptr;   // the receiver's collider
  RigidBody* thisRigidbody = nullptr; // the receiver's body; null for static ground
  // Normal of the first contact, pointing from the other collider into the receiver: flat
  // ground under a foot gives (0, 1).
  Vec2 normal;
  // Other body's velocity minus the receiver's, in units/s. On enter it is taken when the
  // touch began, before the solver reacted to it; on stay and exit it is the current one.
  Vec2 relativeVelocity;
  std::array<ContactPoint, 2> points{};
  int pointCount = 0;

  std::span<const ContactPoint> contacts() const {
    return {points.data(), static_cast<size_t>(pointCount)};
  }
  // First contact point (the midpoint of the bodies' touch when there is none).
  Vec2 point() const { return points[0].point; }
  // The other collider's object.
  SceneObject& object() const;
};

} // namespace hb
