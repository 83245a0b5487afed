#pragma once
// CPU-side images and textures. A Texture is immutable pixels shared by sprites, tiles and the
// canvas; the renderer uploads it to the current draw target on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace hb {

// 8-bit RGBA pixels, rows top to bottom.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba; // width * height * 4

  Image() = default;
  Image(int w, int h, Color fill = {0, 0, 0, 0});
  bool empty() const { return width <= 0 || height <= 0; }
  // Pixel at (x, y), y counted from the top row. Out of range reads transparent black.
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color c);
};

class Texture {
public:
  explicit Texture(Image image);
  // Reads an image file (PNG, BMP...). Null and logged on failure.
  static std::shared_ptr<Texture> load(const std::string& path);
  static std::shared_ptr<Texture> solid(int w, int h, Color c);

  const Image& image() const { return image_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  // Unique per texture for the life of the process (cache key of the draw targets).
  uint64_t id() const { return id_; }

private:
  Image image_;
  uint64_t id_;
};

using TexturePtr = std::shared_ptr<const Texture>;

// Colour channel in [0, 1] (values above 1 are clamped, as tints may exceed it) to a byte.
inline uint8_t toByte(float v) { return uint8_t(clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

} // namespace hb
