#pragma once
// The swing trail of a blade: a line through the last positions of the trail object (placed at
// the blade's tip), newest first, fading towards its end. It restarts from the tip each time
// the object is switched on, so a new swing never joins the last one.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace hb {
class Engine;
class LineStrip;
class SceneObject;
} // namespace hb

namespace content {

// A layer that collides with nothing: blade mass shapes and trails.
inline constexpr int kTouchesNothingLayer = 2;

class BladeTrail : public hb::Component {
public:
  hb::Ref<hb::LineStrip> line;

  void onEnable() override;
  void lateUpdate() override;
};

// What differs between the blades' trails.
struct TrailLook {
  float tipY = 0; // local y of the trail object on the blade
  int points = 8;
  float startWidth = 0.12f;
  hb::Color startColor{1, 1, 1, 0.5f};
  int sortingOrder = 3;
};

// Builds a blade's "Trail" child (inactive: the swing switches it on) on the touch-nothing layer.
hb::SceneObject& buildBladeTrail(hb::Engine& e, hb::SceneObject& root, const TrailLook& look);

} // namespace content
