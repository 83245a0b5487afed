#pragma once
// PNG files through SDL_image: screenshots written compressed, images read in any of its formats.
#include <string>

#include "engine/render/texture.h"

namespace hb {

// False (and logged) on failure.
bool writePng(const std::string& path, const Image& image);
// An image file (PNG, BMP...) as 8-bit RGBA. Empty image (and logged) on failure.
Image readImage(const std::string& path);
inline Image readPng(const std::string& path) { return readImage(path); }

} // namespace hb
