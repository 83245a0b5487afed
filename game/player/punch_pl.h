#pragma once
// The player's bare-handed punch with the right hand, fired when no power is equipped. It
// follows the common step script in its next-step form: the fist is pushed along the aim for
// the whole strike and every contact its hit box records is resolved in the next step, with a
// 0.05 s guard after each hit, so one punch can land more than once. A miss still goes
// through recovery.
#include "game/player/next_step_hit.h"

// resetHit is set for 0.05 s after each hit.
class PunchPl : public NextStepHitAbility {
public:
  hb::Ref<hb::SceneObject> Hitbox; // the fist's hit box; its layer is authored

  PunchPl();

  void init() override;
  void StunInCombat() override;
  // One of the record's sounds at random, volume clamp(1 - d² / 3000, 0, 1); not gated by the
  // effects switch.
  void PunchSound();

  hb::SceneObject* hitBoxObject() const override { return Hitbox.get(); }

  void fixedUpdate() override;

  // Speed given to a touched object.
  static constexpr float kObjectSpeed = 50;

private:
  void landPunch();
  void pushObject();
  void resolvePunch();
  void restoreHand();
};
