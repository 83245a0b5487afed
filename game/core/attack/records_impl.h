/*
 * Turns an object of named records into a map by running the caller's parser on each entry, and
 * loads such an object from disk. It is all or nothing: a single refused record drops the whole
 * file.
 */
#pragma once
// Template bodies of records.h (kept apart so the header stays readable).
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace records_detail {
std::string fileName(const std::string& path);
}

template <class T>
std::optional<std::map<std::string, T, std::less<>>>
recordsFromJson(const nlohmann::json& j, std::string_view file, const RecordParser<T>& parse) {
  if (!j.is_object()) {
    hb::log::error(file, ": must be an object of records by name");
    return std::nullopt;
  }
  std::map<std::string, T, std::less<>> out;
  for (auto it = j.begin(); it != j.end(); ++it) {
    // For "punch.json" and the key "PunchPl" this gives "punch.json: PunchPl", the prefix of the
    // parser's messages.
    std::string where = hb::log::concat(file, ": ", it.key());
    std::optional<T> rec = parse(it.value(), where);
    if (!rec) return std::nullopt;
    out.emplace(it.key(), std::move(*rec));
  }
  return out;
}

template <class T>
std::optional<std::map<std::string, T, std::less<>>> loadRecordFile(const std::string& path,
                                                                    const RecordParser<T>& parse) {
  std::optional<nlohmann::json> j = readJsonFile(path);
  // Already logged by readJsonFile, so nothing is added here.
  if (!j) return std::nullopt;
  return recordsFromJson<T>(*j, records_detail::fileName(path), parse);
}
