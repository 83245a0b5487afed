#pragma once
// The run-up measure shared by the kicks and dashes that take a run: the angle between the
// hip's motion and the aim at set-up, and the joining of both feet before the move.
#include "engine/core/math.h"

namespace hb {
class RigidBody;
}

namespace runup {

// Unsigned angle in degrees between v and aim; 0 when either is (nearly) zero.
float runAngle(hb::Vec2 v, hb::Vec2 aim);

// Puts one foot onto the other (position and rotation copied). Feet more than 0.8 apart in x
// with a run angle below 90: the one with the smaller x moves; otherwise the one with the
// larger x (pied1 on equal x). Returns the foot that moved.
hb::RigidBody& joinFeet(hb::RigidBody& pied1, hb::RigidBody& pied2, float runAngleDeg);

} // namespace runup
