#pragma once
// The brain enemy's two abilities. Neither resolves hits itself: a ray acts through its own
// components, the shield through its point effector.
//   BrainRay    - charges a ray object at the head, looses it along the aim and recoils,
//                 alternating between two ray objects;
//   BrainShield - curls the body into a ball rising slowly with the head pinned, then bursts
//                 out with a shield whose effector repels the opposing side while the limbs
//                 are flung apart.
#include <vector>

#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class PointForceField;
class SceneObject;
} // namespace hb

class BrainRay : public AbilityBase {
public:
  std::vector<hb::Ref<hb::RigidBody>> elecBall;                 // the rays; slots 0 and 1 are fired
  float bras1rot = 0, bras2rot = 0, main1rot = 0, main2rot = 0; // charge pose, degrees
  int select = 0;                                               // slot of the current ray

  // Fills the ray slots from the authored ray (for every owner), then the common look-ups.
  void start() override;
  void onDestroy() override;
  void contactEnnemy(UnitLife*, hb::RigidBody*) override {}
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  void fixedUpdate() override;
  void PunchSound() {}

private:
  hb::RigidBody* ray() const;
  void setUp();
  void end();
  bool started_ = false;
};

class BrainShield : public AbilityBase {
public:
  bool sens = false; // legs flung to negative x first (taken at set-up)
  hb::Ref<hb::SceneObject> Explosion;
  hb::Ref<hb::PointForceField> ae;

  void start() override;
  void contactEnnemy(UnitLife*, hb::RigidBody*) override {}
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  void fixedUpdate() override;
  // One clip of `punch` at random, at full volume.
  void PowerSound();

private:
  void setUp();
  void curl();
  void burst();
  void end();
};
