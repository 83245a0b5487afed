#pragma once
// A damage zone: a trigger on a side hit layer that hurts and stuns the character whose limb
// enters it, in the next physics step. It starts disabled; a limb's entry (which arrives while
// it is disabled) switches it on for one step. Several limbs in one step give one hit.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class Collider;
class SceneObject;
} // namespace hb
class UnitLife;

class damageArea : public hb::Component {
public:
  hb::Ref<UnitLife> chara;              // the character to hurt
  hb::Ref<hb::SceneObject> SlicedBody1; // parent of the limb that entered last
  hb::Ref<hb::SceneObject> SlicedBody2; // parent of the last limb whose character was looked up
  float stunDuration = 0;
  float damage = 0;

  void fixedUpdate() override;
  void onTriggerEnter(hb::Collider& other) override;
};
