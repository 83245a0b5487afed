#include "engine/render/text_label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"

namespace hb {

namespace {

// Never wider than most of the screen, whatever its shape and zoom.
constexpr float kMaxScreenShare = 0.8f;
// Pixels kept between a label and the screen's edge.
constexpr float kEdgeMargin = 8;

// How far a text box [lo, lo + size] on a line of `room` pixels slides to lie inside it, at most
// so far that its anchor (at `pivot` of the box) stays on the box: a sign coming into view slides
// in with its anchor at its edge, and one whose anchor is on screen is read whole.
float slideInside(float lo, float size, float pivot, float room) {
  const float want = std::clamp(0.0f, kEdgeMargin - lo, room - kEdgeMargin - (lo + size));
  return std::clamp(want, -size * (1 - pivot), size * pivot);
}

} // namespace

void TextLabel::draw(Renderer& r) {
  if (text.empty()) return;
  float px = characterSize * std::abs(object().lossyScale().y) * r.pixelsPerUnit();
  if (px < 1) return;
  const Vec2 screen = r.screenSize();
  const float room = screen.x * kMaxScreenShare;
  Vec2 box = r.measureText(text, px);
  if (box.x > room) {
    px *= room / box.x;
    box = r.measureText(text, px);
  }
  Vec2 at = r.worldToScreen(object().position2());
  const Vec2 lo = at - Vec2{box.x * anchor.x, box.y * anchor.y};
  // Only when the box would be drawn wider than the margins allow can it not be slid in whole.
  if (box.x <= screen.x - 2 * kEdgeMargin) at.x += slideInside(lo.x, box.x, anchor.x, screen.x);
  if (box.y <= screen.y - 2 * kEdgeMargin) at.y += slideInside(lo.y, box.y, anchor.y, screen.y);
  r.drawText(text, at, px, color, anchor);
}

} // namespace hb
