#pragma once
// The life component of a fighter rig: its values, colour and death clips come from the kind's
// record in records/life.json.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "game/core/life/life_values.h"

namespace hb {
class Engine;
class SceneObject;
} // namespace hb
class PlayerDirection;
class UnitLife;

namespace content {

struct FighterParams;

// Adds the player's "hp" and the "enemies" field of the executable's report.
void registerLifeContent();

// The clips a life record may name ("death_fall", ...); null for an unknown name.
hb::ClipPtr lifeClip(std::string_view name);

// Reads and checks a life file; null, with the fault logged by file and key, when it is wrong.
std::optional<std::map<std::string, LifeValues, std::less<>>> loadLifeFile(const std::string& path);

// The values of one kind from records/life.json (read once). A damaged file or an unknown kind
// is logged and gives the built-in values.
const LifeValues& lifeValues(std::string_view kind);

// Adds the rig's UnitLife on root beside its body controller.
UnitLife& addLife(hb::SceneObject& root, PlayerDirection& body, const FighterParams& p);

// The sandbox's faction registry and one plain enemy standing to the player's left. Call it
// before the player is placed, so every fighter finds the registry when it wakes.
void placeSandboxLife(hb::Engine& engine);

} // namespace content
