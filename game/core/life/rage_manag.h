#pragma once
// The player's rage meter: filled by hits (guns, rage kick), drained slowly below full, and
// locked at 1.05 once full until a user of the rage lowers it. Its bar floats above the head,
// black while filling, magenta when full.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class SceneObject;
class SpriteView;
} // namespace hb

class rageManag : public hb::Component {
public:
  float Rage = 0;    // 0 to 1; 1.05 when full
  float stamina = 0; // kept for the rage kick
  hb::Ref<hb::SceneObject> bar;
  hb::Ref<hb::SceneObject> tete;
  hb::Ref<hb::SpriteView> sp;

  void fixedUpdate() override;
};
