#include "game/core/body/player_direction.h"
#include "game/core/attack/limbs.h"

#include <bit>
#include <cmath>
#include <cstdint>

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
  if (l.min == lower && l.max == upper) return; // most steps ask for the range the joint has
  l.min = lower;
  l.max = upper;
  j->setLimits(l);
}

namespace {
void setJointLimits(hb::HingeJoint* j, hb::JointAngleLimits l) {
  ::setJointLimits(j, l.min, l.max);
}
using limb::enable;

// Input.
constexpr float kPushX = 0.1f;     // |input x| above which the stick pushes sideways
constexpr float kLieDownY = -0.8f; // input y below which the body asks to lie down

// Walking.
constexpr float kNeutralAccel = 1;            // acceleration factor with no sideways push
constexpr float kTurnAccel = 1.3f;            // the factor on turning round against the lean charge
constexpr float kAccelStep = 0.03f;           // factor gained per step of push, up to accelMax
constexpr float kTurnFootForce = 100;         // sideways force on each foot on turning round
constexpr float kChargeStep = 0.1f;           // lean charge gained per step of push
constexpr float kChargeReach = 0.5f;          // the charge reaches this times the input x
constexpr float kMaxCharge = 1;               // the charge's bound against the push
constexpr float kSpeedStep = 0.25f;           // speed change per step towards maxSpeed
constexpr float kPi = 3.14f, kHalfTurn = 180; // the slope angle's degrees to radians

// Blocked or in the air.
constexpr float kFreeStun = 1;     // stunBras at or below this: the body moves freely
constexpr float kStunDecay = 1.3f; // stunBras divided by this every blocked step
constexpr float kAirCarry = 0.25f; // share of the horizontal speed kept when steering
constexpr float kAirDrag = 1.2f;   // horizontal speed divided by this with no input
constexpr float kAirDive = 1.4f;   // downward speed per step, plus this per unit of down input

// Arms and lean.
constexpr float kSwingForce = 20;       // arm-swing force on the hands and head, per unit of input
constexpr float kSwingJitter = 10;      // random extra force on the second hand
constexpr float kLeanDivisor = 10;      // lean = input x / (kLeanDivisor / Courbe)
constexpr float kAimLeanDivisor = 2.5f; // lean = input x / this while aiming a weapon

// Stance: joint ranges in degrees either side of rest, and the push that lays the body down.
constexpr float kStandTorsoRange = 25;
constexpr float kStandHipRange = 50;
constexpr float kLyingRange = 90;
constexpr float kFallPushX = 0.5f;  // sideways impulse on head and hands, per unit of input x
constexpr float kFallHeadDrop = 50; // downward impulse on the head
constexpr float kFallHandDrop = 5;  // downward impulse on each hand
constexpr float kFallFootDrop = 20; // downward impulse on the first foot (sideways: input x)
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
  setJointLimits(torsoJoint(), -kStandTorsoRange, kStandTorsoRange);
  setJointLimits(hipJoint(jambe_1.get()), -kStandHipRange, kStandHipRange);
  setJointLimits(hipJoint(jambe_2.get()), -kStandHipRange, kStandHipRange);
}

void PlayerDirection::lieDown(Vec2 d) {
  control = false;
  enable(piedScript1.get(), false);
  enable(piedScript2.get(), false);
  enable(corpsScript1.get(), false);
  enable(jambe_1.get(), false);
  enable(jambe_2.get(), false);
  setJointLimits(torsoJoint(), -kLyingRange, kLyingRange);
  setJointLimits(hipJoint(jambe_1.get()), -kLyingRange, kLyingRange);
  setJointLimits(hipJoint(jambe_2.get()), -kLyingRange, kLyingRange);
  using hb::ForceMode;
  tete->addForce({kFallPushX * d.x, -kFallHeadDrop}, ForceMode::Impulse);
  main_1->addForce({kFallPushX * d.x, -kFallHandDrop}, ForceMode::Impulse);
  main_2->addForce({kFallPushX * d.x, -kFallHandDrop}, ForceMode::Impulse);
  if (piedScript1 && piedScript1->rg)
    piedScript1->rg->addForce({d.x, -kFallFootDrop}, ForceMode::Impulse);
}

void PlayerDirection::debout() {
  if (!ChangeState) return;
  ChangeState = false;
  if (state != 0) return;
  standUp();
}

bool PlayerDirection::resolve(Parts& p) const {
  p = {rb.get(),       rb2.get(),     Pied1.get(),   Pied2.get(),
       tete.get(),     main_1.get(),  main_2.get(),  jambe_1R.get(),
       jambe_2R.get(), jambe_1.get(), jambe_2.get(), corpsScript1.get()};
  return p.rb && p.rb2 && p.Pied1 && p.Pied2 && p.tete && p.main_1 && p.main_2 && p.jambe_1R &&
         p.jambe_2R && p.jambe_1 && p.jambe_2 && p.corpsScript1;
}

bool PlayerDirection::rigComplete() const {
  Parts p;
  return resolve(p);
}

void PlayerDirection::fixedUpdate() {
  // A rig with a missing limb or part does nothing rather than half a step.
  Parts p;
  if (!resolve(p)) {
    hb::log::warnOnce("PlayerDirection.rig", "PlayerDirection on '", object().name(),
                      "': a limb or part reference is missing; the body step is skipped");
    return;
  }
  const Vec2 d = direction;
  const bool hasInput = !(d == Vec2{});
  if (hasInput) dirAbs = d;
  setStride(p, d);
  face(p, d);
  rampSpeed();
  requestStance(d);
  move(p, d, hasInput);
  applyHandRanges();
  swingArms(p, d, hasInput);
  leanOrAim(p, d, hasInput);
  changeStance(d);
}

void PlayerDirection::setStride(const Parts& p, Vec2 d) {
  const float ecart = std::fabs(d.x * multjambeEcart / RatioJambe);
  const float footRange = std::fabs(d.x * multLimitFixedAngle / RatioJambe);
  for (Jambe* leg : {p.jambe_1, p.jambe_2}) {
    leg->jambeEcart = ecart;
    leg->LimitFixedAngle = footRange;
  }
}

void PlayerDirection::applyHandRanges() {
  if (controlBras) setJointLimits(mainH_1.get(), limitBras_1);
  if (controlBras2) setJointLimits(mainH_2.get(), limitBras_2);
}

void PlayerDirection::face(const Parts& p, Vec2 d) {
  const bool right = d.x > kPushX;
  const bool left = d.x < -kPushX;
  if (!right && !left) {
    accel = kNeutralAccel;
    return;
  }
  const float sign = right ? 1.0f : -1.0f;
  if (charge * sign < 0) turnRound(p, sign);
  if (accel < accelMax) accel += kAccelStep;
  if (right) {
    limitBras_1 = limitBras_2 = {-LimitFixedAngle, -minFixedAngle};
    Dir = true;
    charge = hb::clamp(charge + kChargeStep, -kMaxCharge, kChargeReach * d.x);
  } else {
    limitBras_1 = limitBras_2 = {minFixedAngle, LimitFixedAngle};
    Dir = false;
    charge = hb::clamp(charge - kChargeStep, kChargeReach * d.x, kMaxCharge);
  }
}

void PlayerDirection::turnRound(const Parts& p, float sign) {
  accel = kTurnAccel;
  p.Pied1->addForce({kTurnFootForce * sign, 0});
  p.Pied2->addForce({kTurnFootForce * sign, 0});
  const Vec2 v = p.rb2->velocity();
  p.jambe_1R->setVelocity(v);
  p.jambe_2R->setVelocity(v);
  p.Pied1->setVelocity(v);
  p.Pied2->setVelocity(v);
}

void PlayerDirection::rampSpeed() {
  if (speed < maxSpeed) speed += kSpeedStep;
  if (speed > maxSpeed) speed -= kSpeedStep;
}

void PlayerDirection::requestStance(Vec2 d) {
  if (d.y < kLieDownY) {
    state = 1;
    ChangeState = true;
  } else if (state == 1) {
    state = 0;
    ChangeState = true;
  }
}

void PlayerDirection::move(const Parts& p, Vec2 d, bool hasInput) {
  if (stunBras <= kFreeStun && control && !Combat) {
    if (hasInput) walk(*p.rb, d);
    return;
  }
  stunBras = stunBras / kStunDecay;
  if (stunBras <= kFreeStun && !control && !Combat) steerInAir(*p.rb, d, hasInput);
}

void PlayerDirection::walk(hb::RigidBody& torso, Vec2 d) {
  const float dt = engine().time().fixedDeltaTime;
  // The slope changes only when a foot lands, so its tangent is worked out again only then.
  if (std::bit_cast<uint32_t>(angle) != slopeBits_) {
    slopeBits_ = std::bit_cast<uint32_t>(angle);
    slopeTan_ = std::tan(angle * kPi / kHalfTurn);
  }
  jump = slopeTan_ * speed * accel * std::fabs(d.x);
  torso.movePosition(torso.position() + Vec2{d.x * speed * accel * dt, jump * dt});
}

void PlayerDirection::steerInAir(hb::RigidBody& torso, Vec2 d, bool hasInput) {
  Vec2 v = torso.velocity();
  if (hasInput) {
    v.x = d.x * speed * accel + kAirCarry * v.x;
    v.y = d.y > 0 ? v.y + d.y : v.y + kAirDive * d.y - kAirDive;
  } else {
    v.x = v.x / kAirDrag;
  }
  torso.setVelocity(v);
}

void PlayerDirection::swingArms(const Parts& p, Vec2 d, bool hasInput) {
  if (!hasInput || !controlBras || state != 0 || Dash) return;
  switch (BrasType) {
  case 0:
    p.main_1->setVelocity(p.Pied1->velocity());
    p.main_2->setVelocity(p.Pied2->velocity());
    break;
  case 1:
  case 2: {
    const Vec2 r = engine().random().insideUnitCircle();
    const float s = BrasType == 1 ? kSwingForce : -kSwingForce;
    p.main_1->addForce(s * d);
    p.main_2->addForce(s * d + kSwingJitter * r);
    p.tete->addForce(kSwingForce * d);
    break;
  }
  default:
    break;
  }
}

void PlayerDirection::leanOrAim(const Parts& p, Vec2 d, bool hasInput) {
  if (!hasInput || !controlArme) {
    p.corpsScript1->Adaptation = d.x / (kLeanDivisor / Courbe);
  } else if (!Dash && state == 0) {
    p.main_1->setVelocity(p.rb2->velocity() + float(TO_REMOVE) * d);
    p.main_2->setVelocity(p.Pied2->velocity());
    p.corpsScript1->Adaptation = d.x / kAimLeanDivisor;
  }
}

void PlayerDirection::changeStance(Vec2 d) {
  if (!ChangeState || !joueur || !(stunBras <= kFreeStun)) return;
  ChangeState = false;
  if (state == 0) {
    standUp();
  } else if (control) {
    lieDown(d);
  }
}
