#pragma once
// Timed touches for headless runs. A replay file holds one event a line:
//
//   seconds finger phase x y
//
// seconds: unscaled time since the replay started (never decreasing from line to line);
// finger: an integer id >= 0; phase: began, moved or ended; x, y: 0..1 of the screen from its
// bottom-left corner. '#' starts a comment; blank lines are skipped. A finger moves or ends
// only while down and begins only while up.
//
// A file above kMaxReplayBytes, a line above kMaxReplayLineBytes, or anything but a regular file
// is refused; errors quote at most kReplayQuoteBytes of a bad field.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace hb {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// Far above any play session (an hour of touches moved every step is about 6 MB).
inline constexpr std::size_t kMaxReplayBytes = 16u << 20;
inline constexpr std::size_t kMaxReplayLineBytes = 1024;
inline constexpr std::size_t kReplayQuoteBytes = 24;

struct ReplayEvent {
  double seconds = 0;
  int finger = 0;
  TouchPhase phase = TouchPhase::Began; // Began, Moved or Ended
  Vec2 position;                        // 0..1 of the screen, from the bottom-left corner
};

struct ReplayParse {
  std::vector<ReplayEvent> events;
  std::string error; // empty when the text is valid; else names the line ("line 3: ...")
  bool ok() const { return error.empty(); }
};

ReplayParse parseReplay(std::string_view text);
// Reads and parses a file; a missing, unreadable, too large or non-regular file is an error
// naming the path.
ReplayParse loadReplay(const std::string& path);

} // namespace hb
