#pragma once
// Electric attacks of ordinary enemies. Neither resolves a hit itself: what a character
// suffers comes from the zone's effector and the components of the zone and ball objects.
//   electricSol  - a wide-legged stance holding an electric zone at the hands, pushed out two
//                  units ahead of them along the aim from PrepTime;
//   electricBall - pulls a ball out of a small pool, holds it above the hands and throws it
//                  along the aim. A ball is taken again only once it has switched itself off.
#include <vector>

#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class AreaForceField;
class HingeJoint;
} // namespace hb

class electricSol : public AbilityBase {
public:
  static constexpr float kZoneAhead = 2;

  hb::Ref<hb::RigidBody> hitbox; // the zone (inactive outside the attack)
  hb::Ref<hb::AreaForceField> ae;
  hb::Ref<hb::HingeJoint> jambeH_1, jambeH_2, piedH_1, piedH_2;

  electricSol();

  void contactEnnemy(UnitLife*, hb::RigidBody*) override {}
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  void fixedUpdate() override;
  void PunchSound() {}

private:
  void setUp();
  void pose(bool windUp);
  void zoneTo(bool ahead);
  void end();
  void legLimits(bool on);
  void setZone(bool on);
};

class electricBall : public AbilityBase {
public:
  static constexpr float kHoldAbove = 1;

  std::vector<hb::Ref<hb::RigidBody>> elecBall; // the pool; slot 0 is the authored ball
  hb::Ref<hb::RigidBody> elecBallChoose;        // the ball of the current throw

  electricBall();

  // Detaches the authored ball and fills the other slots with copies of it.
  void init() override;
  // The pool outlives nothing it was made for.
  void onDestroy() override;
  void contactEnnemy(UnitLife*, hb::RigidBody*) override {}
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  void fixedUpdate() override;
  void PunchSound() {}

private:
  void setUp();
  void launch();
};
