#pragma once
// One leg: a two-state gait that swings the leg forwards and backwards in counter-phase with the
// other leg, and keeps the hip and ankle ranges matched to the body's input.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/hinge_joint.h"

namespace hb {
class RigidBody;
class SceneObject;
} // namespace hb
class PlayerDirection;

class Jambe : public hb::Component {
public:
  hb::JointMotor jambe1{};
  hb::Ref<hb::SceneObject> jambe2;
  hb::Ref<hb::RigidBody> rb;
  hb::Ref<Jambe> partner; // the Jambe on jambe2
  float anglejambe = 0;
  float MaxSpeed = 0;
  float direction = 0;
  static inline bool moove1 = false;
  int state = 0;
  int time = 0;
  hb::Ref<hb::SceneObject> DirectionBras;
  hb::Ref<PlayerDirection> BrasMove;
  float revSpeed = 0;
  bool droitier = false;
  float LimitFixedAngle = 0;
  hb::Ref<hb::SceneObject> pied;
  hb::Ref<hb::HingeJoint> Hingepied;
  hb::JointAngleLimits limitpied{};
  hb::Ref<hb::HingeJoint> hinge;
  hb::JointAngleLimits limitJambe{};
  float jambeEcartLimit = 0;
  float jambeEcart = 45;
  float playerdir = 0;
  float ecartJambeStop = 0;
  float speedJambe = 1;
  float multJambeEcart = 50;
  float multSpeedJambe = 700;
  float multRatioJambe = 1400;

  void awake() override;
  void fixedUpdate() override;
};
