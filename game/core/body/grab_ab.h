#pragma once
// Makes a held object follow the holding hand: each physics step it is moved onto the hand and
// turned to half the hand-to-object angle difference less `diff` (an absolute angle, so the
// object turns by a fraction of the hand's turn: it settles at (hand - diff) / 3).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class RigidBody;
class SceneObject;
} // namespace hb

class grab_ab : public hb::Component {
public:
  hb::Ref<hb::RigidBody> grabObject;
  hb::Ref<hb::RigidBody> main;
  float diff = 0;
  float actualDiff = 0;
  hb::Ref<hb::SceneObject> relative;

  void fixedUpdate() override;
};
