#pragma once
// A hinge between the RigidBody on this object (the own body) and a connected body, or a pin
// to the world when there is none. Angles in degrees, speeds in deg/s, torques in N m.
//
// jointAngle() = connected body's angle - own body's angle - referenceAngle; a positive motor
// speed increases it. The reference angle is taken from the bodies' poses whenever the joint
// is connected (at creation, and on each setConnectedBody).
#include <limits>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class b2RevoluteJoint;
struct b2Vec2;

namespace hb {

class PhysicsWorld;
class RigidBody;

struct JointMotor {
  float motorSpeed = 0;         // deg/s
  float maxMotorTorque = 10000; // N m
};

struct JointAngleLimits {
  float min = 0; // degrees, relative to the reference angle
  float max = 0;
};

class HingeJoint : public Component {
public:
  HingeJoint();
  ~HingeJoint() override;

  // Null: pinned to the world at connectedAnchor (a world point). Setting it at run time takes
  // the connected anchor and the reference angle from the current pose (with
  // autoConfigureConnectedAnchor on).
  RigidBody* connectedBody() const { return connected_.get(); }
  void setConnectedBody(RigidBody* body);
  // Own anchor in this object's local space (scaled with it).
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 local);
  // In the connected object's local space, or a world point when there is no connected body.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vec2 p); // turns autoConfigureConnectedAnchor off
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void setAutoConfigureConnectedAnchor(bool on);
  // The two bodies collide with each other (off by default).
  bool enableCollision() const { return collideConnected_; }
  void setEnableCollision(bool on);

  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  JointMotor motor() const { return motor_; }
  void setMotor(JointMotor m);

  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  JointAngleLimits limits() const { return limits_; }
  // min > max is swapped.
  void setLimits(JointAngleLimits l);

  float referenceAngle() const { return referenceAngle_; }
  float jointAngle() const;
  float jointSpeed() const; // deg/s
  // Reaction of the last step, in N and N m.
  Vec2 reactionForce() const;
  float reactionTorque() const;
  float motorTorque() const;

  // The joint breaks when its reaction force (or torque) of a step exceeds these: it leaves
  // the world and its component is destroyed at the end of the frame.
  float breakForce() const { return breakForce_; }
  void setBreakForce(float f);
  float breakTorque() const { return breakTorque_; }
  void setBreakTorque(float t);
  bool broken() const { return broken_; }

  // The own body (the RigidBody on this object), null if none.
  RigidBody* attachedRigidbody() const;
  // Active in the world now.
  bool inWorld() const { return joint_ != nullptr; }

  // Component hooks used by the physics layer. Disabling the component (or deactivating its
  // object) takes the joint out; enabling it brings it back with the same anchors.
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onTransformChanged(unsigned mask) override;

private:
  friend class PhysicsWorld;
  friend class RigidBody;
  void create();
  void destroyJoint();
  // The anchors in their bodies' frames, scaled with their objects.
  b2Vec2 ownAnchorInBody() const;
  b2Vec2 connectedAnchorInBody(const RigidBody* connected) const;
  // A body's scale changed: the anchors move in place, the joint stays.
  void rescaleAnchors();
  void configureFromPose();
  void markDirty();
  void updateBreakable();

  PhysicsWorld* world_ = nullptr;
  b2RevoluteJoint* joint_ = nullptr;
  RigidBody* own_ = nullptr;    // body the joint was made on
  RigidBody* linked_ = nullptr; // connected body the joint was made with
  Ref<RigidBody> connected_;
  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  bool autoConfigure_ = true;
  bool configured_ = false;     // connected anchor and reference angle taken
  bool wantsConnected_ = false; // a connected body was set (it may since have been destroyed)
  bool collideConnected_ = false;
  bool useMotor_ = false;
  bool useLimits_ = false;
  JointMotor motor_{};
  JointAngleLimits limits_{};
  float referenceAngle_ = 0;
  float breakForce_ = std::numeric_limits<float>::infinity();
  float breakTorque_ = std::numeric_limits<float>::infinity();
  bool broken_ = false;
  bool dirty_ = false;
  bool live_ = false; // between onEnable and onDisable: the joint may exist
  int index_ = -1;
};

} // namespace hb
