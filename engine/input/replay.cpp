#include "engine/input/replay.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace hb {
namespace {

std::vector<std::string_view> splitWords(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

bool parseDouble(std::string_view s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool parseInt(std::string_view s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

} // namespace

ReplayParse parseReplay(std::string_view text) {
  ReplayParse result;
  std::set<int> down;
  double last = 0;
  int lineNo = 0;
  size_t pos = 0;
  auto fail = [&](const std::string& why) {
    result.events.clear();
    result.error = "line " + std::to_string(lineNo) + ": " + why;
    return result;
  };
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto words = splitWords(line);
    if (words.empty()) {
      if (end == text.size()) break;
      continue;
    }
    if (words.size() != 5)
      return fail("expected 'seconds finger phase x y', found " + std::to_string(words.size()) +
                  " fields");
    ReplayEvent ev;
    if (!parseDouble(words[0], ev.seconds) || ev.seconds < 0)
      return fail("bad time '" + std::string(words[0]) + "' (seconds >= 0)");
    if (!parseInt(words[1], ev.finger) || ev.finger < 0)
      return fail("bad finger '" + std::string(words[1]) + "' (integer >= 0)");
    if (words[2] == "began")
      ev.phase = TouchPhase::Began;
    else if (words[2] == "moved")
      ev.phase = TouchPhase::Moved;
    else if (words[2] == "ended")
      ev.phase = TouchPhase::Ended;
    else
      return fail("bad phase '" + std::string(words[2]) + "' (began, moved or ended)");
    double x = 0, y = 0;
    if (!parseDouble(words[3], x) || x < 0 || x > 1)
      return fail("bad x '" + std::string(words[3]) + "' (0..1)");
    if (!parseDouble(words[4], y) || y < 0 || y > 1)
      return fail("bad y '" + std::string(words[4]) + "' (0..1)");
    ev.position = {float(x), float(y)};
    if (ev.seconds < last) {
      std::ostringstream why;
      why << "time " << ev.seconds << " is before the previous event's " << last;
      return fail(why.str());
    }
    last = ev.seconds;
    const bool isDown = down.count(ev.finger) > 0;
    if (ev.phase == TouchPhase::Began && isDown)
      return fail("finger " + std::to_string(ev.finger) + " began while already down");
    if (ev.phase != TouchPhase::Began && !isDown)
      return fail("finger " + std::to_string(ev.finger) + " " + std::string(words[2]) +
                  " while not down");
    if (ev.phase == TouchPhase::Began) down.insert(ev.finger);
    if (ev.phase == TouchPhase::Ended) down.erase(ev.finger);
    result.events.push_back(ev);
    if (end == text.size()) break;
  }
  return result;
}

ReplayParse loadReplay(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ReplayParse r;
    r.error = path + ": cannot open the replay file";
    return r;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  ReplayParse r = parseReplay(ss.str());
  if (!r.ok()) r.error = path + ": " + r.error;
  return r;
}

} // namespace hb
