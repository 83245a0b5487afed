#pragma once
// The swing trail of a blade: a line through the last positions of the trail object (placed at
// the blade's tip), newest first, fading towards its end. It restarts from the tip each time
// the object is switched on, so a new swing never joins the last one.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class LineRenderer;
}

namespace content {

class BladeTrail : public hb::Component {
public:
  hb::Ref<hb::LineRenderer> line;

  void onEnable() override;
  void lateUpdate() override;
};

} // namespace content
