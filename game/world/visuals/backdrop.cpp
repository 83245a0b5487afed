/*
 * Sets up three independent backdrop components. The gradient and tile pieces do their work once,
 * the first after a delay and the second in start(), while the mesh piece submits its quad again
 * on each update. Absent targets are handled by leaving the backdrop as it is.
 */
#include "game/world/visuals/backdrop.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/line_strip.h"
#include "engine/render/mesh_view.h"
#include "engine/render/sprite_view.h"
#include "game/world/levelgen/map_generator.h"

// invoke() in start() finds LimitSet by this name, so the binding has to exist before then.
void colorGradientAdapt::awake() { bindMethod("LimitSet", &colorGradientAdapt::LimitSet); }

void colorGradientAdapt::start() { invoke("LimitSet", kDelay); }

void colorGradientAdapt::LimitSet() {
  if (!lr)
    if (hb::SceneObject* sky = engine().findByName(SkyObjectName, true))
      lr = sky->getComponent<hb::LineStrip>();
  const hb::LineStrip* line = lr.get();
  if (!line) {
    hb::log::warn("colorGradientAdapt on '", object().name(), "': no sky line named '",
                  SkyObjectName, "' to follow");
    return;
  }
  // A short list or an unset entry is skipped, so either end cap may be left out.
  if (limit.size() > 0 && limit[0]) limit[0]->color = line->endColor;
  if (limit.size() > 1 && limit[1]) limit[1]->color = line->startColor;
}

void randomTileBackground::start() {
  hb::Tilemap* map = TileMapA.get();
  if (!map) {
    if (NumTile > 0)
      hb::log::warn("randomTileBackground on '", object().name(), "': no tilemap to fill");
    return;
  }
  hb::Random& random = engine().random();
  while (NumTile > 0) {
    // Counts down as it places, so NumTile ends at 0; a count of 0 or less places nothing.
    --NumTile;
    size.x = random.range(0, 40);
    size.y = random.range(-8, 11);
    size.z = 0;
    // Five of the eleven equally ranged draws, 0 to 4, give a window.
    const bool window = random.range(0, 10) < 5;
    map->setTile(hb::CellPos{size.x, size.y}, window ? tileVitre : tileSol);
  }
}

namespace {

std::vector<hb::MeshVertex> quad(float w, float h) {
  std::vector<hb::MeshVertex> v(4);
  // Corners run from bottom left through top left and top right to bottom right. The sizes are
  // half extents: w = 1 makes a quad 2 wide.
  v[0].pos = {-w, -h};
  v[1].pos = {-w, h};
  v[2].pos = {w, h};
  v[3].pos = {w, -h};
  return v;
}

} // namespace

bool meshTest::validIndices(const std::vector<int>& indices) {
  // Four indices fail here, six pass; an empty list is valid and gives a mesh with no triangles.
  if (indices.size() % 3 != 0) return false;
  for (int i : indices)
    if (i < 0 || i > 3) return false;
  return true;
}

void meshTest::start() {
  auto* mesh = getComponent<hb::MeshView>();
  if (!mesh) {
    hb::log::warn("meshTest on '", object().name(), "': no mesh renderer");
    return;
  }
  // The two triangles share the diagonal from corner 0 to corner 2.
  mesh->setMesh(quad(width, height), {0, 1, 2, 0, 2, 3});
}

void meshTest::update() {
  auto* mesh = getComponent<hb::MeshView>();
  if (!mesh) return;
  if (!validIndices(mdw)) {
    hb::log::warnOnce("meshTest-mdw", "meshTest on '", object().name(),
                      "': the triangle list is not whole triangles of corners 0 to 3; the mesh "
                      "is left as it was");
    return;
  }
  mesh->setMesh(quad(width, height), mdw);
}
