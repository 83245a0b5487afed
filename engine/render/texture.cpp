#include "engine/render/texture.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/png.h"

namespace hb {

Image::Image(int w, int h, Color fill)
    : width(w < 0 ? 0 : w), height(h < 0 ? 0 : h), rgba(size_t(width) * size_t(height) * 4) {
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = toByte(fill.r), rgba[i + 1] = toByte(fill.g);
    rgba[i + 2] = toByte(fill.b), rgba[i + 3] = toByte(fill.a);
  }
}

Color Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
  p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
}

namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(Image image) : image_(std::move(image)), id_(nextTextureId++) {}

std::shared_ptr<Texture> Texture::solid(int w, int h, Color c) {
  return std::make_shared<Texture>(Image(w, h, c));
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
  if (path.size() > 4 && path.substr(path.size() - 4) == ".png") {
    Image img = readPng(path);
    if (img.empty()) return nullptr;
    return std::make_shared<Texture>(std::move(img));
  }
  SDL_Surface* s = SDL_LoadBMP(path.c_str());
  if (!s) {
    log::error("texture: cannot load ", path, ": ", SDL_GetError());
    return nullptr;
  }
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!c) {
    log::error("texture: cannot convert ", path, ": ", SDL_GetError());
    return nullptr;
  }
  Image img(c->w, c->h);
  SDL_LockSurface(c);
  for (int y = 0; y < c->h; ++y)
    std::memcpy(&img.rgba[size_t(y) * size_t(c->w) * 4],
                static_cast<const uint8_t*>(c->pixels) + y * c->pitch, size_t(c->w) * 4);
  SDL_UnlockSurface(c);
  SDL_FreeSurface(c);
  return std::make_shared<Texture>(std::move(img));
}

} // namespace hb
