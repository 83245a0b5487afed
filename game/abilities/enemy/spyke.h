#pragma once
// spyke: a single-hit spear thrust. The spear (the ability's own body) is drawn back and
// pointed along the live aim while the body lifts, then driven forward with the hip lunging.
// The first body struck, or the first weapon met, ends the use on the spot, so a thrust hurts
// at most one victim. Unlike the slashes it reads the owner's direction every step (not
// normalised) and does not take the body as an attack (Combat stays off).
#include "engine/core/ref.h"
#include "game/abilities/enemy/slice.h"

namespace hb {
class SceneObject;
}

class spyke : public slice2 {
public:
  static constexpr float kArmPull = 30; // forces on the upper arm (up) and hand (down)

  hb::Ref<hb::RigidBody> rb;      // the spear
  hb::Ref<hb::SceneObject> Trail; // the thrust trail

  spyke();

protected:
  void onSetUp() override;
  // The aim of every step is the owner's direction of that step.
  void eachStep() override;
  void openHit() override;
  void thrust() override;
  // The spear and its own trail stand in for the held weapon of the slashes.
  hb::RigidBody* weapon() const override { return rb.get(); }
  void setTrail(bool on) override;
  // A push along the forearm.
  std::optional<hb::Vec2> centreKnock() const override;
};
