#pragma once
// explosElecBoss: the boss curls up inside a charge field, then bursts out, flinging its limbs
// apart, and sets off a growing explosion around its torso. The field's effector and the
// explosion act on the owner's opponents. Once started a burst always runs to its end: a stun
// does not stop it.
#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class PointForceField;
class SceneObject;
} // namespace hb
class explosion;

class explosElecBoss : public AbilityBase {
public:
  static constexpr float kHeadRise = 0.5f; // head lift per second during the curl

  bool sens = false;              // facing at set-up: the first leg's swing points to negative x
  hb::Ref<hb::SceneObject> champ; // the charge field shown during the curl
  hb::Ref<hb::SceneObject> Explosion;
  hb::Ref<explosion> expData;
  hb::Ref<hb::PointForceField> ae; // turned towards the opponents at set-up

  void contactEnnemy(UnitLife*, hb::RigidBody*) override {}
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override {}
  void fixedUpdate() override;
  void retournLayer() {}

private:
  void setUp();
  void curl();
  void burst();
  void spread();
  void end();
  void legScripts(bool on);
};
