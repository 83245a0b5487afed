#pragma once
// A boss's stun protection: when a stun begins, `effect` shows, stuns are ignored from 0.5 s
// to 2.5 s after, and then the boss can be stunned again.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class SceneObject;
}
class UnitLife;

class BossAntiStun : public hb::Component {
public:
  hb::Ref<UnitLife> chara;
  hb::Ref<hb::SceneObject> effect;
  bool AngryAntiStun = false; // a protection cycle is running

  void AntiStunEffect();
  void activateAntiStun();
  void RemoveAntiStun();

  void awake() override;
  void fixedUpdate() override;
};
