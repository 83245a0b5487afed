/*
 * Stores the points of a line and draws them as separate tapered segments with round joints.
 * draw() takes each point to world space through worldPoint() and then to the screen through the
 * renderer. Colour and width blend by segment number, not by length along the line.
 */
#include "engine/render/line_strip.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace hb {

void LineStrip::setPositionCount(int n) {
  if (n < 0) n = 0;
  Vec3 fill = points_.empty() ? Vec3{} : points_.back();
  points_.resize(size_t(n), fill);
}

void LineStrip::setPosition(int i, Vec3 p) {
  if (i < 0 || i >= positionCount()) {
    log::warnOnce("line.index", "LineStrip: point ", i, " out of range (", positionCount(),
                  " points) on ", object().name());
    return;
  }
  points_[size_t(i)] = p;
}

Vec3 LineStrip::getPosition(int i) const {
  if (i < 0 || i >= positionCount()) {
    log::warnOnce("line.index", "LineStrip: point ", i, " out of range (", positionCount(),
                  " points) on ", object().name());
    return {};
  }
  return points_[size_t(i)];
}

void LineStrip::setPositions(std::span<const Vec3> points) {
  points_.assign(points.begin(), points.end());
}

Vec2 LineStrip::worldPoint(int i) const {
  Vec3 p = getPosition(i);
  return useWorldSpace ? p.xy() : object().transformPoint(p.xy());
}

void LineStrip::draw(Renderer& r) {
  const int n = positionCount();
  if (n < 2) return;
  // Three points make two segments, or three when looped, where j wraps round to point 0.
  const int segs = loop ? n : n - 1;
  const float ppu = r.pixelsPerUnit();
  for (int i = 0; i < segs; ++i) {
    int j = (i + 1) % n;
    // With 4 segments the second runs from t = 0.25 to 0.5; each one starts at the t where the
    // last ended, so colour and width do not jump.
    float t0 = float(i) / float(segs), t1 = float(i + 1) / float(segs);
    auto mix = [&](float t) {
      return Color{lerp(startColor.r, endColor.r, t), lerp(startColor.g, endColor.g, t),
                   lerp(startColor.b, endColor.b, t), lerp(startColor.a, endColor.a, t)};
    };
    Vec2 a = r.worldToScreen(worldPoint(i)), b = r.worldToScreen(worldPoint(j));
    // Widths are in world units; ppu turns them into pixels.
    float w0 = lerp(startWidth, endWidth, t0) * ppu, w1 = lerp(startWidth, endWidth, t1) * ppu;
    r.drawLine(a, b, mix(t0), mix(t1), w0, w1);
    // Round the joint so a bent line has no gap.
    if (i + 1 < segs || loop) r.fillCircle(b, w1 * 0.5f, mix(t1));
  }
}

} // namespace hb
