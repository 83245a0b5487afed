/*
 * Holds a checked triangle mesh and sends it to the renderer in screen space. setMesh() takes both
 * lists or, on a bad index, empties the mesh, so draw() can rely on the indices. draw() works out
 * every screen vertex again from the object's current transform and tint, reusing screen_ to save
 * allocations.
 */
#include "engine/render/mesh_view.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace hb {

bool MeshView::setMesh(std::vector<MeshVertex> vertices, std::vector<int> indices) {
  // Six indices make two triangles; seven are refused.
  bool ok = indices.size() % 3 == 0;
  for (int i : indices) ok = ok && i >= 0 && size_t(i) < vertices.size();
  if (!ok) {
    log::error("MeshView on ", object().name(),
               ": indices must be triangles of existing vertices; mesh refused");
    clear();
    return false;
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  return true;
}

void MeshView::clear() {
  vertices_.clear();
  indices_.clear();
}

void MeshView::draw(Renderer& r) {
  if (vertices_.empty() || indices_.empty()) return;
  screen_.resize(vertices_.size());
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const MeshVertex& v = vertices_[i];
    Color c{v.color.r * color.r, v.color.g * color.g, v.color.b * color.b, v.color.a * color.a};
    screen_[i] = {r.worldToScreen(object().transformPoint(v.pos)), c, v.uv};
  }
  r.drawGeometry(screen_, indices_, texture.get());
}

} // namespace hb
