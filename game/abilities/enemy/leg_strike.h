#pragma once
// The shared frame of the enemy leg strikes (the giant kick and the lunge with swinging arms):
// a hit box, the owner's foot and leg joints, and the body they take for a use. Set-up frees the
// limits of the hands, legs and feet and turns the leg scripts off; the resolution and the abort
// give everything back, so a character that kicked keeps limited hips and hands afterwards.
#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class HingeJoint;
}

class LegStrike : public AbilityBase {
public:
  hb::Ref<hb::SceneObject> hitbox; // off while idle
  hb::Ref<hb::HingeJoint> piedH_1, piedH_2;
  hb::Ref<hb::HingeJoint> jambeH_1, jambeH_2;

  hb::SceneObject* hitBoxObject() const override { return hitbox.get(); }

protected:
  LegStrike();
  // The legs taken: leg and foot limits off, both leg scripts off (the hands are freed by the
  // common set-up).
  void takeLegs();
  // Leg scripts on; foot, leg and hand limits on.
  void giveBack() override;
  // The common hit without its sound: knock-backs, damage and stun, recovery, particle.
  void landSilentHit();
  // Resolution with landSilentHit in place of the common hit.
  void resolveSilent();

  void setLegScripts(bool on);
  static void setLimits(const hb::Ref<hb::HingeJoint>& j, bool on);
};
