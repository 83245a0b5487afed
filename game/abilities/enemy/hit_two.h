#pragma once
// An enemy punch with the first hand: the hand is drawn back and swells (x 1.05 per step up to
// SizeMax times its resting size) during the wind-up, then the fist is driven along the aim
// with a force that grows with its size while the hip follows it. One victim per use (the
// contact jumps to resolution); a miss ends at AttackTime. The hand is always set back to the
// resting size captured at the first use.
#include <vector>

#include "game/core/attack/attack_class.h"

class Hit_Two : public AbilityBase {
public:
  hb::Ref<hb::SceneObject> Hitbox; // the punch hit box, put on the side hit layer at set-up

  // Speed given to a touched object at resolution.
  static constexpr float kObjectSpeed = 30;

  Hit_Two();

  void StunInCombat() override;

  hb::SceneObject* hitBoxObject() const override { return Hitbox.get(); }
  void fixedUpdate() override;

private:
  hb::SceneObject* hand() const;
  void restoreHand();
  void finish(bool releaseControl);
  void resolvePunch();
};
