#pragma once
// Makes an object (an effect) trail another one: each physics step it moves towards the
// target, `delay` units above it, at `speed` times the distance per second. Without a target
// it keeps drifting at its last speeds.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class SceneObject;
}

class suiveur : public hb::Component {
public:
  hb::Ref<hb::SceneObject> ObjectaSuivre;
  float xpos = 0, ypos = 0; // current follow speeds
  float delay = 0;          // height above the target
  float speed = 0;          // follow gain, per second

  void fixedUpdate() override;
};
