/*
 * Works out where each rectangle lies by walking up its parents to a canvas or to the bare screen,
 * composing one affine map per level. Each rectangle keeps its last result, valid while a global
 * revision number and the screen size are unchanged. Changes to the layout inputs therefore have
 * to go through canvasLayoutChanged(), and one bump makes all kept layouts stale. Position, corner
 * and hit queries build on that layout, adding the canvas's screen-to-world map where world points
 * are wanted.
 */
#include "engine/ui/canvas_rect.h"

#include <bit>
#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace hb {

namespace {
// Bumped by every change a layout may read; a rectangle's kept layout holds while it matches.
// Canvases are laid out on the main thread only.
uint64_t gLayoutRevision = 1;
} // namespace

void canvasLayoutChanged() { ++gLayoutRevision; }

void CanvasRect::assign(Vec2& field, Vec2 v) {
  // Compares bits, so storing the same value again, even a NaN, keeps the kept layouts valid.
  if (std::bit_cast<uint64_t>(field) != std::bit_cast<uint64_t>(v)) canvasLayoutChanged();
  field = v;
}

void CanvasRect::onTransformChanged(unsigned mask) {
  // The object's position is not read: the rectangle places it.
  if (mask & (kRotationChanged | kScaleChanged | kParentChanged)) canvasLayoutChanged();
}

Vec2 CanvasRect::screenSize() const {
  if (!input_) input_ = &engine().service<InputService>();
  return input_->screenSize();
}

Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  // The product applies o first and then this map, so a parent's map stands on the left of its
  // child's.
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.t = apply(o.t);
  return r;
}

std::optional<Affine2> Affine2::inverse() const {
  const float det = determinant();
  // The negated test also turns away a NaN determinant. A map with a zero scale ends here, since
  // it has no inverse.
  if (!(std::fabs(det) > 1e-12f)) return std::nullopt;
  Affine2 r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  // Undoing q = A p + t gives p = A^-1 q - A^-1 t, so the translation needs the inverted linear
  // part filled in above.
  r.t = -r.applyVector(t);
  return r;
}

Affine2 Affine2::translateRotateScale(Vec2 t, float deg, Vec2 s) {
  Affine2 m;
  const float cs = std::cos(deg * kDegToRad), sn = std::sin(deg * kDegToRad);
  // (a, b) is where the x axis lands and (c, d) where the y axis does: 90 degrees with scale (2,
  // 1) sends (1, 0) to (0, 2).
  m.a = cs * s.x;
  m.b = sn * s.x;
  m.c = -sn * s.y;
  m.d = cs * s.y;
  m.t = t;
  return m;
}

void CanvasRect::place(Vec2 anchor, Vec2 pivot, Vec2 anchoredPosition, Vec2 size) {
  setAnchors(anchor, anchor);
  setPivot(pivot);
  setAnchoredPosition(anchoredPosition);
  setSizeDelta(size);
}

void CanvasRect::stretch() {
  // With the anchors on the parent's corners and no offset or extra size, the rectangle matches
  // its parent and follows its size.
  setAnchors({0, 0}, {1, 1});
  setAnchoredPosition({});
  setSizeDelta({});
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
    // A parent rectangle is asked first and recurses through layout(), which ends early at the
    // first ancestor whose kept layout is still valid.
    if (auto* rt = own<CanvasRect>(*p)) return rt->layout(toScreen, r);
    if (auto* c = own<Canvas>(*p)) {
      toScreen = c->rootToScreen();
      r = c->rootRect();
      return c;
    }
  }
  // The parent has neither component, or there is no parent: the space is the screen itself, in
  // pixels from corner (0, 0). A canvas further up is still returned, for its world map.
  toScreen = Affine2{};
  r = {{0, 0}, screenSize()};
  return p ? p->getComponentInParent<Canvas>() : nullptr;
}

Vec2 CanvasRect::pivotInParent(const Rect& pr) const {
  const Vec2 amin{pr.min.x + anchorMin_.x * pr.size.x, pr.min.y + anchorMin_.y * pr.size.y};
  const Vec2 amax{pr.min.x + anchorMax_.x * pr.size.x, pr.min.y + anchorMax_.y * pr.size.y};
  // The pivot picks a point between the two anchors, then the offset is added. With a parent from
  // x = -100, 200 wide, anchors 0.5 and 1, pivot 0.5 and offset 10: the anchors lie at 0 and 100,
  // so the result is 60.
  return {amin.x + (amax.x - amin.x) * pivot_.x + anchoredPosition_.x,
          amin.y + (amax.y - amin.y) * pivot_.y + anchoredPosition_.y};
}

const Canvas* CanvasRect::layout(Affine2& toScreen, Rect& r) const {
  const Vec2 screen = screenSize();
  // The screen is compared separately because a resize changes the layout without bumping the
  // revision here.
  if (laid_.revision != gLayoutRevision || laid_.screen != screen) {
    Laid& l = laid_;
    // On the canvas's own object the anchors, offset and size are ignored, and the rectangle is
    // the canvas root.
    if (auto* c = own<Canvas>(object())) {
      l.toScreen = c->rootToScreen();
      l.rect = c->rootRect();
      l.canvas = c;
    } else {
      Affine2 m;
      Rect pr;
      l.canvas = parentSpace(m, pr);
      const Vec3 s = object().localScale();
      l.toScreen = m * Affine2::translateRotateScale(pivotInParent(pr), object().localRotation(),
                                                     {s.x, s.y});
      // sizeDelta adds to the span between the anchors: anchors 0.5 and 1 in a parent 200 wide
      // with a delta of -20 give 100 - 20 = 80.
      const Vec2 size{(anchorMax_.x - anchorMin_.x) * pr.size.x + sizeDelta_.x,
                      (anchorMax_.y - anchorMin_.y) * pr.size.y + sizeDelta_.y};
      // The pivot is the local origin, so a width of 80 with pivot 0.5 runs from -40 to 40, and
      // rotation and scale act about the pivot.
      l.rect = {{-size.x * pivot_.x, -size.y * pivot_.y}, size};
    }
    l.revision = gLayoutRevision;
    l.screen = screen;
  }
  toScreen = laid_.toScreen;
  r = laid_.rect;
  return laid_.canvas;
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
  // A parent space squashed to nothing cannot be inverted, so the rectangle stays where it is.
  if (!inv) return;
  // pivotInParent() already includes the current offset, so adding the distance from there to the
  // wanted point lands the pivot on it.
  setAnchoredPosition(anchoredPosition_ + (inv->apply(world) - pivotInParent(pr)));
}

namespace {
std::array<Vec2, 4> corners(const Affine2& m, const Rect& r) {
  // The order is min, top of the min-x side by y, max, then max x with min y; callers measuring an
  // edge rely on it.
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
  // Off-canvas and inactive rectangles have no local point, which also makes containsScreenPoint()
  // false for them.
  if (!object().activeInHierarchy() || !canvas()) return std::nullopt;
  auto inv = localToScreen().inverse();
  if (!inv) return std::nullopt;
  return inv->apply(screen);
}

bool CanvasRect::containsScreenPoint(Vec2 screen) const {
  auto local = screenPointToLocal(screen);
  // Testing in local space keeps the check exact for turned and scaled rectangles.
  return local && rect().contains(*local);
}

Canvas* CanvasRect::canvas() const { return object().getComponentInParent<Canvas>(); }

} // namespace hb
