#pragma once
// BossShot: the boss brakes sideways and floats while a charge glows, then fires one pooled
// shot from its head along the aim. The use ends at RecoveryTime counted from its start (not
// from the shot). It has no hit box: the shot hurts by its own components.
#include <vector>

#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class SceneObject;
}

class BossShot : public AbilityBase {
public:
  static constexpr float kBrakeX = 1.5f;  // hip x speed divided by this during the charge
  static constexpr float kFloatY = 1.05f; // hip y speed multiplied by this during the charge

  std::vector<hb::Ref<hb::RigidBody>> Projectile; // the pool; slot 0 is the authored shot
  hb::Ref<hb::SceneObject> PrepShot;              // the charge effect

  // The common look-ups, then the pool's further slots filled with copies of slot 0.
  void init() override;
  void onDestroy() override;
  void contactEnnemy(UnitLife*, hb::RigidBody*) override {}
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  void fixedUpdate() override;

private:
  void setUp();
  void fire();
  void showCharge(bool on);
};
