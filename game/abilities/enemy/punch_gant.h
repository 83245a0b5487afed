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

  PunchGant();

protected:
  void onSetUp() override;
  void openHit() override;
  void drawBack() override;
  void thrust() override;
  // The gauntlet stands in for the held weapon.
  hb::RigidBody* weapon() const override { return rb.get(); }
  // On: the held weapon's trail; off: that one and the gauntlet's own.
  void setTrail(bool on) override;

private:
  void pointGauntlet();
};
