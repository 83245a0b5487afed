#pragma once
// The authored life values of one character kind (health, resistances, side flags, colour and
// death clips), read from content/records/life.json and checked there: an unknown or missing
// field, a wrong type or an impossible value is refused with the file and key named.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "game/core/records/shared_records.h"

class UnitLife;

struct LifeValues {
  float MaxHp = 100;
  float DamageRes = 1;
  float stunRes = 1;
  bool IninityHP = false;
  bool boss = false;
  hb::Color col = hb::Color::white();
  std::shared_ptr<const ListSounds> deathSound;

  // Writes these values into a life component (before it wakes).
  void applyTo(UnitLife& life) const;

  // One record: {"MaxHp": n, "DamageRes": n, "stunRes": n, "IninityHP": b, "boss": b,
  // "col": [r, g, b(, a)], "deathSound": {"AllSounds": [...]}}. `where` names the record
  // ("life.json: enemy"). Null, with the first fault logged, when anything is wrong.
  static std::optional<LifeValues> fromJson(const nlohmann::json& j, std::string_view where,
                                            const ListSounds::ClipLookup& clips);
};

// A file of records by kind name. Null, with the first fault logged, when any record is wrong.
std::optional<std::map<std::string, LifeValues, std::less<>>>
lifeValuesFromJson(const nlohmann::json& j, std::string_view file,
                   const ListSounds::ClipLookup& clips);
