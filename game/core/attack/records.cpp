/*
 * Reads JSON records field by field, keeping one running verdict. The typed readers fetch their
 * value through get, which notes the key as seen, then check it and write the output only if it
 * passes. The first fault clears ok_, after which later reads return without logging, so a caller
 * can read all fields in a row and test the result once with finish.
 */
#include "game/core/attack/records.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

using nlohmann::json;

namespace records_detail {
// Cuts after the last slash of either kind: "data/punch.json" gives "punch.json", and a bare name
// comes back unchanged.
std::string fileName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace records_detail

// The JSON is held by reference, so it must outlive the reader.
RecordReader::RecordReader(const json& j, std::string where) : j_(j), where_(std::move(where)) {
  if (!j_.is_object()) {
    hb::log::error(where_, ": a record must be an object of fields");
    ok_ = false;
  }
}

void RecordReader::fail(std::string_view key, std::string_view what) {
  if (!ok_) return;
  ok_ = false;
  hb::log::error(where_, ".", key, ": ", what);
}

const json* RecordReader::get(const char* key) {
  if (!ok_) return nullptr;
  // Noted even when the field turns out to be missing; finish compares the record's keys with this
  // list.
  seen_.emplace_back(key);
  auto it = j_.find(key);
  if (it == j_.end()) {
    fail(key, "missing field");
    return nullptr;
  }
  return &*it;
}

const json* RecordReader::field(const char* key) { return get(key); }

void RecordReader::number(const char* key, float& out, float min, float max) {
  const json* v = get(key);
  if (!v) return;
  if (!v->is_number()) return fail(key, "must be a number");
  const double d = v->get<double>();
  if (!std::isfinite(d)) return fail(key, "must be a finite number");
  // Compared as a double before narrowing: 1e39 is refused here instead of overflowing a float.
  if (d < min || d > max)
    return fail(key, hb::log::concat("must be from ", min, " to ", max, " (got ", d, ")"));
  out = float(d);
}

void RecordReader::integer(const char* key, int& out, int min, int max) {
  const json* v = get(key);
  if (!v) return;
  if (!v->is_number()) return fail(key, "must be a whole number");
  const double d = v->get<double>();
  if (!std::isfinite(d) || d != std::floor(d)) return fail(key, "must be a whole number");
  // Checked before the cast, since converting a double outside the range of int is undefined; 3e9
  // stops here.
  if (d < min || d > max) {
    // With no upper limit given, the message names only the lower one.
    if (max == std::numeric_limits<int>::max())
      return fail(key, hb::log::concat("must be at least ", min, " (got ", d, ")"));
    return fail(key, hb::log::concat("must be from ", min, " to ", max, " (got ", d, ")"));
  }
  out = int(d);
}

void RecordReader::flag(const char* key, bool& out) {
  const json* v = get(key);
  if (!v) return;
  if (!v->is_boolean()) return fail(key, "must be true or false");
  out = v->get<bool>();
}

void RecordReader::text(const char* key, std::string& out, bool allowEmpty) {
  const json* v = get(key);
  if (!v) return;
  if (!v->is_string()) return fail(key, "must be a text");
  if (!allowEmpty && v->get_ref<const std::string&>().empty())
    return fail(key, "must not be empty");
  out = v->get<std::string>();
}

void RecordReader::colour(const char* key, hb::Color& out) {
  const json* v = get(key);
  if (!v) return;
  if (!v->is_array() || v->size() < 3 || v->size() > 4)
    return fail(key, "must be a list of 3 or 4 numbers from 0 to 1");
  // Alpha starts at 1, so [1, 0, 0] gives an opaque red.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v->size(); ++i) {
    const json& e = (*v)[i];
    // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
    if (!e.is_number() || !(e.get<double>() >= 0 && e.get<double>() <= 1))
      return fail(key, hb::log::concat("entry ", i, " must be a number from 0 to 1"));
    c[i] = e.get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
}

void RecordReader::clips(const char* key, std::vector<hb::ClipPtr>& out, const ClipLookup& lookup) {
  const json* v = get(key);
  if (!v) return;
  if (!v->is_array()) return fail(key, "must be a list of clip names");
  // Filled apart from out, so a bad entry halfway leaves the caller's list untouched. An empty
  // array is accepted and empties it.
  std::vector<hb::ClipPtr> list;
  for (size_t i = 0; i < v->size(); ++i) {
    const json& e = (*v)[i];
    if (!e.is_string()) return fail(key, hb::log::concat("entry ", i, " must be a clip name"));
    const auto& name = e.get_ref<const std::string&>();
    // Calling an empty std::function would throw; without a lookup, each name counts as unknown
    // instead.
    hb::ClipPtr c = lookup ? lookup(name) : nullptr;
    if (!c) return fail(key, hb::log::concat("entry ", i, ": unknown clip '", name, "'"));
    list.push_back(std::move(c));
  }
  out = std::move(list);
}

bool RecordReader::finish() {
  if (!ok_) return false;
  // Call this after the last read: a field not asked for yet would be reported as unknown.
  for (auto it = j_.begin(); it != j_.end(); ++it)
    if (std::find(seen_.begin(), seen_.end(), it.key()) == seen_.end()) {
      fail(it.key(), "unknown field");
      return false;
    }
  return ok_;
}

std::optional<json> readJsonFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    hb::log::error(path, ": cannot be read");
    return std::nullopt;
  }
  // The last argument turns parse exceptions off; bad text gives a discarded value, tested next.
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    hb::log::error(path, ": not valid JSON");
    return std::nullopt;
  }
  return j;
}
