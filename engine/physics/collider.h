#pragma once
// Colliders: the shapes of a body. A collider sits on the nearest RigidBody found on its
// object or up the hierarchy; with none, it is static ground of its own that follows its
// object's transform. Its contacts go to the components of its object and, when different,
// of its body's object.
//
// Sizes are in the object's local units and follow the object's lossy scale (and the pose of
// the object relative to its body); a scale change resizes the shape in place, keeping its
// contacts. Sizes are clamped away from zero. Circles take the larger of |scale x| and
// |scale y|.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;
struct b2Filter;

namespace hb {

class PhysicsWorld;
class RigidBody;

struct Bounds {
  Vec2 min, max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
};

enum class ShapeKind { Box, Circle, Capsule, Polygon, Edge };

class Collider : public Component {
public:
  ~Collider() override;
  ShapeKind kind() const { return kind_; }

  // A trigger reports onTriggerEnter/Stay/Exit instead of colliding; trigger against trigger
  // reports too. Changing the flag restarts the collider's contacts.
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);
  // Shape offset in the object's local space.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o);
  float friction() const { return friction_; }
  void setFriction(float f);
  float bounciness() const { return bounce_; }
  void setBounciness(float b);
  // Mass distribution weight; the body's mass is set on the RigidBody.
  float density() const { return density_; }
  void setDensity(float d);
  // Two colliders with the same negative group never touch; the same positive group always
  // touch (before the layer matrix); 0 is no group.
  int collisionGroup() const { return group_; }
  void setCollisionGroup(int g);

  // The body it sits on (null for static ground) and that body's object (its own object for
  // static ground).
  RigidBody* attachedRigidbody() const { return body_; }
  SceneObject& bodyObject() const { return bodyObject_ ? *bodyObject_ : object(); }
  // Has shapes in the world now (enabled, object active, body simulated).
  bool inWorld() const;
  // Switched off, it keeps its fixtures on its body; this removes them now, as a destroy
  // would (an object kept for reuse leaves nothing on another object's body). They are made
  // again when it is next switched on.
  void release();
  // World bounding box of its shapes (empty at the object's position when not in the world).
  Bounds bounds() const;
  bool overlapPoint(Vec2 worldPoint) const;
  // Touching now (as of the last step or change).
  bool isTouching(const Collider& other) const;
  bool isTouchingLayers(uint32_t layerMask) const;

  // Component hooks used by the physics layer.
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onTransformChanged(unsigned mask) override;
  void onLayerChanged() override;

protected:
  explicit Collider(ShapeKind k);
  // A shape parameter changed: resize in place.
  void shapeChanged();

private:
  friend class PhysicsWorld;
  friend class RigidBody;
  struct Touch {
    Collider* other;
    int count;      // touching fixture pairs
    bool trigger;   // reported as a trigger pair
    uint64_t since; // world event sequence at enter, for a deterministic stay order
  };
  void attach();    // finds its body and creates its fixtures
  void detach();    // removes its fixtures
  void switchOff(); // disabled: keeps its fixtures, filtered out and massless
  void switchOn();
  void rebuild(bool keepContacts);
  b2Body* hostBody() const;
  b2Filter filterData() const;

  ShapeKind kind_;
  PhysicsWorld* world_ = nullptr;
  RigidBody* body_ = nullptr;         // attached body, null for static ground
  SceneObject* bodyObject_ = nullptr; // body_'s object, kept for the contact dispatch
  b2Body* ground_ = nullptr;          // own static body when there is no RigidBody
  std::vector<b2Fixture*> fixtures_;
  std::vector<Touch> touching_;
  bool trigger_ = false;
  bool off_ = false; // switched off with its fixtures kept
  Vec2 offset_{};
  float friction_ = 0.4f;
  float bounce_ = 0;
  float density_ = 1;
  int group_ = 0;
  int layer_ = 0;    // layer the fixtures were filtered with
  uint64_t seq_ = 0; // registration order in the world
  // Pose and scale relative to the host body when the shapes were built.
  Vec2 builtPos_{};
  float builtRot_ = 0;
  Vec2 builtScale_{1, 1};
  int index_ = -1;
};

class BoxCollider : public Collider {
public:
  BoxCollider() : Collider(ShapeKind::Box) {}
  explicit BoxCollider(Vec2 size) : Collider(ShapeKind::Box), size_(size) {}
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);

private:
  Vec2 size_{1, 1};
};

class CircleCollider : public Collider {
public:
  CircleCollider() : Collider(ShapeKind::Circle) {}
  explicit CircleCollider(float radius) : Collider(ShapeKind::Circle), radius_(radius) {}
  float radius() const { return radius_; }
  void setRadius(float r);

private:
  float radius_ = 0.5f;
};

enum class CapsuleDirection { Vertical, Horizontal };

// A box with round ends: size is the full extent, the ends are half circles of the shorter
// side along the capsule's direction.
class CapsuleCollider : public Collider {
public:
  CapsuleCollider() : Collider(ShapeKind::Capsule) {}
  CapsuleCollider(Vec2 size, CapsuleDirection d)
      : Collider(ShapeKind::Capsule), size_(size), direction_(d) {}
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);
  CapsuleDirection direction() const { return direction_; }
  void setDirection(CapsuleDirection d);

private:
  Vec2 size_{0.5f, 1};
  CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

// A closed outline, convex or not, any number of points (split into convex pieces of at most
// 8 vertices; degenerate parts are dropped).
class PolygonCollider : public Collider {
public:
  PolygonCollider() : Collider(ShapeKind::Polygon) {}
  explicit PolygonCollider(std::vector<Vec2> points)
      : Collider(ShapeKind::Polygon), points_(std::move(points)) {}
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::span<const Vec2> pts);

private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open chain of segments (points closer than the solver's slop are merged; fewer than two
// distinct points give no shape). Two-sided.
class EdgeCollider : public Collider {
public:
  EdgeCollider() : Collider(ShapeKind::Edge) {}
  explicit EdgeCollider(std::vector<Vec2> points)
      : Collider(ShapeKind::Edge), points_(std::move(points)) {}
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::span<const Vec2> pts);

private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace hb
