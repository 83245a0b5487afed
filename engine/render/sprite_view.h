#pragma once
// Sprites: a shape (box, circle, capsule, polygon) or a texture, tinted by an RGBA colour,
// centred on the object and following its position, rotation and scale.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace hb {

enum class SpriteShape { Box, Circle, Capsule, Polygon, Texture };

// Immutable sprite data shared by renderers; compare SpritePtr for identity (sprite swaps).
struct Sprite {
  std::string name;
  SpriteShape shape = SpriteShape::Box;
  Vec2 size{1, 1};           // world units at scale 1 (circle: diameter in x)
  std::vector<Vec2> polygon; // Polygon: local points, world units
  TexturePtr texture;        // Texture: the image, stretched over size
  Vec2 pivot{0.5f, 0.5f};    // point of the size box placed at the object's position

  static std::shared_ptr<const Sprite> box(Vec2 size, std::string name = "box");
  static std::shared_ptr<const Sprite> circle(float diameter, std::string name = "circle");
  // A capsule along its longer side.
  static std::shared_ptr<const Sprite> capsule(Vec2 size, std::string name = "capsule");
  static std::shared_ptr<const Sprite> polygonShape(std::vector<Vec2> points,
                                                    std::string name = "polygon");
  // size in world units: texture pixels / pixelsPerUnit.
  static std::shared_ptr<const Sprite> fromTexture(TexturePtr t, float pixelsPerUnit = 100,
                                                   std::string name = "texture");
};
using SpritePtr = std::shared_ptr<const Sprite>;

class SpriteView : public RendererComponent {
public:
  SpritePtr sprite = Sprite::box({1, 1});
  Color color = Color::white();
  bool flipX = false, flipY = false;
  // Outline drawn around shapes (not textures); width in world units, 0 for none.
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;
  Vec2 offset{}; // local offset of the sprite's pivot from the object

  // The sprite's outline in world space (shapes; the box for textures).
  std::vector<Vec2> worldOutline() const;
  void draw(Renderer& r) override;
};

} // namespace hb
