#pragma once
// A small reader for data records: JSON objects of named fields turned into plain structs.
// Every field is required and checked for its type and range; the first fault is logged as
// "<where>.<key>: <what>" (where names the file and record, "punch.json: PunchPl") and the
// record is refused. Unknown fields are faults too, so a misspelt key never passes silently.
//
//   RecordReader r(j, "punch.json: PunchPl");
//   r.integer("PrepTime", p.PrepTime, 0);
//   r.number("Damage", p.Damage);
//   if (!r.finish()) return std::nullopt;
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

// Finds a clip by name; null when unknown.
using ClipLookup = std::function<hb::ClipPtr(std::string_view)>;

class RecordReader {
public:
  // j should be an object; anything else is a fault at once.
  RecordReader(const nlohmann::json& j, std::string where);

  // A finite number within [min, max].
  void number(const char* key, float& out, float min = -std::numeric_limits<float>::max(),
              float max = std::numeric_limits<float>::max());
  // A whole number within [min, max] (2.0 is accepted, 2.5 is not).
  void integer(const char* key, int& out, int min = std::numeric_limits<int>::min(),
               int max = std::numeric_limits<int>::max());
  void flag(const char* key, bool& out);
  void text(const char* key, std::string& out, bool allowEmpty = false);
  // [r, g, b] or [r, g, b, a], each from 0 to 1.
  void colour(const char* key, hb::Color& out);
  // A list of clip names, each known to the lookup.
  void clips(const char* key, std::vector<hb::ClipPtr>& out, const ClipLookup& lookup);
  // A raw field for a caller's own check (null after a fault or when missing, fault logged).
  const nlohmann::json* field(const char* key);

  // Logs a fault of the caller's own rule on key (keeps only the first fault).
  void fail(std::string_view key, std::string_view what);

  bool ok() const { return ok_; }
  // Checks that no field is unknown; true when the whole record was sound.
  bool finish();
  const std::string& where() const { return where_; }

private:
  const nlohmann::json* get(const char* key);

  const nlohmann::json& j_;
  std::string where_;
  std::vector<std::string> seen_;
  bool ok_ = true;
};

// Reads a JSON file. Null (logged with the path) when it cannot be read or parsed.
std::optional<nlohmann::json> readJsonFile(const std::string& path);

// A file of records by name: {"name": {...}, ...}. `parse(json, where)` reads one record, with
// where = "<file>: <name>". Null when the file is not an object or any record is refused.
template <class T>
using RecordParser = std::function<std::optional<T>(const nlohmann::json&, std::string_view)>;
template <class T>
std::optional<std::map<std::string, T, std::less<>>>
recordsFromJson(const nlohmann::json& j, std::string_view file, const RecordParser<T>& parse);

// The record-by-name form above for a file on disk (file name used in messages).
template <class T>
std::optional<std::map<std::string, T, std::less<>>> loadRecordFile(const std::string& path,
                                                                    const RecordParser<T>& parse);

#include "game/core/attack/records_impl.h"
