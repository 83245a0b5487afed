#pragma once
// The game's sound clips, synthesised in code on first use (nothing recorded or downloaded).
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

// The clip of that name, made once and shared; null (logged once) for an unknown name.
hb::ClipPtr clip(std::string_view name);
// Every name clip() knows.
std::vector<std::string> clipNames();

} // namespace content
