/*
 * Turns the command line into an Options value or a one-line error, and holds the help text. The
 * argc/argv overload of parseOptions drops the program name and hands the rest to the span
 * overload, which walks the arguments once from left to right and stores each value it accepts.
 * The first bad argument ends the walk, so a caller must test ok() before reading options that may
 * be half filled. When an option is repeated, the last one wins. Whether a scene or a replay file
 * exists is left to the caller.
 */
#pragma once
// The executable's command line. Header-only so tests can parse without the app.
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Story floors a player can start with --floor (8 sections of 10).
inline constexpr int kFloors = 80;

struct Options {
  bool headless = false;
  std::string scene;    // name or build index; empty: the start scene
  int floor = 0;        // story floor to start, 1 to kFloors as door labels count; 0: none
  long long steps = -1; // quit after this many fixed steps; -1: run until quit
  // Optional, so that a typed 0 is a real seed and differs from no seed, for which main draws one
  // from std::random_device.
  std::optional<uint64_t> seed;
  std::string replay;
  std::string screenshot;    // .png written at the end
  int width = 0, height = 0; // headless screen size; 0: the default
  bool report = false;
  bool help = false;
};

struct ParsedOptions {
  Options options;
  std::string error; // empty when valid
  bool ok() const { return error.empty(); }
};

// The floor range is spelled out in the text, so a change to kFloors has to be made here as well.
inline std::string usage(std::string_view program = "hingeborn") {
  std::string u = "usage: ";
  u += program;
  u += " [options]\n"
       "  --headless          no window, no sound\n"
       "  --scene NAME|INDEX  start in this scene (by name or build index)\n"
       "  --floor N           start story floor N (1 to 80, counted as the door labels:\n"
       "                      floor 1-1 is 1, 2-1 is 11, 8-10 is 80)\n"
       "  --steps N           quit after N fixed steps (50 per second of game time)\n"
       "  --seed S            seed of the shared random generator\n"
       "  --replay FILE       play the timed touches of FILE; without --steps the run ends\n"
       "                      two seconds after its last touch\n"
       "  --screenshot F.png  at the end, render the frame offscreen to F.png\n"
       "  --size WxH          headless screen size in pixels (default 1280x720)\n"
       "  --report            at exit, print one JSON line about the run\n"
       "  --help              this text\n"
       "Without --headless the game needs a display; with none it says so and exits 2.\n"
       "HINGEBORN_CONTENT names the content folder (default: found beside the game);\n"
       "HINGEBORN_DATA_DIR the folder of saved progress and settings.\n";
  return u;
}

namespace detail {
// The whole of s has to be one number: "12" passes, while "12x", " 12" and "+12" fail, as does a
// value too large for T. On overflow std::from_chars leaves out untouched, which resolveScene in
// main.cpp relies on to keep its index at -1. After "12x" out already holds 12, so use it only
// when the result is true.
template <class T> bool parseNumber(std::string_view s, T& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
inline bool endsWithPng(std::string_view s) {
  // At least one character must come before the extension: "a.png" passes, a bare ".png" does not.
  if (s.size() < 5) return false;
  std::string ext(s.substr(s.size() - 4));
  for (char& c : ext) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == ".png";
}
} // namespace detail

// args excludes the program name. Accepts "--opt value" and "--opt=value".
inline ParsedOptions parseOptions(std::span<const std::string_view> args) {
  ParsedOptions r;
  Options& o = r.options;
  auto fail = [&](std::string msg) {
    r.error = std::move(msg);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    std::string_view name = a, value;
    bool inlineValue = false;
    if (a.starts_with("--")) {
      // Splits at the first '=' only, so --scene=a=b gives the value "a=b". A single dash is not
      // split, so -h=1 ends up as an unknown option.
      if (auto eq = a.find('='); eq != std::string_view::npos) {
        name = a.substr(0, eq);
        value = a.substr(eq + 1);
        inlineValue = true;
      }
    }
    auto flag = [&]() -> bool {
      if (inlineValue) {
        r.error = std::string(name) + " takes no value";
        return false;
      }
      return true;
    };
    // The separate form moves i past the value, whatever it looks like: --scene --report sets the
    // scene to "--report". An inline value may be empty, as in --scene=, so the text options check
    // for that themselves.
    auto takeValue = [&]() -> bool {
      if (inlineValue) return true;
      if (i + 1 >= args.size()) {
        r.error = std::string(name) + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    if (name == "--headless") {
      if (!flag()) return r;
      o.headless = true;
    } else if (name == "--report") {
      if (!flag()) return r;
      o.report = true;
    } else if (name == "--help" || name == "-h") {
      if (!flag()) return r;
      // Parsing goes on after this, so a bad option later on the line still gives an error instead
      // of the help.
      o.help = true;
    } else if (name == "--scene") {
      if (!takeValue()) return r;
      if (value.empty()) return fail("--scene needs a name or an index");
      o.scene = value;
    } else if (name == "--floor") {
      if (!takeValue()) return r;
      int n = 0;
      if (!detail::parseNumber(value, n) || n < 1 || n > kFloors)
        return fail("--floor needs a floor from 1 to " + std::to_string(kFloors) + ", not '" +
                    std::string(value) + "'");
      o.floor = n;
    } else if (name == "--steps") {
      if (!takeValue()) return r;
      long long n = 0;
      // Refusing negatives keeps -1 free to mean no limit; 0 is accepted and is finished at main's
      // first check.
      if (!detail::parseNumber(value, n) || n < 0)
        return fail("--steps needs a whole number >= 0, not '" + std::string(value) + "'");
      o.steps = n;
    } else if (name == "--seed") {
      if (!takeValue()) return r;
      uint64_t s = 0;
      if (!detail::parseNumber(value, s))
        return fail("--seed needs a whole number >= 0, not '" + std::string(value) + "'");
      o.seed = s;
    } else if (name == "--replay") {
      if (!takeValue()) return r;
      if (value.empty()) return fail("--replay needs a file");
      o.replay = value;
    } else if (name == "--screenshot") {
      if (!takeValue()) return r;
      if (!detail::endsWithPng(value))
        return fail("--screenshot needs a file ending in .png, not '" + std::string(value) + "'");
      o.screenshot = value;
    } else if (name == "--size") {
      if (!takeValue()) return r;
      const size_t x = value.find('x');
      constexpr int kMaxSide = 8192;
      int w = 0, h = 0;
      // For "1280x720" x is 4, giving "1280" and "720"; "1x2x3" fails because "2x3" is not a
      // number. The npos test must come first, as the substr calls after it count on a real
      // position.
      if (x == std::string_view::npos || !detail::parseNumber(value.substr(0, x), w) ||
          !detail::parseNumber(value.substr(x + 1), h) || w < 1 || h < 1 || w > kMaxSide ||
          h > kMaxSide)
        return fail("--size needs WIDTHxHEIGHT in pixels (1 to 8192), not '" + std::string(value) +
                    "'");
      o.width = w;
      o.height = h;
    } else {
      return fail("unknown option '" + std::string(a) + "'");
    }
  }
  // Checked after the loop so that the order of the two options does not matter.
  if (o.floor && !o.scene.empty()) return fail("--floor starts the floor scene; drop --scene");
  return r;
}

// The strings of argv are only viewed while parsing; the result holds its own copies.
inline ParsedOptions parseOptions(int argc, const char* const* argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parseOptions(args);
}

} // namespace app
