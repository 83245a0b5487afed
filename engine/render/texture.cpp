/*
 * Fills, reads and writes 8-bit RGBA pixel buffers and wraps finished ones in numbered textures.
 */
#include "engine/render/texture.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/render/png.h"

namespace hb {

// Negative sizes become 0. The buffer is sized from the members, which are declared before rgba
// and so already hold the corrected values.
Image::Image(int w, int h, Color fill)
    : width(w < 0 ? 0 : w), height(h < 0 ? 0 : h), rgba(size_t(width) * size_t(height) * 4) {
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = toByte(fill.r), rgba[i + 1] = toByte(fill.g);
    rgba[i + 2] = toByte(fill.b), rgba[i + 3] = toByte(fill.a);
  }
}

Color Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Four bytes a pixel, row by row: in an image 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 =
  // 36.
  const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
  p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
}

namespace {
// Atomic, so textures made on several threads still get different ids.
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(Image image) : image_(std::move(image)), id_(nextTextureId++) {}

std::shared_ptr<Texture> Texture::solid(int w, int h, Color c) {
  return std::make_shared<Texture>(Image(w, h, c));
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
  Image img = readImage(path);
  if (img.empty()) return nullptr;
  return std::make_shared<Texture>(std::move(img));
}

} // namespace hb
