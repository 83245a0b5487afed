#pragma once
// A box holding a barrier: the barrier stands free of the box from its creation and vanishes at
// the box's first contact of any kind.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class Collider;
class SceneObject;
struct Collision;
} // namespace hb

class EnergyCaisse : public hb::Component {
public:
  hb::Ref<hb::SceneObject> barrier;

  void awake() override;
  void onTriggerEnter(hb::Collider& other) override;
  void onCollisionEnter(const hb::Collision& c) override;

private:
  void open();
};
