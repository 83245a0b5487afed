#pragma once
// Rectangles of the canvas. Each canvas object carries a CanvasRect; its rectangle is laid
// out inside its parent's (the canvas itself at the root):
//
//   anchor box  = parent rect min + anchorMin/anchorMax x parent rect size
//   size        = anchor box size + sizeDelta
//   pivot point = the anchor box point at `pivot` + anchoredPosition   (in the parent's space)
//   rect        = size placed so that `pivot` (0..1 of it) lies on the pivot point
//
// An object's local space has its origin at its pivot, in canvas units; the object's local
// rotation and x/y scale turn and scale it about the pivot. The canvas maps its units to screen
// pixels (origin bottom-left, y up) by its scale factor. World space is screen pixels too,
// unless the canvas has a world camera: then it is that camera's world (Canvas::worldCamera).
// On a canvas object the CanvasRect is the placement: its SceneObject position is not used.
//
// A rectangle keeps its last layout and lays out again only once something it may depend on
// changed: a rectangle's values, the turn, scale or parent of a canvas object, a canvas's scale,
// a canvas or rectangle coming or going, or the screen's size. The on-screen controls are asked
// for their places every frame, and nothing has moved in most frames.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace hb {

class Canvas;
class InputService;

// Tells every rectangle to lay out again at its next query (canvases and rectangles call it
// when something their layout reads changes).
void canvasLayoutChanged();

// 2D affine map: p' = (a c; b d) p + t.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;
  Vec2 t;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + t.x, b * p.x + d * p.y + t.y}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const; // this after o
  float determinant() const { return a * d - b * c; }
  // Empty when the map is degenerate (a zero scale).
  std::optional<Affine2> inverse() const;
  static Affine2 translateRotateScale(Vec2 t, float deg, Vec2 s);
};

// A rectangle in a local space.
struct Rect {
  Vec2 min, size;
  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  // Edges included.
  bool contains(Vec2 p) const {
    return p.x >= min.x && p.x <= min.x + size.x && p.y >= min.y && p.y <= min.y + size.y;
  }
};

class CanvasRect final : public Component {
public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  // Each setter keeps the other values (so a new pivot or anchor moves the rectangle).
  void setAnchorMin(Vec2 v) { assign(anchorMin_, v); }
  void setAnchorMax(Vec2 v) { assign(anchorMax_, v); }
  void setAnchors(Vec2 min, Vec2 max) { assign(anchorMin_, min), assign(anchorMax_, max); }
  void setPivot(Vec2 v) { assign(pivot_, v); }
  void setAnchoredPosition(Vec2 v) { assign(anchoredPosition_, v); }
  void setSizeDelta(Vec2 v) { assign(sizeDelta_, v); }
  // Anchors at one point, the given size and position: the usual fixed-size control.
  void place(Vec2 anchor, Vec2 pivot, Vec2 anchoredPosition, Vec2 size);
  // Anchors stretched over the whole parent, with no margins.
  void stretch();

  // The rectangle in local space (origin at the pivot) and its size, in canvas units.
  Rect rect() const;
  Vec2 size() const { return rect().size; }
  // The pivot point in world space; setting it moves anchoredPosition.
  Vec2 position() const;
  void setPosition(Vec2 world);
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> worldCorners() const;
  // The same in screen pixels (equal to the world ones without a world camera).
  std::array<Vec2, 4> screenCorners() const;
  Affine2 localToWorld() const;
  Affine2 localToScreen() const;
  Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
  // A screen point in local space (origin at the pivot). Fails when the rectangle is not on a
  // canvas, its object is inactive, or a zero scale makes the map degenerate.
  std::optional<Vec2> screenPointToLocal(Vec2 screen) const;
  // The point lies inside the rectangle (edges included).
  bool containsScreenPoint(Vec2 screen) const;

  // The canvas this rectangle belongs to (self or nearest above); null if none.
  Canvas* canvas() const;

  // A rectangle coming or going changes the layout of those below it. Awake comes after a
  // build, where a copied template's root takes its original's scale unannounced.
  CanvasRect() { canvasLayoutChanged(); }
  void awake() override { canvasLayoutChanged(); }
  void onDestroy() override { canvasLayoutChanged(); }
  void onTransformChanged(unsigned mask) override;

private:
  // The last layout and what it was made for.
  struct Laid {
    uint64_t revision = 0; // none yet
    Vec2 screen;
    Affine2 toScreen;
    Rect rect;
    const Canvas* canvas = nullptr;
  };
  // Sets a value; a change (to the bit, so a -0 counts) lays every rectangle out again.
  static void assign(Vec2& field, Vec2 v);
  Vec2 screenSize() const;

  // The parent's local-to-screen map and rectangle (the screen for a rectangle with no parent);
  // returns the canvas nearest above this object (null when none).
  const Canvas* parentSpace(Affine2& toScreen, Rect& rect) const;
  // This rectangle's local-to-screen map and rectangle, in one walk up its parents (asking the
  // parent for each apart would walk the chain twice per level); returns canvas().
  const Canvas* layout(Affine2& toScreen, Rect& rect) const;
  Vec2 pivotInParent(const Rect& parentRect) const;

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  mutable Laid laid_;
  mutable const InputService* input_ = nullptr; // found at the first layout
};

} // namespace hb
