#pragma once
// The punch of an enemy wearing a heavy gauntlet: the gauntlet is pointed along the aim while
// the upper arm is thrown back, then pushed forward with the body lunging behind it. It is the
// lunging slash with its own motion and sounds: next-step resolution of every contact, the
// weapon clash and the `invincible` switch are as there, but a hit throws the touched part
// with the gauntlet's own speed and plays the third clip.
#include "game/abilities/enemy/slice.h"

class PunchGant : public slice2 {
public:
  hb::Ref<hb::RigidBody> rb;      // the gauntlet body
  hb::Ref<hb::SceneObject> Trail; // switched off by every end and abort

  void StunInCombat() override;
  void fixedUpdate() override;

protected:
  void openHit() override;
  void drawBack() override;
  void thrust() override;
  void atAttack() override;
  void resolveBody() override;

private:
  void pointGauntlet();
  // What an end or abort leaves: the trail off, the gauntlet slowed like the held weapon.
  void afterEnd();
  bool abortedNow_ = false;
};
