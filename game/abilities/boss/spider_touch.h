#pragma once
// spiderTouch: the grapple on the spider boss's shot hand. While the hand is out it latches on
// to the first ground, object or weapon its trigger meets (or an opponent's limb, which it
// throws on along the aim and hurts once); latched, it reels the boss's bodies towards the
// hand. A return force along the hand's axis that grows every step brings the hand back; back
// near the body after its grip time, it ends the grab.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class Collider;
class RigidBody;
} // namespace hb
class UnitLife;
class spiderGrab;

class spiderTouch : public hb::Component {
public:
  static constexpr float kThrowImpulse = 200; // on a latched opponent's torso, along the aim
  static constexpr float kReturnGrowth = 0.07f;
  static constexpr float kBackDistance2 = 5; // squared distance to corps that ends the grab
  static constexpr float kFastHand2 = 500;
  static constexpr float kHandBrake = 1.001f;

  hb::Ref<hb::RigidBody> rb;            // the hand
  hb::Ref<hb::RigidBody> corps, corps2; // the bodies reeled towards the hand
  hb::Ref<spiderGrab> spGrab;
  float force = 0; // reeling strength
  float forceReturn = 0;
  bool contact = false;       // latched
  bool contactPlayer = false; // latched on an opponent; the hurt is still to come
  hb::Ref<UnitLife> chara;
  bool shoot = false; // the hand is out
  float time = 0;     // steps left before the hand may end the grab

  void onTriggerEnter(hb::Collider& other) override;
  void fixedUpdate() override;

private:
  void latch();
  bool opposing(int otherLayer) const;
};
