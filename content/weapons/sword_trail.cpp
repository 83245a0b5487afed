#include "content/weapons/sword_trail.h"

#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"

namespace content {

void BladeTrail::onEnable() {
  hb::LineRenderer* l = line.get();
  if (!l) return;
  const hb::Vec3 tip = object().position();
  for (int i = 0; i < l->positionCount(); ++i) l->setPosition(i, tip);
}

void BladeTrail::lateUpdate() {
  hb::LineRenderer* l = line.get();
  if (!l || l->positionCount() == 0) return;
  for (int i = l->positionCount() - 1; i > 0; --i) l->setPosition(i, l->getPosition(i - 1));
  l->setPosition(0, object().position());
}

} // namespace content
