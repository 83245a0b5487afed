#pragma once
// The drawn-back thrust kick: the first leg is pulled back against the aim until PrepTime, then
// its foot is driven along the aim at ReculForce until the resolution. Contacts come from a hit
// box authored on the owner's side hit layer that stays on; they count only during a use and
// before its resolution, so a touch while idle or recovering never lands a stale hit. No sound,
// no camera shake; objects are ignored.
#include <vector>

#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class HingeJoint;
}

class MultiplePied : public AbilityBase {
public:
  // The joints whose limits the thrust frees (given back at the resolution and the abort).
  std::vector<hb::Ref<hb::HingeJoint>> des;
  // Factor by which the standing foot's velocity is divided each step of the use.
  static constexpr float kFootDamping = 1.01f;

  MultiplePied();
  void PunchSound() {}

  void contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) override;
  void contactObject(hb::RigidBody* rbColl) override;
  void StunInCombat() override;

  void fixedUpdate() override;

private:
  void setUp();
  void resolveThrust();
  void setDesLimits(bool on);
  void setHand1Limits(bool on);
  void setLeg1(bool on);
};
