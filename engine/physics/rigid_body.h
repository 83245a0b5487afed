#pragma once
// A simulated body on its object. Colliders on the object and on child objects without a
// body of their own make its shape; a child with its own body is simulated on its own.
//
// Units: world units, kg, seconds; angles in degrees (unbounded), angular speeds in deg/s,
// y up, counter-clockwise positive. Torques are in N m.
//
// Limits of the solver: a body travels at most 2 units and turns at most 90 degrees in one
// step (100 u/s and 4500 deg/s at 50 steps per second); faster velocities are clipped for that
// step. A movePosition farther than 1.9 units, or a moveRotation of more than 85 degrees from
// the current angle, is carried out as a teleport at the start of the step instead (the body
// does not sweep through what lies between, and does not move during that step).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

class b2Body;

namespace hb {

class Collider;
class HingeJoint;
class PhysicsWorld;

class RigidBody : public Component {
public:
  RigidBody();
  ~RigidBody() override;

  // Type: changeable at run time. Changing it restarts the body's contacts.
  BodyType bodyType() const { return type_; }
  void setBodyType(BodyType t);
  bool isKinematic() const { return type_ == BodyType::Kinematic; }
  bool isStatic() const { return type_ == BodyType::Static; }

  // A body that is not simulated keeps its state but leaves the world with its colliders;
  // joints to it go idle.
  bool simulated() const { return simulated_; }
  void setSimulated(bool on);

  // Mass in kg (clamped to at least 1e-4); the colliders give its distribution.
  float mass() const { return mass_; }
  void setMass(float kg);
  // Rotational inertia about the centre of mass (kg m^2).
  float inertia() const;
  Vec2 worldCenterOfMass() const;

  float linearDrag() const { return linearDrag_; }
  void setLinearDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);
  // Continuous collision against other dynamic bodies; its triggers are swept along each step's
  // move too, so a fast shot cannot pass a thin limb between two steps.
  bool isBullet() const { return bullet_; }
  void setBullet(bool on);

  // RigidbodyConstraints bits. Freeze rotation keeps the angle; freeze position (emulated)
  // pins the body's position on the frozen axes, under gravity and forces alike.
  unsigned constraints() const { return constraints_; }
  void setConstraints(unsigned c);
  bool freezeRotation() const { return (constraints_ & kFreezeRotation) != 0; }
  void setFreezeRotation(bool on);

  // Pose of the body (its object's world position and rotation). Reads before a step return
  // the pose before any pending move.
  Vec2 position() const;
  float rotation() const;
  // Teleports this body alone (child bodies stay where they are); its object follows. To
  // move a whole hierarchy, write the object's transform.
  void setPosition(Vec2 p);
  void setRotation(float deg);

  Vec2 velocity() const;
  void setVelocity(Vec2 v);      // ignored on a static body
  float angularVelocity() const; // deg/s
  void setAngularVelocity(float degPerSec);
  // Velocity of a world point moving with the body.
  Vec2 pointVelocity(Vec2 worldPoint) const;

  // World-axis force or impulse at the centre of mass; a Force acts during the coming step.
  void addForce(Vec2 f, ForceMode mode = ForceMode::Force);
  // The same in the body's own axes.
  void addRelativeForce(Vec2 f, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec2 f, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(float torque, ForceMode mode = ForceMode::Force);

  // The body travels to the target during the next step, colliding on the way; afterwards it
  // has again the velocity it had (or that code set) before the step. During a position move
  // neither gravity nor linear drag acts on the body; during a rotation move angular drag is
  // suspended (gravity still acts on a rotation-only move, and its linear velocity is its
  // own). A second request in the same step replaces the first (position and rotation
  // separately). A rotation target is taken as the equivalent angle nearest the current one.
  // Ignored on a static body. Frozen rotation does not stop a rotation move; frozen position
  // axes do stop a position move along them.
  void movePosition(Vec2 target);
  void moveRotation(float deg);
  bool hasPendingMove() const { return movePos_ || moveRot_; }
  // A pending rotation move and its target as asked (before the nearest equivalent is taken).
  bool hasPendingRotation() const { return moveRot_; }
  float pendingRotation() const { return moveAngle_; }

  bool isAwake() const;
  void wakeUp();
  // Has a body in the world now (object active, simulated).
  bool inWorld() const;
  // The colliders currently shaping this body.
  const std::vector<Collider*>& attachedColliders() const { return colliders_; }
  // On an inactive object: the body is made again, as a new one, so that the object, switched
  // on, steps as a fresh copy of it would (a new body's place in the world's order, no contact
  // or joint kept). Its colliders and joints come back as the object is switched on.
  void renewBody();

  // Component hooks used by the physics layer.
  void awake() override;
  void onDestroy() override;
  void onTransformChanged(unsigned mask) override;
  void onActivationChanged(bool active) override;

private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class HingeJoint;
  friend class AreaForceField;
  friend class PointForceField;
  void ensureBody();
  // Drag as a force for the coming step, -drag * m * v (and its angular match), each factor
  // capped at 1 / dt so one step never reverses the motion. The body is in the world.
  void addDrag(float drag, float angularDrag, float dt);
  void queueMove();
  void destroyBody();
  void syncEnabled();
  void applyMass();
  void teleportToObject();
  void detachAll();

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider*> colliders_;
  std::vector<HingeJoint*> joints_; // joints that use this body (own or connected)
  BodyType type_ = BodyType::Dynamic;
  bool simulated_ = true;
  bool bullet_ = false;
  float mass_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  unsigned constraints_ = kFreezeNone;
  Vec2 frozenPos_{};
  // Pending moves.
  bool movePos_ = false, moveRot_ = false;
  Vec2 moveTarget_{};
  float moveAngle_ = 0; // degrees
  int depth_ = 0;       // hierarchy depth, parents are written back first
  int index_ = -1;      // slot in the world's body list
};

} // namespace hb
