#include "game/core/body/jambe.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/player_direction.h"

void Jambe::awake() {
  if (jambe2) partner = jambe2->getComponent<Jambe>();
  jambeEcartLimit = 50;
  if (pied) Hingepied = pied->getComponent<hb::HingeJoint>();
  if (Hingepied) limitpied = Hingepied->limits();
  hinge = object().getComponent<hb::HingeJoint>();
  if (hinge) {
    limitJambe = hinge->limits();
    jambe1 = hinge->motor();
  }
}

void Jambe::fixedUpdate() {
  const PlayerDirection* bodyp = BrasMove.get();
  hb::RigidBody* leg = rb.get();
  hb::HingeJoint* hip = hinge.get();
  hb::HingeJoint* ankle = Hingepied.get();
  Jambe* otherp = partner.get();
  if (!bodyp || !leg || !hip || !ankle || !otherp) {
    hb::log::warnOnce("Jambe.rig", "Jambe on '", object().name(),
                      "': body, joint, foot or partner missing; the leg step is skipped");
    return;
  }
  const PlayerDirection& body = *bodyp;
  const float x = body.direction.x;
  const float dt = engine().time().fixedDeltaTime;

  // 1. Input share and the hip angle at the start of the step.
  playerdir = std::fabs(x) / body.RatioJambe;
  anglejambe = hip->jointAngle();

  // 2, 5. Swing drive with the previous step's speed; at rest a fixed slow swing.
  const float swing = x == 0 ? 700 * speedJambe : revSpeed;
  leg->moveRotation(leg->rotation() + swing * direction * dt);

  // 3. Speed and hip range for the next step.
  jambeEcartLimit = playerdir * multJambeEcart;
  revSpeed = playerdir * multRatioJambe - playerdir * playerdir * multSpeedJambe;
  if (!body.control) {
    revSpeed = 700;
    jambeEcartLimit = 50;
    LimitFixedAngle = 90;
  }

  // 4. Ranges while pushing.
  if (x > 0.1f || x < -0.1f) {
    limitpied = x > 0.1f ? hb::JointAngleLimits{0, LimitFixedAngle}
                         : hb::JointAngleLimits{-LimitFixedAngle, 0};
    limitJambe = {-jambeEcartLimit, jambeEcartLimit};
    setJointLimits(ankle, limitpied.min, limitpied.max);
    setJointLimits(hip, limitJambe.min, limitJambe.max);
  }

  // 5. No input: the hip closes, the ankle opens on the side of the gait state.
  if (x == 0) {
    limitJambe = {-ecartJambeStop, ecartJambeStop};
    if (state == 1) limitpied = {-40, 0};
    if (state == 2) limitpied = {0, 40};
    setJointLimits(hip, limitJambe.min, limitJambe.max);
    if (state == 1 || state == 2) setJointLimits(ankle, limitpied.min, limitpied.max);
  }

  // 6. Gait.
  if (state != 1 && state != 2) return;
  direction = state == 1 ? -1.0f : 1.0f;
  time += 1;
  Jambe& other = *otherp;
  if (time >= 3 && other.state == state) other.state = state == 1 ? 2 : 1;
  if (x > 0.1f || x < -0.1f) {
    const float a = anglejambe; // the joint has not moved since stage 1
    if (state == 1 && a > jambeEcart && other.anglejambe < -jambeEcart) {
      state = 2;
      time = 0;
    } else if (state == 2 && a < -jambeEcart && other.anglejambe > jambeEcart) {
      state = 1;
      time = 0;
    }
  }
}
