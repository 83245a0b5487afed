#include "game/core/body/player_direction.h"
#include "game/core/attack/limbs.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/pied.h"

using hb::Vec2;

void setJointLimits(hb::HingeJoint* j, float lower, float upper) {
  if (!j) return;
  hb::JointAngleLimits l = j->limits();
  l.min = lower;
  l.max = upper;
  j->setLimits(l);
}

namespace {
void setJointLimits(hb::HingeJoint* j, hb::JointAngleLimits l) {
  ::setJointLimits(j, l.min, l.max);
}
using limb::enable;
} // namespace

hb::HingeJoint* PlayerDirection::torsoJoint() const {
  return corpsScript2 ? corpsScript2->object().getComponent<hb::HingeJoint>() : nullptr;
}

hb::HingeJoint* PlayerDirection::hipJoint(const Jambe* leg) const {
  return leg ? leg->object().getComponent<hb::HingeJoint>() : nullptr;
}

void PlayerDirection::awake() {
  if (RatioJambe == 0) RatioJambe = 1;
  findUnitLife(*this);
  if (mainH_1) limitBras_1 = mainH_1->limits();
  if (mainH_2) limitBras_2 = mainH_2->limits();
}

void PlayerDirection::setAngleMain(float min, float max) {
  limitBras_1 = {min, max};
  setJointLimits(mainH_1.get(), limitBras_1);
}

void PlayerDirection::standUp() {
  enable(piedScript1.get(), true);
  enable(corpsScript1.get(), true);
  enable(piedScript2.get(), true);
  enable(jambe_1.get(), true);
  enable(jambe_2.get(), true);
  setJointLimits(torsoJoint(), -25, 25);
  setJointLimits(hipJoint(jambe_1.get()), -50, 50);
  setJointLimits(hipJoint(jambe_2.get()), -50, 50);
}

void PlayerDirection::lieDown(Vec2 d) {
  control = false;
  enable(piedScript1.get(), false);
  enable(piedScript2.get(), false);
  enable(corpsScript1.get(), false);
  enable(jambe_1.get(), false);
  enable(jambe_2.get(), false);
  setJointLimits(torsoJoint(), -90, 90);
  setJointLimits(hipJoint(jambe_1.get()), -90, 90);
  setJointLimits(hipJoint(jambe_2.get()), -90, 90);
  using hb::ForceMode;
  tete->addForce({0.5f * d.x, -50}, ForceMode::Impulse);
  main_1->addForce({0.5f * d.x, -5}, ForceMode::Impulse);
  main_2->addForce({0.5f * d.x, -5}, ForceMode::Impulse);
  if (piedScript1 && piedScript1->rg) piedScript1->rg->addForce({d.x, -20}, ForceMode::Impulse);
}

void PlayerDirection::debout() {
  if (!ChangeState) return;
  ChangeState = false;
  if (state != 0) return;
  standUp();
}

bool PlayerDirection::rigComplete() const {
  return rb && rb2 && Pied1 && Pied2 && tete && main_1 && main_2 && jambe_1R && jambe_2R &&
         jambe_1 && jambe_2 && corpsScript1;
}

void PlayerDirection::fixedUpdate() {
  // A rig with a missing limb or part does nothing rather than half a step.
  if (!rigComplete()) {
    hb::log::warnOnce("PlayerDirection.rig", "PlayerDirection on '", object().name(),
                      "': a limb or part reference is missing; the body step is skipped");
    return;
  }
  const Vec2 d = direction;
  const float dt = engine().time().fixedDeltaTime;
  const bool hasInput = !(d == Vec2{});
  const bool right = d.x > 0.1f;
  const bool left = d.x < -0.1f;

  // 1. Last non-zero input.
  if (hasInput) dirAbs = d;

  // 2. Stride and foot range of both legs.
  const float ecart = std::fabs(d.x * multjambeEcart / RatioJambe);
  const float footRange = std::fabs(d.x * multLimitFixedAngle / RatioJambe);
  for (Jambe* leg : {jambe_1.get(), jambe_2.get()}) {
    leg->jambeEcart = ecart;
    leg->LimitFixedAngle = footRange;
  }

  // 3. Neutral horizontal input.
  if (!right && !left) {
    accel = 1;
    if (controlBras) setJointLimits(mainH_1.get(), limitBras_1);
    if (controlBras2) setJointLimits(mainH_2.get(), limitBras_2);
  }

  // 4, 5. Pushing right or left: turn-around kick, acceleration ramp, hand ranges, facing.
  if (right || left) {
    const float sign = right ? 1.0f : -1.0f;
    if (charge * sign < 0) {
      accel = 1.3f;
      Pied1->addForce({100 * sign, 0});
      Pied2->addForce({100 * sign, 0});
      const Vec2 v = rb2->velocity();
      jambe_1R->setVelocity(v);
      jambe_2R->setVelocity(v);
      Pied1->setVelocity(v);
      Pied2->setVelocity(v);
    }
    if (accel < accelMax) accel += 0.03f;
    if (right) {
      limitBras_1 = limitBras_2 = {-LimitFixedAngle, -minFixedAngle};
      Dir = true;
      charge = hb::clamp(charge + 0.1f, -1, 0.5f * d.x);
    } else {
      limitBras_1 = limitBras_2 = {minFixedAngle, LimitFixedAngle};
      Dir = false;
      charge = hb::clamp(charge - 0.1f, 0.5f * d.x, 1);
    }
  }

  // 6. Speed ramp, in steps of 0.25.
  if (speed < maxSpeed) speed += 0.25f;
  if (speed > maxSpeed) speed -= 0.25f;

  // 7. Stance request.
  if (d.y < -0.8f) {
    state = 1;
    ChangeState = true;
  } else if (state == 1) {
    state = 0;
    ChangeState = true;
  }

  // 8. Walking on the ground, or the block countdown and air steering.
  if (stunBras <= 1 && control && !Combat) {
    if (hasInput) {
      jump = std::tan(angle * 3.14f / 180) * speed * accel * std::fabs(d.x);
      rb->movePosition(rb->position() + Vec2{d.x * speed * accel * dt, jump * dt});
    }
  } else {
    stunBras = stunBras / 1.3f;
    if (stunBras <= 1 && !control && !Combat) {
      Vec2 v = rb->velocity();
      if (hasInput) {
        v.x = d.x * speed * accel + 0.25f * v.x;
        v.y = d.y > 0 ? v.y + d.y : v.y + 1.4f * d.y - 1.4f;
      } else {
        v.x = v.x / 1.2f;
      }
      rb->setVelocity(v);
    }
  }

  // 9. Hand ranges.
  if (controlBras) setJointLimits(mainH_1.get(), limitBras_1);
  if (controlBras2) setJointLimits(mainH_2.get(), limitBras_2);

  // 10.1 Arm swing.
  if (hasInput && controlBras && state == 0 && !Dash) {
    switch (BrasType) {
    case 0:
      main_1->setVelocity(Pied1->velocity());
      main_2->setVelocity(Pied2->velocity());
      break;
    case 1:
    case 2: {
      const Vec2 r = engine().random().insideUnitCircle();
      const float s = BrasType == 1 ? 20.0f : -20.0f;
      main_1->addForce(s * d);
      main_2->addForce(s * d + 10 * r);
      tete->addForce(20 * d);
      break;
    }
    default:
      break;
    }
  }

  // 10.2 Lean, or the weapon aim.
  if (!hasInput || !controlArme) {
    corpsScript1->Adaptation = d.x / (10 / Courbe);
  } else if (!Dash && state == 0) {
    main_1->setVelocity(rb2->velocity() + float(TO_REMOVE) * d);
    main_2->setVelocity(Pied2->velocity());
    corpsScript1->Adaptation = d.x / 2.5f;
  }

  // 11. Pending stance change, carried out here only for the player's body.
  if (ChangeState && joueur && stunBras <= 1) {
    ChangeState = false;
    if (state == 0) {
      standUp();
    } else if (control) {
      lieDown(d);
    }
  }
}
