/*
 * Turns JSON records into clip lists and template name lists, and serves entries from them. Both
 * fromJson functions pass their record through stringList, then build their own result. Loading is
 * all or nothing: the first bad field, entry or clip name is logged with its place and the whole
 * record is refused.
 */
#include "game/world/services/records.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {

// Checks that j is an object holding exactly `field`, a list of non-empty strings.
const nlohmann::json* stringList(const nlohmann::json& j, std::string_view where,
                                 const char* field) {
  if (!j.is_object()) {
    hb::log::error(where, ": a record must be an object");
    return nullptr;
  }
  // Runs before the look-up, so a misspelt field name is reported as unknown rather than as
  // missing.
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
    if (!e.is_string() || e.get_ref<const std::string&>().empty()) {
      hb::log::error(where, ".", field, "[", i, "]: must be a non-empty name");
      return nullptr;
    }
  }
  // Points into the caller's j, so it is usable only while j lives and is unchanged.
  return &*f;
}

} // namespace

hb::ClipPtr ListSounds::pick(hb::Random& random) const {
  // Without this an empty list would ask for the range 0 to -1. The range includes both ends:
  // three clips draw 0 to 2.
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
    // An empty look-up function makes each name count as unknown, so only an empty list loads
    // without one.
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
  // With three entries, 0 to 2 are accepted; -1 and 3 are logged and give null.
  if (i < 0 || i >= size()) {
    hb::log::error("template list: entry ", i, " is outside the list of ", size());
    return nullptr;
  }
  return &PowerUp[size_t(i)];
}

hb::SceneObject* poweUpCont::instantiate(hb::Engine& engine, int i, hb::Vec2 pos, float rot,
                                         hb::SceneObject* parent) const {
  const std::string* name = at(i);
  // at() has already logged a bad index, so null is passed on without a second message.
  return name ? engine.instantiate(*name, pos, rot, parent) : nullptr;
}

std::optional<poweUpCont> poweUpCont::fromJson(const nlohmann::json& j, std::string_view where) {
  const nlohmann::json* list = stringList(j, where, "PowerUp");
  if (!list) return std::nullopt;
  poweUpCont out;
  // Copies each name, so the result does not depend on j afterwards.
  for (const auto& e : *list) out.PowerUp.push_back(e.get<std::string>());
  return out;
}
