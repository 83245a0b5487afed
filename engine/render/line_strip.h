#pragma once
// A polyline with a width and a colour blending from its start to its end.
#include <span>
#include <vector>

#include "engine/render/renderer.h"

namespace hb {

class LineStrip : public RendererComponent {
public:
  bool useWorldSpace = true; // else points are local to the object
  bool loop = false;         // joins the last point to the first
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::white(), endColor = Color::white();

  int positionCount() const { return int(points_.size()); }
  // Grows with copies of the last point (or the origin), or drops points from the end.
  void setPositionCount(int n);
  // Out of range: logged, ignored (reads give zero).
  void setPosition(int i, Vec3 p);
  Vec3 getPosition(int i) const;
  void setPositions(std::span<const Vec3> points);
  const std::vector<Vec3>& positions() const { return points_; }
  void setWidth(float w) { startWidth = endWidth = w; }
  // Point i in world space.
  Vec2 worldPoint(int i) const;

  void draw(Renderer& r) override;

private:
  std::vector<Vec3> points_;
};

} // namespace hb
