/*
 * Checks life records strictly before building values from them, and copies finished values into a
 * life component. lifeValuesFromJson() hands each entry to LifeValues::fromJson(), which checks
 * the field names first and then reads the fields through typed helpers. A helper logs the fault
 * and returns false, the caller turns that into nullopt, and one bad record rejects the whole
 * file, so no partly read result gets out.
 */
#include "game/core/life/life_values.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/core/life/unit_life.h"

namespace {

using nlohmann::json;

// Lists both the allowed and the required keys, so a new field has to be added here as well as
// read in fromJson() and copied in applyTo().
constexpr const char* kFields[] = {"MaxHp", "DamageRes", "stunRes",   "IninityHP",
                                   "boss",  "col",       "deathSound"};

// Returns false so that a helper can log and give up in one statement.
bool fail(std::string_view where, std::string_view key, std::string_view what) {
  hb::log::error(where, ".", key, ": ", what);
  return false;
}

// A finite number above 0.
bool positive(const json& j, std::string_view where, const char* key, float& out) {
  // The key must be present, since at() throws on a missing one; fromJson() checks that before it
  // calls the helpers.
  const json& v = j.at(key);
  if (!v.is_number()) return fail(where, key, "must be a number");
  double d = v.get<double>();
  if (!std::isfinite(d) || !(d > 0))
    return fail(where, key, hb::log::concat("must be above 0 (got ", d, ")"));
  out = float(d);
  return true;
}

bool flag(const json& j, std::string_view where, const char* key, bool& out) {
  const json& v = j.at(key);
  if (!v.is_boolean()) return fail(where, key, "must be true or false");
  out = v.get<bool>();
  return true;
}

bool colour(const json& j, std::string_view where, const char* key, hb::Color& out) {
  const json& v = j.at(key);
  if (!v.is_array() || v.size() < 3 || v.size() > 4)
    return fail(where, key, "must be a list of 3 or 4 numbers from 0 to 1");
  // Alpha keeps its 1 when only three numbers are given: [1, 0.5, 0] becomes the opaque (1, 0.5,
  // 0, 1).
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number() || !(v[i].get<double>() >= 0 && v[i].get<double>() <= 1))
      return fail(where, key, hb::log::concat("entry ", i, " must be a number from 0 to 1"));
    c[i] = v[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

} // namespace

void LifeValues::applyTo(UnitLife& life) const {
  life.MaxHp = MaxHp;
  life.DamageRes = DamageRes;
  life.stunRes = stunRes;
  life.IninityHP = IninityHP;
  life.boss = boss;
  life.col = col;
  life.deathSound = deathSound;
}

std::optional<LifeValues> LifeValues::fromJson(const json& j, std::string_view where,
                                               const ListSounds::ClipLookup& clips) {
  if (!j.is_object()) {
    hb::log::error(where, ": a life record must be an object");
    return std::nullopt;
  }
  // Unknown keys are looked for before missing ones, so a misspelt "MaxHP" is reported by the name
  // in the file and not as a missing "MaxHp".
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(std::begin(kFields), std::end(kFields), it.key()) == std::end(kFields)) {
      fail(where, it.key(), "unknown field");
      return std::nullopt;
    }
  for (const char* f : kFields)
    if (!j.contains(f)) {
      fail(where, f, "missing field");
      return std::nullopt;
    }
  LifeValues v;
  // The chain stops at the first helper that fails, which keeps the log to one fault.
  if (!positive(j, where, "MaxHp", v.MaxHp) || !positive(j, where, "DamageRes", v.DamageRes) ||
      !positive(j, where, "stunRes", v.stunRes) || !flag(j, where, "IninityHP", v.IninityHP) ||
      !flag(j, where, "boss", v.boss) || !colour(j, where, "col", v.col))
    return std::nullopt;
  auto sounds = ListSounds::fromJson(j.at("deathSound"), std::string(where) + ".deathSound", clips);
  if (!sounds) return std::nullopt;
  // Copies of the record share this one clip list, and the pointer to const keeps them from
  // changing it through it.
  v.deathSound = std::make_shared<const ListSounds>(std::move(*sounds));
  return v;
}

std::optional<std::map<std::string, LifeValues, std::less<>>>
lifeValuesFromJson(const json& j, std::string_view file, const ListSounds::ClipLookup& clips) {
  // An empty object is refused too, so a returned map has at least one kind.
  if (!j.is_object() || j.empty()) {
    hb::log::error(file, ": must be an object of life records by character kind");
    return std::nullopt;
  }
  std::map<std::string, LifeValues, std::less<>> out;
  for (auto it = j.begin(); it != j.end(); ++it) {
    // With the file "life.json" and the kind "enemy", a bad health value is logged as "life.json:
    // enemy.MaxHp: must be a number".
    auto v = LifeValues::fromJson(it.value(), hb::log::concat(file, ": ", it.key()), clips);
    if (!v) return std::nullopt;
    out.emplace(it.key(), std::move(*v));
  }
  return out;
}
