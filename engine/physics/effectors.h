#pragma once
// Effectors push the bodies whose colliders overlap the colliders on the effector's object
// (normally triggers), once per body and step, while the effector is enabled and its object
// active. Only colliders whose object's layer bit is in colliderMask are affected (when
// useColliderMask is on). Forces in N, angles in degrees.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace hb {

class Collider;
class PhysicsWorld;
class RigidBody;

class ForceField : public Component {
public:
  bool useColliderMask = true;
  uint32_t colliderMask = kAllLayers;
  // Applies to a collider on the given layer.
  bool affects(int layer) const { return !useColliderMask || (colliderMask & layerBit(layer)); }

  void awake() override;
  void onDestroy() override;
  ~ForceField() override;

protected:
  friend class PhysicsWorld;
  // Called by the world once per overlapping body, before the world step.
  virtual void apply(RigidBody& body, Collider& bodyCollider, float dt) = 0;
  PhysicsWorld* world_ = nullptr;
  int index_ = -1;
  // The colliders on this object, in component order, as of the world's collider changes
  // count below (the step rescans the components only when a collider came or went).
  std::vector<Collider*> colliders_;
  uint64_t collidersSeen_ = ~uint64_t(0);
};

// A force in one direction; with drag that slows the bodies inside.
class AreaForceField : public ForceField {
public:
  float forceAngle = 0; // degrees; relative to the object's rotation unless global
  bool useGlobalAngle = false;
  float forceMagnitude = 0;
  float forceVariation = 0; // a random amount in [-variation, variation] is added
  float drag = 0;           // linear drag applied to the bodies inside
  float angularDrag = 0;

protected:
  void apply(RigidBody& body, Collider& bodyCollider, float dt) override;
};

enum class EffectorForceMode { Constant, InverseLinear, InverseSquared };

// A force along the line from the effector's position to each body's centre of mass: positive
// magnitude repels, negative attracts.
class PointForceField : public ForceField {
public:
  float forceMagnitude = 0;
  float forceVariation = 0;
  // Distance d used by the falloff is distance * distanceScale; InverseLinear gives
  // magnitude / max(d, 0.1), InverseSquared magnitude / max(d, 0.1)^2.
  float distanceScale = 1;
  EffectorForceMode forceMode = EffectorForceMode::Constant;
  float drag = 0;
  float angularDrag = 0;

protected:
  void apply(RigidBody& body, Collider& bodyCollider, float dt) override;
};

} // namespace hb
