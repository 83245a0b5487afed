#pragma once
// The floor's own sound clips, synthesised in code on first use: the four music tracks, the
// doors and the ending.
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace content {

// "music_0" .. "music_3", "door_open", "door_close", "orb", "light_ray"; null (logged once) for
// an unknown name.
hb::ClipPtr floorClip(std::string_view name);

} // namespace content
