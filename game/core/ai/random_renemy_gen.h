#pragma once
// A spawn trigger: a trigger collider on this object; when a body of the player's side enters
// it, the listed group of inactive enemies is activated at the next frame and the trigger
// removes itself. The group must not be a child of the trigger.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class SceneObject;
}

class randomRenemyGen : public hb::Component {
public:
  std::vector<hb::Ref<hb::SceneObject>> Ennemy;
  bool Production = false;

  void onTriggerEnter(hb::Collider& other) override;
  void update() override;
};
