#pragma once
// Spline-shaped terrain: a closed outline of points (local to the object) drawn as a filled body
// with an outline. Its edge collider (on the same object) is rebuilt from the points on request.
#include <span>
#include <vector>

#include "engine/render/renderer.h"

namespace hb {

class TerrainShape : public RendererComponent {
public:
  Color fillColor{0.35f, 0.3f, 0.25f, 1};
  Color color = Color::white(); // tint over fill and outline
  Color outlineColor{0.1f, 0.1f, 0.1f, 1};
  float outlineWidth = 0.15f; // world units
  bool closed = true;         // the outline joins the last point to the first

  int pointCount() const { return int(points_.size()); }
  // Out of range: logged; reads give zero.
  Vec2 getPosition(int i) const;
  void setPosition(int i, Vec2 localPoint);
  void insertPoint(int i, Vec2 localPoint);
  void removePoint(int i);
  void setPoints(std::span<const Vec2> localPoints);
  const std::vector<Vec2>& points() const { return points_; }
  Vec2 worldPoint(int i) const;
  // Whether points changed since the last rebuild.
  bool dirty() const { return dirty_; }

  // Rebuilds the edge collider of this object from the points (adding one if missing).
  // False (logged) with fewer than two usable points.
  bool rebuildCollider();

  void draw(Renderer& r) override;

private:
  std::vector<Vec2> points_;
  std::vector<Vec2> world_;
  std::vector<int> tris_;
  bool dirty_ = true;
  bool trisDirty_ = true;
};

} // namespace hb
