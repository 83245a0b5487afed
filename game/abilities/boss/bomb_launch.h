#pragma once
// bombLaunch: the boss takes an electric ball from a pool into its first hand, winds the arm
// back and throws the ball along the aim raised by a random amount. With every ball in flight
// the ball of the previous throw is pulled back into the hand and thrown again. No hit box: the
// ball hurts by its own components.
#include <vector>

#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

class bombLaunch : public AbilityBase {
public:
  static constexpr float kMaxLift = 1.5f; // the aim's y is raised by up to this before normalising

  std::vector<hb::Ref<hb::RigidBody>> elecBall; // the pool; slot 0 is the authored ball
  hb::Ref<hb::RigidBody> elecBallChoose;        // the ball of the current throw

  bombLaunch();

  // The common look-ups, then the authored ball detached and the other slots filled with copies.
  void init() override;
  void onDestroy() override;
  void contactEnnemy(UnitLife*, hb::RigidBody*) override {}
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  void fixedUpdate() override;
  void PunchSound() {}

private:
  void setUp();
  void takeBall();
};
