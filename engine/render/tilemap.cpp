/*
 * Keeps tiles in an ordered map by cell and turns them into screen quads when drawn. Cells are
 * laid out in the object's local space, so the object's transform carries the whole grid.
 */
#include "engine/render/tilemap.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace hb {

void Tilemap::setTile(CellPos cell, const Tile* tile) {
  if (tile)
    tiles_[cell] = *tile;
  else
    tiles_.erase(cell);
}

const Tile* Tilemap::getTile(CellPos cell) const {
  auto it = tiles_.find(cell);
  return it == tiles_.end() ? nullptr : &it->second;
}

Vec2 Tilemap::cellCentreWorld(CellPos c) const {
  return object().transformPoint(
      {(float(c.x) + 0.5f) * cellSize.x, (float(c.y) + 0.5f) * cellSize.y});
}

CellPos Tilemap::worldToCell(Vec2 world) const {
  Vec2 l = object().inverseTransformPoint(world);
  // Floor, not a plain cast, which rounds toward zero: at cell width 1, x = -0.2 lies in cell -1,
  // and a cast would give 0.
  return {int(std::floor(l.x / cellSize.x)), int(std::floor(l.y / cellSize.y))};
}

void Tilemap::draw(Renderer& r) {
  const SceneObject& o = object();
  // Untextured tiles go out as one batch; textured ones one by one.
  std::vector<Vertex> batch;
  std::vector<int> idx;
  static const int quad[6] = {0, 1, 2, 0, 2, 3};
  for (auto& [cell, tile] : tiles_) {
    Color c{tile.color.r * color.r, tile.color.g * color.g, tile.color.b * color.b,
            tile.color.a * color.a};
    if (c.a <= 0) continue;
    float x0 = float(cell.x) * cellSize.x, y0 = float(cell.y) * cellSize.y;
    Vec2 pts[4] = {r.worldToScreen(o.transformPoint({x0, y0})),
                   r.worldToScreen(o.transformPoint({x0 + cellSize.x, y0})),
                   r.worldToScreen(o.transformPoint({x0 + cellSize.x, y0 + cellSize.y})),
                   r.worldToScreen(o.transformPoint({x0, y0 + cellSize.y}))};
    if (!r.visible(pts, 1)) continue;
    // v grows downwards, as image rows do, so the corners at y0 get v = 1.
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    if (tile.sprite && tile.sprite->texture) {
      Vertex v[4];
      for (int i = 0; i < 4; ++i) v[i] = {pts[i], c, uv[i]};
      r.drawGeometry(v, quad, tile.sprite->texture.get());
    } else {
      // Indices count from the start of the batch: its second tile has base 4 and adds 4, 5, 6, 4,
      // 6, 7.
      int base = int(batch.size());
      for (int i = 0; i < 4; ++i) batch.push_back({pts[i], c, uv[i]});
      for (int k : quad) idx.push_back(base + k);
    }
  }
  // The batch goes out last, so untextured tiles are drawn after the textured ones, whatever their
  // cell order.
  if (!batch.empty()) r.drawGeometry(batch, idx, nullptr);
}

} // namespace hb
