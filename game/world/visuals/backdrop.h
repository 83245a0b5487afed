#pragma once
// Backdrop pieces of a floor: the sky's end caps taking the sky gradient's colours
// (colorGradientAdapt), a tilemap strewn with floor and window tiles (randomTileBackground) and
// a quad mesh rebuilt each frame from a triangle list (meshTest).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/tilemap.h"

namespace hb {
class LineStrip;
class SpriteView;
} // namespace hb

// 0.4 s after it starts (once the floor has coloured the sky), the first `limit` sprite takes
// the sky line's end colour and the second its start colour. Left unset, the sky line is the
// floor's, found by name then.
class colorGradientAdapt : public hb::Component {
public:
  hb::Ref<hb::LineStrip> lr;
  std::vector<hb::Ref<hb::SpriteView>> limit;

  static constexpr float kDelay = 0.4f;

  void awake() override;
  void start() override;
  void LimitSet();
};

// When it starts, places NumTile tiles (counting NumTile down to 0) in random cells x 0..40,
// y -8..11 of TileMapA: a window tile on a draw 0..4 of 0..10, else a floor tile. A cell drawn
// twice keeps the last tile.
class randomTileBackground : public hb::Component {
public:
  struct Cell3 {
    int x = 0, y = 0, z = 0;
  };
  hb::Tile tileSol, tileVitre;
  hb::Ref<hb::Tilemap> TileMapA;
  Cell3 size; // the cell being filled
  int NumTile = 0;

  void start() override;
};

// A quad (-width..width by -height..height) on the object's mesh renderer: two triangles when
// it starts, then each frame a new mesh with the same corners and the triangle list `mdw`. A
// list that is not whole triangles of corners 0..3 is refused (logged once) and the last mesh
// stays.
class meshTest : public hb::Component {
public:
  std::vector<int> mdw;
  float width = 1, height = 1;

  void start() override;
  void update() override;

  // Whether `indices` are whole triangles of the quad's four corners.
  static bool validIndices(const std::vector<int>& indices);
};
