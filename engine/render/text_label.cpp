#include "engine/render/text_label.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace hb {

void TextLabel::draw(Renderer& r) {
  if (text.empty()) return;
  const float px = characterSize * std::abs(object().lossyScale().y) * r.pixelsPerUnit();
  if (px < 1) return;
  r.drawText(text, r.worldToScreen(object().position2()), px, color, anchor);
}

} // namespace hb
