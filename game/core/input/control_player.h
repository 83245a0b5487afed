#pragma once
// Steering of the player's fighter: every frame the chosen joystick's vector, scaled by 4, is
// the body controller's `direction` (length at most 1).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class SpriteView;
}
class PlayerDirection;
class LeftJoystick;
class RightJoystick;

class ControlPlayer : public hb::Component {
public:
  hb::Ref<PlayerDirection> playDir;
  hb::Ref<LeftJoystick> leftJoystick;
  hb::Ref<RightJoystick> rightJoystick;

  void update() override;
};

// The arrow that points along the player's input, trailing the fighter's body.
class AimAssist : public hb::Component {
public:
  hb::Ref<hb::SpriteView> spAimAssist;
  hb::Ref<PlayerDirection> playDir;
  hb::Ref<hb::SceneObject> attTrans;
  float speed = 10;

  void awake() override { speed = 10; } // the follow gain is fixed at creation
  void lateUpdate() override;
};
