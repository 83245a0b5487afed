#pragma once
// Damps a stunned body's motion each physics step: its horizontal speed and a slow fall are
// braked, a fast fall (20 u/s or more) and a rise are left alone vertically.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class RigidBody;
}

class stunMove : public hb::Component {
public:
  hb::Ref<hb::RigidBody> rb;

  void fixedUpdate() override;
};
