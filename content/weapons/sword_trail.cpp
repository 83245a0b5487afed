/*
 * Keeps a short history of a blade tip's world positions in a line strip, one point per late
 * update, so the time a trail covers depends on the frame rate.
 */
#include "content/weapons/sword_trail.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/line_strip.h"

namespace content {

void BladeTrail::onEnable() {
  hb::LineStrip* l = line.get();
  // The line is assigned only after the component is added, so it can still be null.
  if (!l) return;
  const hb::Vec3 tip = object().position();
  for (int i = 0; i < l->positionCount(); ++i) l->setPosition(i, tip);
}

void BladeTrail::lateUpdate() {
  hb::LineStrip* l = line.get();
  if (!l || l->positionCount() == 0) return;
  // Runs from the tail so each point takes its neighbour's old value: A B C with new tip D becomes
  // D A B.
  for (int i = l->positionCount() - 1; i > 0; --i) l->setPosition(i, l->getPosition(i - 1));
  l->setPosition(0, object().position());
}

hb::SceneObject& buildBladeTrail(hb::Engine& e, hb::SceneObject& root, const TrailLook& look) {
  hb::SceneObject& trail = e.createObject("Trail", &root);
  trail.setLayer(kTouchesNothingLayer);
  trail.setLocalPosition({0, look.tipY, 0});
  auto& line = trail.addComponent<hb::LineStrip>();
  line.setPositionCount(look.points);
  line.startWidth = look.startWidth;
  line.endWidth = 0.02f;
  line.startColor = look.startColor;
  line.endColor = {1, 1, 1, 0};
  line.sortingOrder = look.sortingOrder;
  trail.addComponent<BladeTrail>().line = &line;
  trail.setActive(false);
  return trail;
}

} // namespace content
