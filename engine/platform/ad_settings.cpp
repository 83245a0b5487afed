/*
 * Fills AdSettings from "name = value" text and from environment variables, both driven by the one
 * table kFields. Loading starts from the defaults, applies the file and then the environment, so
 * the later source wins. A value that fails to parse leaves its field as the earlier source set
 * it. Warnings give a line number, field or variable name, but not the value itself.
 */
#include "engine/platform/ad_settings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "engine/core/log.h"

namespace hb {

namespace {

// A file of exactly this size is still read; one byte more and it is ignored whole.
constexpr std::uintmax_t kMaxSettingsBytes = 64 * 1024;

// Dropping '\r' lets files with Windows line ends parse like others.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

template <class T> std::optional<T> number(std::string_view s) {
  s = trim(s);
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be the number: "12ms" fails, as does "1.5" for an int, an out-of-range
  // value or a leading '+', which from_chars does not take.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

std::optional<double> seconds(std::string_view s) {
  auto v = number<double>(s);
  // from_chars also reads "inf" and "nan", hence the finite check. Zero is allowed.
  if (!v || !std::isfinite(*v) || *v < 0) return std::nullopt;
  return v;
}

// "0, 0,3" gives {0, 0, 3}. Empty text is a valid empty list, and one trailing comma is accepted,
// but an empty item in the middle ("0,,3") rejects the whole list.
std::optional<std::vector<int>> pattern(std::string_view s) {
  std::vector<int> out;
  s = trim(s);
  while (!s.empty()) {
    size_t comma = s.find(',');
    auto v = number<int>(s.substr(0, comma));
    if (!v) return std::nullopt;
    out.push_back(*v);
    if (comma == std::string_view::npos) break;
    s.remove_prefix(comma + 1);
  }
  return out;
}

struct Field {
  const char* name;
  const char* env;
  // Returns false on a bad value, with the settings unchanged; the caller does the logging.
  bool (*apply)(AdSettings&, std::string_view);
};

template <class T> bool set(T& field, std::optional<T> v) {
  if (!v) return false;
  field = std::move(*v);
  return true;
}

// The text entries accept anything, so a variable that is set but empty clears what the file gave.
// The numeric entries refuse empty text.
const Field kFields[] = {
    {"sdk_key", "HINGEBORN_AD_SDK_KEY",
     [](AdSettings& a, std::string_view v) { return a.sdkKey = v, true; }},
    {"interstitial_ad_unit", "HINGEBORN_AD_INTERSTITIAL_UNIT",
     [](AdSettings& a, std::string_view v) { return a.interstitialAdUnitId = v, true; }},
    {"rewarded_ad_unit", "HINGEBORN_AD_REWARDED_UNIT",
     [](AdSettings& a, std::string_view v) { return a.rewardedAdUnitId = v, true; }},
    {"spare_ad_unit", "HINGEBORN_AD_SPARE_UNIT",
     [](AdSettings& a, std::string_view v) { return a.spareAdUnitId = v, true; }},
    {"local_init_delay", "HINGEBORN_AD_INIT_DELAY",
     [](AdSettings& a, std::string_view v) { return set(a.local.initDelay, seconds(v)); }},
    {"local_load_delay", "HINGEBORN_AD_LOAD_DELAY",
     [](AdSettings& a, std::string_view v) { return set(a.local.loadDelay, seconds(v)); }},
    {"local_show_seconds", "HINGEBORN_AD_SHOW_SECONDS",
     [](AdSettings& a, std::string_view v) { return set(a.local.showSeconds, seconds(v)); }},
    {"local_load_pattern", "HINGEBORN_AD_LOAD_PATTERN",
     [](AdSettings& a, std::string_view v) { return set(a.local.loadPattern, pattern(v)); }},
    {"local_reward_label", "HINGEBORN_AD_REWARD_LABEL",
     [](AdSettings& a, std::string_view v) { return a.local.rewardLabel = v, true; }},
    {"local_reward_amount", "HINGEBORN_AD_REWARD_AMOUNT",
     [](AdSettings& a, std::string_view v) { return set(a.local.rewardAmount, number<int>(v)); }},
};

} // namespace

void parseAdSettings(std::string_view text, std::string_view origin, AdSettings& into) {
  int lineNo = 0;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = trim(text.substr(0, nl));
    // Cuts the newline off too; a last line without one uses up the rest, which ends the loop.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;
    // Splits at the first '=', so "sdk_key = a=b" stores "a=b". A '#' after the start of a line is
    // part of the value.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      log::warn("advertising: ", origin, " line ", lineNo, " is not \"name = value\"; skipped");
      continue;
    }
    std::string_view name = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    const Field* field = nullptr;
    for (const auto& f : kFields)
      if (name == f.name) field = &f;
    if (!field) {
      log::warn("advertising: ", origin, " line ", lineNo, " has an unknown name; skipped");
    } else if (!field->apply(into, value)) {
      log::warn("advertising: ", origin, " line ", lineNo, " (", field->name,
                ") has a bad value; skipped");
    }
  }
}

void applyAdEnvironment(AdSettings& into) {
  for (const auto& f : kFields) {
    const char* v = std::getenv(f.env);
    if (!v) continue;
    if (!f.apply(into, v)) log::warn("advertising: ", f.env, " has a bad value; ignored");
  }
}

AdSettings loadAdSettings(const std::filesystem::path& dataFolder) {
  AdSettings s;
  if (!dataFolder.empty()) {
    const auto file = dataFolder / kAdSettingsFile;
    std::error_code ec;
    // The error_code form does not throw: with no file, ec is set, nothing is opened and no
    // warning is logged.
    const auto bytes = std::filesystem::file_size(file, ec);
    std::ifstream in;
    if (!ec && bytes > kMaxSettingsBytes)
      log::warn("advertising: ", kAdSettingsFile, " is too large; ignored");
    else if (!ec)
      in.open(file, std::ios::binary);
    // A stream that was never opened passes this test too; it yields empty text, for which
    // parseAdSettings does nothing.
    if (in) {
      std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      parseAdSettings(text, kAdSettingsFile, s);
    }
  }
  applyAdEnvironment(s);
  return s;
}

} // namespace hb
