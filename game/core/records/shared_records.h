#pragma once
// Shared data records: a group of interchangeable sound clips, a list of object templates and a
// section's palette.
// Their authored values live in content/records/*.json; fromJson checks a record and names the
// file and key of the first fault.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace hb {
class Engine;
class Random;
class SceneObject;
} // namespace hb

// A group of sound clips of which one, drawn at random, is played.
struct ListSounds {
  std::vector<hb::ClipPtr> AllSounds;

  // One entry drawn as an integer 0..length-1; null for an empty group.
  hb::ClipPtr pick(hb::Random& random) const;

  // Finds a clip by its name; null when there is none.
  using ClipLookup = std::function<hb::ClipPtr(std::string_view)>;
  // {"AllSounds": ["clip name", ...]}. Null (and the fault logged) on an unknown or missing
  // field, a wrong type or a clip the lookup does not know.
  static std::optional<ListSounds> fromJson(const nlohmann::json& j, std::string_view where,
                                            const ClipLookup& clips);
};

// A list of object templates, by template name.
struct poweUpCont {
  std::vector<std::string> PowerUp;

  int size() const { return int(PowerUp.size()); }
  // The template name of entry i; null (logged) when i is outside the list.
  const std::string* at(int i) const;
  // Places a copy of entry i; null (logged) when i is outside the list or the template is
  // unknown.
  hb::SceneObject* instantiate(hb::Engine& engine, int i, hb::Vec2 pos, float rot = 0,
                               hb::SceneObject* parent = nullptr) const;

  // {"PowerUp": ["template name", ...]}. Null (and the fault logged) on an unknown or missing
  // field, a wrong type or an empty name.
  static std::optional<poweUpCont> fromJson(const nlohmann::json& j, std::string_view where);
};

// The palette of one section: colour 0 is the ground colour, colour 1 the sky colour.
struct ColorEnv {
  std::vector<hb::Color> colors;

  // Colour i, or white (logged) when the palette has no such entry.
  hb::Color at(int i) const;

  // {"colors": [[r, g, b, a], ...]} with components in 0..1 and at least two colours. Null
  // (and the fault logged) otherwise.
  static std::optional<ColorEnv> fromJson(const nlohmann::json& j, std::string_view where);
  // A file holding a list of palettes, entry s - 1 for section s. Empty (logged) on any fault.
  static std::vector<ColorEnv> loadList(const std::string& path);
};
