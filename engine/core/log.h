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

template <class... A> std::string concat(A&&... parts) {
  std::ostringstream s;
  (s << ... << parts);
  return s.str();
}
template <class... A> void debug(A&&... a) { write(Level::Debug, concat(std::forward<A>(a)...)); }
template <class... A> void info(A&&... a) { write(Level::Info, concat(std::forward<A>(a)...)); }
template <class... A> void warn(A&&... a) { write(Level::Warn, concat(std::forward<A>(a)...)); }
template <class... A> void error(A&&... a) { write(Level::Error, concat(std::forward<A>(a)...)); }

// Logs a warning the first time a key is seen in this process; later ones are dropped.
bool firstTime(std::string_view key);
template <class... A> void warnOnce(std::string_view key, A&&... a) {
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
