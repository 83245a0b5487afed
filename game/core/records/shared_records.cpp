/*
 * Builds clip groups, template lists and palettes from JSON and serves entries from them by index
 * or at random. The first two share stringList, which checks the record's shape, so their fromJson
 * only has to convert names known to be non-empty strings. ColorEnv checks its own shape, and
 * loadList applies that check to a whole file. A record is accepted complete or not at all, with
 * the fault logged.
 */
#include "game/core/records/shared_records.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/attack/records.h"

namespace {

// Checks that j is an object holding exactly `field`, a list of non-empty strings.
const nlohmann::json* stringList(const nlohmann::json& j, std::string_view where,
                                 const char* field) {
  if (!j.is_object()) {
    hb::log::error(where, ": a record must be an object");
    return nullptr;
  }
  // Unknown keys are looked for before the missing field, so a misspelt name is reported as it was
  // written.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != field) {
      hb::log::error(where, ".", it.key(), ": unknown field");
      return nullptr;
    }
  auto f = j.find(field);
  if (f == j.end()) {
    hb::log::error(where, ".", field, ": missing field");
    return nullptr;
  }
  if (!f->is_array()) {
    hb::log::error(where, ".", field, ": must be a list of names");
    return nullptr;
  }
  for (size_t i = 0; i < f->size(); ++i) {
    const auto& e = (*f)[i];
    // The type is tested first because get_ref throws when the value is not a string.
    if (!e.is_string() || e.get_ref<const std::string&>().empty()) {
      hb::log::error(where, ".", field, "[", i, "]: must be a non-empty name");
      return nullptr;
    }
  }
  // Points into j, so it is valid only while the caller keeps j alive and unchanged.
  return &*f;
}

} // namespace

hb::ClipPtr ListSounds::pick(hb::Random& random) const {
  // Without this an empty group would ask for a draw from 0 to -1. A group of three draws 0, 1 or
  // 2.
  if (AllSounds.empty()) return nullptr;
  return AllSounds[size_t(random.range(0, int(AllSounds.size()) - 1))];
}

std::optional<ListSounds> ListSounds::fromJson(const nlohmann::json& j, std::string_view where,
                                               const ClipLookup& clips) {
  const nlohmann::json* list = stringList(j, where, "AllSounds");
  if (!list) return std::nullopt;
  ListSounds out;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& name = (*list)[i].get_ref<const std::string&>();
    // Calling an empty std::function throws, so a missing lookup is treated as knowing no clips.
    hb::ClipPtr c = clips ? clips(name) : nullptr;
    if (!c) {
      hb::log::error(where, ".AllSounds[", i, "]: unknown clip '", name, "'");
      return std::nullopt;
    }
    out.AllSounds.push_back(std::move(c));
  }
  return out;
}

const std::string* poweUpCont::at(int i) const {
  // The negative test must come before the cast to size_t, which would turn -1 into a huge index.
  if (i < 0 || i >= size()) {
    hb::log::error("template list: entry ", i, " is outside the list of ", size());
    return nullptr;
  }
  return &PowerUp[size_t(i)];
}

hb::SceneObject* poweUpCont::instantiate(hb::Engine& engine, int i, hb::Vec2 pos, float rot,
                                         hb::SceneObject* parent) const {
  const std::string* name = at(i);
  return name ? engine.instantiate(*name, pos, rot, parent) : nullptr;
}

std::optional<poweUpCont> poweUpCont::fromJson(const nlohmann::json& j, std::string_view where) {
  const nlohmann::json* list = stringList(j, where, "PowerUp");
  if (!list) return std::nullopt;
  poweUpCont out;
  for (const auto& e : *list) out.PowerUp.push_back(e.get<std::string>());
  return out;
}

hb::Color ColorEnv::at(int i) const {
  if (i < 0 || i >= int(colors.size())) {
    hb::log::warnOnce("palette: colour ", i, " is outside a palette of ", colors.size());
    return hb::Color::white();
  }
  return colors[size_t(i)];
}

std::optional<ColorEnv> ColorEnv::fromJson(const nlohmann::json& j, std::string_view where) {
  // Exactly one key, and that key being colors, rules out unknown fields. The contains test must
  // precede j["colors"], since indexing a const object by an absent key is undefined.
  if (!j.is_object() || j.size() != 1 || !j.contains("colors") || !j["colors"].is_array()) {
    hb::log::error(where, ": a palette must be {\"colors\": [[r, g, b, a], ...]}");
    return std::nullopt;
  }
  const auto& list = j["colors"];
  if (list.size() < 2) {
    hb::log::error(where, ".colors: needs at least the ground and the sky colour");
    return std::nullopt;
  }
  ColorEnv out;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& c = list[i];
    bool ok = c.is_array() && c.size() == 4;
    // Having ok in the loop condition keeps c[k] from being read on anything but a four-entry
    // list, and stops at the first bad component.
    for (size_t k = 0; ok && k < 4; ++k)
      ok = c[k].is_number() && c[k].get<double>() >= 0 && c[k].get<double>() <= 1;
    if (!ok) {
      hb::log::error(where, ".colors[", i, "]: must be [r, g, b, a] with values in 0..1");
      return std::nullopt;
    }
    out.colors.push_back(
        {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()});
  }
  return out;
}

std::vector<ColorEnv> ColorEnv::loadList(const std::string& path) {
  std::optional<nlohmann::json> j = readJsonFile(path);
  if (!j) return {};
  if (!j->is_array()) {
    hb::log::error(path, ": must be a list of palettes");
    return {};
  }
  std::vector<ColorEnv> out;
  for (size_t i = 0; i < j->size(); ++i) {
    auto c = fromJson((*j)[i], path + "[" + std::to_string(i) + "]");
    // One bad palette empties the result: leaving it out alone would shift the later entries away
    // from their section numbers.
    if (!c) return {};
    out.push_back(std::move(*c));
  }
  return out;
}
