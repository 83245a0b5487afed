#pragma once
// Minimal PNG files: 8-bit RGBA written with uncompressed (stored) deflate blocks; the reader
// takes what the writer makes (stored blocks) and also fixed and dynamic Huffman blocks.
#include <string>

#include "engine/render/texture.h"

namespace hb {

bool writePng(const std::string& path, const Image& image);
// Empty image (and logged) on failure.
Image readPng(const std::string& path);

} // namespace hb
