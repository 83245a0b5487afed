#pragma once
// A balance: turns one body segment back towards upright every physics step, leaning by
// `Adaptation`.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace hb {
class RigidBody;
}

class Equilibre : public hb::Component {
public:
  hb::Ref<hb::RigidBody> rb2D;
  float revSpeed = 50;
  float revSpeedRatio = 0;
  float stun = 0;
  hb::Vec2 jump{};
  float Adaptation = 0;
  float rot = 0;

  void awake() override;
  void fixedUpdate() override;
};
