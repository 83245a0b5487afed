#pragma once
// A grid of tiles on its object: one tile per cell, a tint for the whole map.
#include <map>
#include <utility>

#include "engine/render/renderer.h"
#include "engine/render/sprite_view.h"

namespace hb {

struct CellPos {
  int x = 0, y = 0;
  auto operator<=>(const CellPos&) const = default;
};

struct Tile {
  Color color = Color::white();
  SpritePtr sprite; // null: a filled square of the tile colour
};

class Tilemap : public RendererComponent {
public:
  Vec2 cellSize{1, 1};
  Color color = Color::white(); // tint of the map, may exceed 1 (clamped when drawn)

  // Null clears the cell.
  void setTile(CellPos cell, const Tile* tile);
  void setTile(CellPos cell, const Tile& tile) { setTile(cell, &tile); }
  const Tile* getTile(CellPos cell) const;
  bool hasTile(CellPos cell) const { return getTile(cell) != nullptr; }
  void clearAllTiles() { tiles_.clear(); }
  size_t tileCount() const { return tiles_.size(); }
  // Centre of a cell in world space and the cell under a world point.
  Vec2 cellCentreWorld(CellPos cell) const;
  CellPos worldToCell(Vec2 world) const;

  void draw(Renderer& r) override;

private:
  std::map<CellPos, Tile> tiles_;
};

} // namespace hb
