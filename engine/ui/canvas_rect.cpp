#include "engine/ui/canvas_rect.h"

#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace hb {

Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.t = apply(o.t);
  return r;
}

std::optional<Affine2> Affine2::inverse() const {
  const float det = determinant();
  if (!(std::fabs(det) > 1e-12f)) return std::nullopt;
  Affine2 r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  r.t = -r.applyVector(t);
  return r;
}

Affine2 Affine2::translateRotateScale(Vec2 t, float deg, Vec2 s) {
  Affine2 m;
  const float cs = std::cos(deg * kDegToRad), sn = std::sin(deg * kDegToRad);
  m.a = cs * s.x;
  m.b = sn * s.x;
  m.c = -sn * s.y;
  m.d = cs * s.y;
  m.t = t;
  return m;
}

void CanvasRect::place(Vec2 anchor, Vec2 pivot, Vec2 anchoredPosition, Vec2 size) {
  anchorMin_ = anchorMax_ = anchor;
  pivot_ = pivot;
  anchoredPosition_ = anchoredPosition;
  sizeDelta_ = size;
}

void CanvasRect::stretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = {};
  sizeDelta_ = {};
}

namespace {
// getComponent<T>() for a final class: an exact type test per component instead of a
// dynamic_cast (the layout walk asks every object on the way for both kinds, every frame).
template <class T> T* own(const SceneObject& o) {
  static_assert(std::is_final_v<T>);
  for (const auto& c : o.components())
    if (typeid(*c) == typeid(T) && !c->destroyed()) return static_cast<T*>(c.get());
  return nullptr;
}
} // namespace

const Canvas* CanvasRect::parentSpace(Affine2& toScreen, Rect& r) const {
  SceneObject* p = object().parent();
  if (p) {
    if (auto* rt = own<CanvasRect>(*p)) return rt->layout(toScreen, r);
    if (auto* c = own<Canvas>(*p)) {
      toScreen = c->rootToScreen();
      r = c->rootRect();
      return c;
    }
  }
  toScreen = Affine2{};
  r = {{0, 0}, engine().service<InputService>().screenSize()};
  return p ? p->getComponentInParent<Canvas>() : nullptr;
}

Vec2 CanvasRect::pivotInParent(const Rect& pr) const {
  const Vec2 amin{pr.min.x + anchorMin_.x * pr.size.x, pr.min.y + anchorMin_.y * pr.size.y};
  const Vec2 amax{pr.min.x + anchorMax_.x * pr.size.x, pr.min.y + anchorMax_.y * pr.size.y};
  return {amin.x + (amax.x - amin.x) * pivot_.x + anchoredPosition_.x,
          amin.y + (amax.y - amin.y) * pivot_.y + anchoredPosition_.y};
}

const Canvas* CanvasRect::layout(Affine2& toScreen, Rect& r) const {
  if (auto* c = own<Canvas>(object())) {
    toScreen = c->rootToScreen();
    r = c->rootRect();
    return c;
  }
  Affine2 m;
  Rect pr;
  const Canvas* canvas = parentSpace(m, pr);
  const Vec3 s = object().localScale();
  toScreen =
      m * Affine2::translateRotateScale(pivotInParent(pr), object().localRotation(), {s.x, s.y});
  const Vec2 size{(anchorMax_.x - anchorMin_.x) * pr.size.x + sizeDelta_.x,
                  (anchorMax_.y - anchorMin_.y) * pr.size.y + sizeDelta_.y};
  r = {{-size.x * pivot_.x, -size.y * pivot_.y}, size};
  return canvas;
}

Rect CanvasRect::rect() const {
  Affine2 m;
  Rect r;
  layout(m, r);
  return r;
}

Affine2 CanvasRect::localToScreen() const {
  Affine2 m;
  Rect r;
  layout(m, r);
  return m;
}

namespace {
Affine2 screenToWorldOf(const Canvas* c) { return c ? c->screenToWorld() : Affine2{}; }
} // namespace

Affine2 CanvasRect::localToWorld() const {
  Affine2 m;
  Rect r;
  const Canvas* c = layout(m, r);
  return screenToWorldOf(c) * m;
}

Vec2 CanvasRect::position() const { return localToWorld().t; }

void CanvasRect::setPosition(Vec2 world) {
  if (object().getComponent<Canvas>()) return; // the canvas root follows the screen
  Affine2 m;
  Rect pr;
  const Canvas* c = parentSpace(m, pr);
  auto inv = (screenToWorldOf(c) * m).inverse();
  if (!inv) return;
  anchoredPosition_ += inv->apply(world) - pivotInParent(pr);
}

namespace {
std::array<Vec2, 4> corners(const Affine2& m, const Rect& r) {
  return {m.apply(r.min), m.apply({r.min.x, r.max().y}), m.apply(r.max()),
          m.apply({r.max().x, r.min.y})};
}
} // namespace

std::array<Vec2, 4> CanvasRect::worldCorners() const {
  Affine2 m;
  Rect r;
  const Canvas* c = layout(m, r);
  return corners(screenToWorldOf(c) * m, r);
}

std::array<Vec2, 4> CanvasRect::screenCorners() const {
  Affine2 m;
  Rect r;
  layout(m, r);
  return corners(m, r);
}

std::optional<Vec2> CanvasRect::screenPointToLocal(Vec2 screen) const {
  if (!object().activeInHierarchy() || !canvas()) return std::nullopt;
  auto inv = localToScreen().inverse();
  if (!inv) return std::nullopt;
  return inv->apply(screen);
}

bool CanvasRect::containsScreenPoint(Vec2 screen) const {
  auto local = screenPointToLocal(screen);
  return local && rect().contains(*local);
}

Canvas* CanvasRect::canvas() const { return object().getComponentInParent<Canvas>(); }

} // namespace hb
