#pragma once
// A one-shot effect at the body: in the first physics step after it is switched on, `effect`
// is moved to the torso and activated, and the component switches itself off.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class SceneObject;
}
class UnitLife;

class AfterDeath : public hb::Component {
public:
  hb::Ref<hb::SceneObject> effect;
  hb::Ref<UnitLife> perso;

  void fixedUpdate() override;
};
