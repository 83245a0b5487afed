/*
 * Draws images and labels in screen pixels and turns pointer events into lists of bound calls.
 * Images and texts take their place from the CanvasRect of their object when drawn, so they store
 * no screen positions. Buttons and sliders update their own state before running the calls, so a
 * call sees the new state and may safely come back into the widget. A slider passes a pointer's
 * place through settle() to its value, then moves the anchors of its fill and handle to match.
 */
#include "engine/ui/widgets.h"

#include <cmath>
#include <functional>

#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"

namespace hb::ui {

namespace {
template <class C, class... A> void runAll(const std::vector<C>& calls, A... args) {
  // Copy: a call may edit the list (a button rewiring itself).
  auto copy = calls;
  for (auto& c : copy) c(args...);
}
} // namespace

// Image, Text ------------------------------------------------------------------------------

void Image::draw(Renderer& r, float scale) const {
  auto* rt = rectTransform();
  if (!rt) return;
  const auto corners = rt->screenCorners();
  const Rect rect = rt->rect();
  const Affine2 m = rt->localToScreen();
  // Axis-aligned (no rotation) rectangles and ellipses of equal radii use the plain shapes.
  const bool axisAligned = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
  const float thick = outline * scale;
  // The mapped edge vectors hold both turn and scale: their lengths give the drawn size, and the
  // angle of the bottom edge gives the rotation. The texture is placed by its centre because that
  // point stays put when it turns.
  if (texture) {
    const Vec2 ax = m.applyVector({rect.size.x, 0}), ay = m.applyVector({0, rect.size.y});
    const Vec2 size{ax.magnitude(), ay.magnitude()};
    const Vec2 centre = m.apply(rect.center());
    r.drawTexture(*texture, centre - size * 0.5f, size, color, std::atan2(ax.y, ax.x) * kRadToDeg);
    return;
  }
  if (shape == ImageShape::Rect) {
    if (axisAligned) {
      // Corners 0 and 2 are opposite ones. A negative scale can swap them, so min and max restore
      // a lower-left corner and a size that is not negative.
      Vec2 lo{std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y)};
      Vec2 hi{std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y)};
      if (thick > 0)
        r.drawRect(lo, hi - lo, color, thick);
      else
        r.fillRect(lo, hi - lo, color);
    } else if (thick > 0) {
      r.drawPolygon(corners, color, thick, true);
    } else {
      r.fillPolygon(corners, color);
    }
    return;
  }
  // Ellipse inside the rectangle.
  const Vec2 half = rect.size * 0.5f;
  const Vec2 centre = m.apply(rect.center());
  const Vec2 ax = m.applyVector({half.x, 0}), ay = m.applyVector({0, half.y});
  // Radii less than half a pixel apart count as equal, which lets small rounding differences still
  // draw as a circle.
  if (axisAligned && std::fabs(ax.magnitude() - ay.magnitude()) < 0.5f) {
    if (thick > 0)
      r.drawCircle(centre, ax.magnitude(), color, thick);
    else
      r.fillCircle(centre, ax.magnitude(), color);
    return;
  }
  constexpr int kSegments = 40;
  std::vector<Vec2> pts;
  pts.reserve(kSegments);
  // The mapped half axes carry rotation and uneven scale into the outline. The points lie 9
  // degrees apart: i = 0 gives centre + ax, i = 10 gives centre + ay.
  for (int i = 0; i < kSegments; ++i) {
    const float a = float(i) / kSegments * 2 * kPi;
    pts.push_back(centre + ax * std::cos(a) + ay * std::sin(a));
  }
  if (thick > 0)
    r.drawPolygon(pts, color, thick, true);
  else
    r.fillPolygon(pts, color);
}

std::optional<Text::Placement> Text::placement(Renderer& r, float scale) const {
  auto* rt = getComponent<CanvasRect>();
  if (!rt || text.empty()) return std::nullopt;
  const Rect rect = rt->rect();
  const Vec2 room = rect.size * scale;
  float size = fontSize * scale;
  Vec2 box = r.measureText(text, size);
  if (box.x <= 0 || box.y <= 0) return std::nullopt;
  // The font's whole-pixel sizes do not scale exactly: shrink until it fits.
  constexpr int kFitTries = 4;
  // The tighter direction sets the factor: a 200 x 40 box in a 100 x 30 room is scaled by min(0.5,
  // 0.75) = 0.5. Later tries take a further 2 % off, since the plain ratio has then already failed
  // once.
  for (int i = 0; i < kFitTries && (box.x > room.x || box.y > room.y); ++i) {
    size *= std::min(room.x / box.x, room.y / box.y) * (i == 0 ? 1 : 0.98f);
    // A rectangle of no width or height brings the size to 0; written this way, the test also
    // stops a NaN.
    if (!(size > 0)) return std::nullopt;
    box = r.measureText(text, size);
  }
  const Vec2 local{rect.min.x + rect.size.x * alignment.x, rect.min.y + rect.size.y * alignment.y};
  const Vec2 at = rt->localToScreen().apply(local);
  // The box is set back by the same fraction of itself, so its alignment point lies on `at`: an 80
  // x 20 box centred on (200, 100) starts at (160, 90).
  return Placement{size, at, {at - Vec2{box.x * alignment.x, box.y * alignment.y}, box}};
}

void Text::draw(Renderer& r, float scale) const {
  if (auto p = placement(r, scale)) r.drawText(text, p->at, p->size, color, alignment);
}

// Button -----------------------------------------------------------------------------------

void Button::click() {
  if (interactable) runAll(onClick);
}

void Button::onPointerDown(const PointerEvent&) {
  if (!interactable || pressed_) return;
  // Set before the calls run: if one of them disables the button, onDisable() finds the press and
  // releases it.
  pressed_ = true;
  runAll(onPress);
}

void Button::onPointerUp(const PointerEvent& e) {
  if (!pressed_) return;
  // Cleared first, so a release call that disables the button does not run onRelease a second
  // time. The click comes after the release calls, and one of them can still prevent it by
  // clearing `interactable`.
  pressed_ = false;
  runAll(onRelease);
  if (e.overTarget) click();
}

void Button::onDisable() {
  if (!pressed_) return;
  pressed_ = false;
  runAll(onRelease);
}

// Slider -----------------------------------------------------------------------------------

float Slider::settle(float v) const {
  // The bounds are sorted because minValue may be the larger one, for a slider that falls from
  // left to right.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::setValue(float v) {
  // Settled before comparing, so a whole-number slider dragged from 3.1 to 3.4 stays at 3 and runs
  // no calls. The same comparison ends the recursion when a change call sets the same value again.
  v = settle(v);
  if (v == value_) return;
  value_ = v;
  layout();
  runAll(onValueChanged, value_);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = settle(v);
  // Runs even for an unchanged value, as the place also depends on minValue and maxValue, which
  // are plain fields that move nothing when written.
  layout();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Holds for a reversed range too: from 10 to 0, a value of 7 gives -3 / -10 = 0.3. The clamp
  // covers a stored value outside the range, such as the initial 0 in a range of 5 to 10.
  return clamp((value_ - minValue) / (maxValue - minValue), 0, 1);
}

void Slider::follow(const PointerEvent& e) {
  if (!interactable) return;
  auto* rt = getComponent<CanvasRect>();
  if (!rt) return;
  auto local = rt->screenPointToLocal(e.position);
  if (!local) return;
  const Rect r = rt->rect();
  if (r.size.x <= 0) return;
  // Local x counts from the pivot, so the left edge is subtracted: with a width of 200 and a
  // centred pivot, x = 50 gives (50 + 100) / 200 = 0.75. A finger past either end holds the slider
  // at that end.
  setNormalizedValue(clamp((local->x - r.min.x) / r.size.x, 0, 1));
}

void Slider::layout() {
  const float t = normalizedValue();
  if (auto* f = fillRect.get()) {
    f->setAnchors({0, f->anchorMin().y}, {t, f->anchorMax().y});
  }
  if (auto* h = handleRect.get()) {
    // Both x anchors meet at the value, so the handle's width comes from its sizeDelta alone. The
    // y anchors are kept as authored.
    h->setAnchors({t, h->anchorMin().y}, {t, h->anchorMax().y});
  }
}

// EventTrigger -----------------------------------------------------------------------------

void EventTrigger::onPointerDown(const PointerEvent& e) { runAll(onDown, std::cref(e)); }
// runAll() takes its arguments by value; std::cref makes it copy a reference instead of the event.
void EventTrigger::onDrag(const PointerEvent& e) { runAll(onDragged, std::cref(e)); }
void EventTrigger::onPointerUp(const PointerEvent& e) { runAll(onUp, std::cref(e)); }

} // namespace hb::ui
