#pragma once
// Bounces the head off the ground: on touching level geometry the head gets an impulse of
// -1.1 times the velocity it arrived with, so it never comes to rest on the ground.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class RigidBody;
}
class UnitLife;

class HeadAntiStun : public hb::Component {
public:
  hb::Ref<hb::RigidBody> tete;
  hb::Ref<UnitLife> unitChar;

  void onCollisionEnter(const hb::Collision& c) override;
};
