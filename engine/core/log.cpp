#include "engine/core/log.h"

#include <cstdio>
#include <set>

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
  std::fprintf(stderr, "[%s] %.*s\n", prefix(level), int(message.size()), message.data());
}

Sink setSink(Sink s) {
  Sink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

void setMinLevel(Level level) { minLevel() = level; }

bool firstTime(std::string_view key) {
  static std::set<std::string, std::less<>> seen;
  return seen.emplace(key).second;
}

Capture::Capture() {
  previous_ = setSink([this](Level l, std::string_view m) {
    text_ += prefix(l);
    text_ += ": ";
    text_ += m;
    text_ += '\n';
  });
}
Capture::~Capture() { setSink(std::move(previous_)); }

} // namespace hb::log
