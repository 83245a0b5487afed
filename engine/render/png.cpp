/*
 * Moves RGBA pixels between Image and image files by way of SDL surfaces. The surfaces sit in
 * owning pointers, so early returns free them too. Failures are logged and come back as false or
 * as an empty image.
 */
#include "engine/render/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/core/log.h"

namespace hb {

namespace {
struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;
} // namespace

bool writePng(const std::string& path, const Image& image) {
  if (image.empty()) {
    log::error("png: nothing to write to ", path);
    return false;
  }
  // The surface borrows the pixels; IMG_SavePNG only reads them.
  Surface s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                               image.height, 32, image.width * 4,
                                               SDL_PIXELFORMAT_RGBA32));
  if (!s || IMG_SavePNG(s.get(), path.c_str()) != 0) {
    log::error("png: cannot write ", path, ": ", SDL_GetError());
    return false;
  }
  return true;
}

Image readImage(const std::string& path) {
  Surface loaded(IMG_Load(path.c_str()));
  if (!loaded) {
    log::error("png: cannot read ", path, ": ", IMG_GetError());
    return {};
  }
  // Files come in many pixel layouts; from here on each pixel is R, G, B, A in memory, whatever
  // the machine's byte order.
  Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    log::error("png: cannot convert ", path, ": ", SDL_GetError());
    return {};
  }
  Image img(rgba->w, rgba->h);
  SDL_LockSurface(rgba.get());
  // SDL may pad its rows, so pitch can exceed width * 4, while the rows of img are packed: one
  // copy per row.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&img.rgba[size_t(y) * size_t(rgba->w) * 4],
                static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
  SDL_UnlockSurface(rgba.get());
  return img;
}

} // namespace hb
