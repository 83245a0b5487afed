#pragma once
// The platform log: one line per message, to stderr by default; tests may install a sink.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace hb::log {

enum class Level { Debug, Info, Warn, Error };

using Sink = std::function<void(Level, std::string_view)>;

void write(Level level, std::string_view message);
// Replaces the sink; an empty function restores stderr. Returns the previous sink.
Sink setSink(Sink sink);
// Messages below this level are dropped (default Info).
void setMinLevel(Level level);
// A message of this level would be written: callers build no text otherwise.
bool enabled(Level level);

template <class... A> std::string concat(A&&... parts) {
  std::ostringstream s;
  (s << ... << parts);
  return s.str();
}
template <class... A> void at(Level level, A&&... a) {
  if (enabled(level)) write(level, concat(std::forward<A>(a)...));
}
template <class... A> void debug(A&&... a) { at(Level::Debug, std::forward<A>(a)...); }
template <class... A> void info(A&&... a) { at(Level::Info, std::forward<A>(a)...); }
template <class... A> void warn(A&&... a) { at(Level::Warn, std::forward<A>(a)...); }
template <class... A> void error(A&&... a) { at(Level::Error, std::forward<A>(a)...); }

// A warning's key: a name and, for a family of warnings (one per power, per track...), a number,
// so no key text is built on each call.
struct OnceKey {
  OnceKey(std::string_view n, long long i = 0) : name(n), id(i) {}
  OnceKey(const std::string& n, long long i = 0) : name(n), id(i) {}
  OnceKey(const char* n, long long i = 0) : name(n), id(i) {}
  std::string_view name;
  long long id;
};
// True the first time a key is seen in this process.
bool firstTime(OnceKey key);
// Logs a warning the first time a key is seen in this process; later ones are dropped.
template <class... A> void warnOnce(OnceKey key, A&&... a) {
  if (firstTime(key)) warn(std::forward<A>(a)...);
}

// Captures every line written while alive; restores the previous sink on destruction.
class Capture {
public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::string& text() const { return text_; }
  bool contains(std::string_view s) const { return text_.find(s) != std::string::npos; }
  void clear() { text_.clear(); }

private:
  std::string text_;
  Sink previous_;
};

} // namespace hb::log
