#include "engine/render/text_label.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace hb {

void TextLabel::draw(Renderer& r) {
  if (text.empty()) return;
  float px = characterSize * std::abs(object().lossyScale().y) * r.pixelsPerUnit();
  if (px < 1) return;
  // Never wider than most of the screen, whatever its shape and zoom.
  constexpr float kMaxScreenShare = 0.8f;
  const float room = r.screenSize().x * kMaxScreenShare;
  if (const float width = r.measureText(text, px).x; width > room) px *= room / width;
  r.drawText(text, r.worldToScreen(object().position2()), px, color, anchor);
}

} // namespace hb
