#pragma once
// A triangle mesh in the object's local space (vertices, colours, indices), drawn with
// SDL_RenderGeometry; replaceable every frame.
#include <span>
#include <vector>

#include "engine/render/renderer.h"

namespace hb {

struct MeshVertex {
  Vec2 pos; // local
  Color color = Color::white();
  Vec2 uv;
};

class MeshView : public RendererComponent {
public:
  Color color = Color::white(); // tint over the vertex colours
  TexturePtr texture;           // optional

  // Indices out of range or not a multiple of three: logged, the mesh is refused (kept empty).
  bool setMesh(std::vector<MeshVertex> vertices, std::vector<int> indices);
  void clear();
  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

  void draw(Renderer& r) override;

private:
  std::vector<MeshVertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vertex> screen_;
};

} // namespace hb
