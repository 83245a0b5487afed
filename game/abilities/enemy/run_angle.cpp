/*
 * Offers the two halves of a run-up: an angle between motion and aim, and a foot join that takes
 * such an angle to choose the foot that moves.
 */
#include "game/abilities/enemy/run_angle.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigid_body.h"

namespace runup {

float runAngle(hb::Vec2 v, hb::Vec2 aim) {
  // v (3, 0) and aim (0, 2) give sqrt(9 * 4) = 6 and a dot product of 0, hence 90 degrees.
  const double root = std::sqrt(double(v.sqrMagnitude()) * double(aim.sqrMagnitude()));
  if (root < 1e-15) return 0;
  // Rounding can carry the ratio of parallel vectors just past 1, where acos returns NaN.
  const double c = std::clamp((double(v.x) * aim.x + double(v.y) * aim.y) / root, -1.0, 1.0);
  return float(std::acos(c) * 57.29577951308232);
}

hb::RigidBody& joinFeet(hb::RigidBody& pied1, hb::RigidBody& pied2, float runAngleDeg) {
  const float x1 = pied1.position().x, x2 = pied2.position().x;
  hb::RigidBody* mover;
  if (std::abs(x1 - x2) > 0.8f && runAngleDeg < 90)
    mover = x1 < x2 ? &pied1 : &pied2;
  else
    mover = x2 > x1 ? &pied2 : &pied1;
  const hb::RigidBody& onto = mover == &pied1 ? pied2 : pied1;
  mover->setPosition(onto.position());
  mover->setRotation(onto.rotation());
  return *mover;
}

} // namespace runup
