/*
 * Keeps an editable list of local points and derives two things from it: an edge collider, rebuilt
 * only when rebuildCollider is called, and a fill triangulation, refreshed lazily in draw. Each
 * edit marks both as stale through separate flags, so drawing never hides that the collider is out
 * of date.
 */
#include "engine/render/terrain_shape.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/geometry.h"

namespace hb {

namespace {
bool badIndex(const TerrainShape& t, int i, int n) {
  if (i >= 0 && i < n) return false;
  log::warnOnce("terrain.index", "TerrainShape on ", t.object().name(), ": point ", i,
                " out of range (", n, " points)");
  return true;
}
} // namespace

Vec2 TerrainShape::getPosition(int i) const {
  if (badIndex(*this, i, pointCount())) return {};
  return points_[size_t(i)];
}

void TerrainShape::setPosition(int i, Vec2 p) {
  if (badIndex(*this, i, pointCount())) return;
  points_[size_t(i)] = p;
  dirty_ = trisDirty_ = true;
}

void TerrainShape::insertPoint(int i, Vec2 p) {
  // An index equal to the count is accepted here and appends.
  if (i != pointCount() && badIndex(*this, i, pointCount())) return;
  points_.insert(points_.begin() + i, p);
  dirty_ = trisDirty_ = true;
}

void TerrainShape::removePoint(int i) {
  if (badIndex(*this, i, pointCount())) return;
  points_.erase(points_.begin() + i);
  dirty_ = trisDirty_ = true;
}

void TerrainShape::setPoints(std::span<const Vec2> pts) {
  points_.assign(pts.begin(), pts.end());
  dirty_ = trisDirty_ = true;
}

Vec2 TerrainShape::worldPoint(int i) const { return object().transformPoint(getPosition(i)); }

bool TerrainShape::rebuildCollider() {
  if (points_.size() < 2) {
    log::warn("TerrainShape on ", object().name(), ": fewer than two points, no collider");
    return false;
  }
  std::vector<Vec2> chain = points_;
  // Repeating the first point closes the loop: three points give a chain of four. Two points stay
  // a single open segment.
  if (closed && points_.size() > 2) chain.push_back(points_.front());
  auto* edge = getComponent<EdgeCollider>();
  if (!edge) edge = &object().addComponent<EdgeCollider>();
  edge->setPoints(chain);
  // Cleared only on success, so a shape with too few points stays dirty.
  dirty_ = false;
  return true;
}

void TerrainShape::draw(Renderer& r) {
  if (points_.size() < 2) return;
  // Triangles are indices into points_, so moving, rotating or scaling the object needs no new
  // triangulation.
  if (trisDirty_) {
    tris_.clear();
    if (closed) geom::triangulate(points_, tris_);
    trisDirty_ = false;
  }
  // Must keep the order and count of points_, because tris_ indexes the vertices built from it.
  world_.resize(points_.size());
  for (size_t i = 0; i < points_.size(); ++i)
    world_[i] = r.worldToScreen(object().transformPoint(points_[i]));
  auto tint = [&](Color c) {
    return Color{c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
  };
  if (!tris_.empty()) {
    std::vector<Vertex> v(world_.size());
    Color fc = tint(fillColor);
    for (size_t i = 0; i < world_.size(); ++i) v[i] = {world_[i], fc, {}};
    r.drawGeometry(v, tris_, nullptr);
  }
  if (outlineWidth > 0)
    r.drawPolygon(world_, tint(outlineColor), outlineWidth * r.pixelsPerUnit(), closed);
}

} // namespace hb
