/*
 * Drops messages below a process-wide minimum level and hands the rest to the installed sink, or
 * to stderr when the sink is empty. Sink, level and the set of warning keys already seen are
 * function-local statics built on first use, so code running before main can log too.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <set>
#include <utility>

namespace hb::log {
namespace {
Sink& sink() {
  static Sink s;
  return s;
}
Level& minLevel() {
  static Level l = Level::Info;
  return l;
}
const char* prefix(Level l) {
  switch (l) {
  case Level::Debug:
    return "debug";
  case Level::Info:
    return "info";
  case Level::Warn:
    return "warning";
  case Level::Error:
    return "error";
  }
  return "";
}
} // namespace

void write(Level level, std::string_view message) {
  if (level < minLevel()) return;
  if (sink()) {
    sink()(level, message);
    return;
  }
  // The view need not end in a zero byte, so its length is passed as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", prefix(level), int(message.size()), message.data());
}

Sink setSink(Sink s) {
  Sink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

void setMinLevel(Level level) { minLevel() = level; }

bool enabled(Level level) { return level >= minLevel(); }

namespace {
struct SeenKey {
  std::string name;
  long long id;
};
// Orders stored keys and looked-up ones alike, so a lookup builds no string.
struct SeenLess {
  using is_transparent = void;
  static std::pair<std::string_view, long long> view(const SeenKey& k) { return {k.name, k.id}; }
  static std::pair<std::string_view, long long> view(const OnceKey& k) { return {k.name, k.id}; }
  template <class A, class B> bool operator()(const A& a, const B& b) const {
    return view(a) < view(b);
  }
};
} // namespace

bool firstTime(OnceKey key) {
  static std::set<SeenKey, SeenLess> seen;
  if (seen.find(key) != seen.end()) return false;
  // The caller's name may be a temporary, so the set keeps its own copy.
  seen.insert(SeenKey{std::string(key.name), key.id});
  return true;
}

Capture::Capture() {
  // The sink holds this object's address, so nested captures must end in reverse order of
  // creation.
  previous_ = setSink([this](Level l, std::string_view m) {
    text_ += prefix(l);
    text_ += ": ";
    text_ += m;
    text_ += '\n';
  });
}
Capture::~Capture() { setSink(std::move(previous_)); }

} // namespace hb::log
