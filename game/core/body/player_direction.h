#pragma once
// The body controller of every character: turns the input vector `direction` into walking, air
// steering, lying down and standing up, arm swing, weapon aim and lean, once per physics step,
// and feeds the legs, feet and balances of its rig.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/hinge_joint.h"

namespace hb {
class RigidBody;
}
class UnitLife;
class Jambe;
class Pied;
class Equilibre;

class PlayerDirection : public hb::Component {
public:
  bool joueur = false;
  hb::Ref<UnitLife> Char;
  float heatlh = 0;
  float veloce = 0;
  float maxSpeed = 0;
  float speed = 0;
  float accel = 0;
  float accelMax = 2;
  float jump = 0;
  float LimitFixedAngle = 0;
  float minFixedAngle = 0;
  bool DroiteGauche = false;
  hb::Vec2 direction{};
  bool controlBras = false;
  bool controlBras2 = false;
  bool controlArme = false;
  int state = 0;
  bool ChangeState = false;
  hb::Ref<hb::RigidBody> rb;
  hb::Ref<hb::RigidBody> rb2;
  bool control = false;
  float stunBras = 0;
  hb::Ref<Equilibre> corpsScript1;
  hb::Ref<Equilibre> corpsScript2;
  hb::Ref<Pied> piedScript1;
  hb::Ref<hb::RigidBody> Pied1;
  hb::Ref<Pied> piedScript2;
  hb::Ref<hb::RigidBody> Pied2;
  hb::Ref<hb::RigidBody> tete;
  hb::Ref<hb::RigidBody> bras_1, main_1, bras_2, main_2;
  hb::Ref<hb::HingeJoint> mainH_2, mainH_1;
  hb::JointAngleLimits limitBras_1{}, limitBras_2{};
  hb::Ref<Jambe> jambe_1, jambe_2;
  hb::Ref<hb::RigidBody> jambe_1R, jambe_2R;
  bool Combat = false;
  bool Dash = false;
  hb::Ref<hb::RigidBody> AENLEVER;
  float lul = 0;
  int TO_REMOVE = 0;
  bool GrabArme = false;
  hb::Ref<hb::RigidBody> arme;
  hb::Vec2 dirAbs{};
  bool Dir = false;
  float multjambeEcart = 45;
  float multLimitFixedAngle = 90;
  float inclin = 0;
  float angle = 0;
  int numAbilities = 2;
  float RatioJambe = 1;
  float Courbe = 1;
  int BrasType = 0;
  float charge = 0;

  // The stand-up half of a pending stance change (see changeStance).
  void debout();
  // Sets the neutral range of hand 1 and applies it at once.
  void setAngleMain(float min, float max);

  // The torso joint (on corpsScript2's object) and the hip joints (on the legs' objects).
  hb::HingeJoint* torsoJoint() const;
  hb::HingeJoint* hipJoint(const Jambe* leg) const;

  void awake() override;
  // The body step: remembers the last non-zero input, then runs the steps below in order.
  void fixedUpdate() override;

  // Every reference the body step uses is set.
  bool rigComplete() const;

private:
  // The parts every body step uses, looked up once a step.
  struct Parts {
    hb::RigidBody *rb, *rb2, *Pied1, *Pied2, *tete, *main_1, *main_2, *jambe_1R, *jambe_2R;
    Jambe *jambe_1, *jambe_2;
    Equilibre* corpsScript1;
  };
  // Fills `p`; false when one of them is missing.
  bool resolve(Parts& p) const;
  // Stride and foot range of both legs, from the input's x.
  void setStride(const Parts& p, hb::Vec2 d);
  // Pushing sideways: turn-round kick, acceleration ramp, hand ranges, facing and lean charge;
  // no push: neutral acceleration.
  void face(const Parts& p, hb::Vec2 d);
  void turnRound(const Parts& p, float sign);
  // Speed towards maxSpeed in fixed steps.
  void rampSpeed();
  // Down on the stick asks to lie down; letting go asks to stand up.
  void requestStance(hb::Vec2 d);
  // Walking along the slope `angle` with control; otherwise the block countdown, then air
  // steering once free.
  void move(const Parts& p, hb::Vec2 d, bool hasInput);
  void walk(hb::RigidBody& torso, hb::Vec2 d);
  void steerInAir(hb::RigidBody& torso, hb::Vec2 d, bool hasInput);
  // The hand ranges of the arms the body controls.
  void applyHandRanges();
  // Arm swing while moving upright, by BrasType.
  void swingArms(const Parts& p, hb::Vec2 d, bool hasInput);
  // The lean, or the weapon aim while the body controls the weapon.
  void leanOrAim(const Parts& p, hb::Vec2 d, bool hasInput);
  // A pending stance change, carried out here only for the player's body.
  void changeStance(hb::Vec2 d);
  void standUp();
  void lieDown(hb::Vec2 d);

  // The walking slope's tangent and the bits of the `angle` it was worked out for (tan 0 = 0).
  uint32_t slopeBits_ = 0;
  float slopeTan_ = 0;
};

// Sets `Char` to the UnitLife on the body controller's object (unit_life_seam.cpp).
void findUnitLife(PlayerDirection& body);

// Reads the joint's limits, replaces both bounds and writes them back (motor and use-limits
// flag untouched). Null joints and unchanged ranges are skipped.
void setJointLimits(hb::HingeJoint* j, float lower, float upper);
