#pragma once
// Polygon helpers shared by the renderer components.
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace hb::geom {

// Signed area (positive counter-clockwise).
float signedArea(std::span<const Vec2> pts);
// Triangle indices covering a simple polygon of either winding (ear clipping; a convex fan
// when the polygon is convex). Degenerate input gives fewer or no triangles, never a crash.
void triangulate(std::span<const Vec2> pts, std::vector<int>& out);
// Points of a circle, counter-clockwise.
void circlePoints(Vec2 centre, float radius, int segments, std::vector<Vec2>& out);
// A capsule filling a size box centred on the origin, counter-clockwise.
void capsulePoints(Vec2 size, int segmentsPerCap, std::vector<Vec2>& out);

} // namespace hb::geom
