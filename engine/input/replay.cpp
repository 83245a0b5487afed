/*
 * Turns replay text into a list of timed touch events, or into one error and no events. The file
 * loader checks and reads the file within a size limit, hands the text to the parser and puts the
 * path in front of any error that comes back. The parser goes line by line, checks each field,
 * then checks the event against two things carried from earlier lines: the last time and the set
 * of fingers that are down. The first bad line ends the parse.
 */
#include "engine/input/replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace hb {
namespace {

// The words are views into s, so they hold only while the caller's text lives. Counting '\r' as a
// blank lets files with CRLF line ends parse.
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

// The whole field must be a number: "1.5s" stops at the 's' and fails. from_chars also accepts
// "inf" and "nan", which isfinite turns away.
bool parseDouble(std::string_view s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// A field as errors quote it: the first kReplayQuoteBytes, then "..." and the full length.
// Built by appending: a literal + a temporary string draws a false -Wrestrict from GCC 12.
std::string quoted(std::string_view field) {
  std::string out = "'";
  if (field.size() <= kReplayQuoteBytes) return out.append(field).append("'");
  out.append(field.substr(0, kReplayQuoteBytes)).append("...' (");
  return out.append(std::to_string(field.size())).append(" bytes)");
}

// A value that does not fit an int, such as 99999999999, fails through ec rather than wrapping.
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
    // Measured before the comment is cut off, so a long comment counts towards the limit too.
    if (line.size() > kMaxReplayLineBytes)
      return fail("the line is " + std::to_string(line.size()) + " bytes, above the limit of " +
                  std::to_string(kMaxReplayLineBytes));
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
      return fail("bad time " + quoted(words[0]) + " (seconds >= 0)");
    if (!parseInt(words[1], ev.finger) || ev.finger < 0)
      return fail("bad finger " + quoted(words[1]) + " (integer >= 0)");
    if (words[2] == "began")
      ev.phase = TouchPhase::Began;
    else if (words[2] == "moved")
      ev.phase = TouchPhase::Moved;
    else if (words[2] == "ended")
      ev.phase = TouchPhase::Ended;
    else
      return fail("bad phase " + quoted(words[2]) + " (began, moved or ended)");
    double x = 0, y = 0;
    if (!parseDouble(words[3], x) || x < 0 || x > 1)
      return fail("bad x " + quoted(words[3]) + " (0..1)");
    if (!parseDouble(words[4], y) || y < 0 || y > 1)
      return fail("bad y " + quoted(words[4]) + " (0..1)");
    ev.position = {float(x), float(y)};
    // Equal times pass, so two fingers may begin at the same moment.
    if (ev.seconds < last) {
      std::ostringstream why;
      why << "time " << ev.seconds << " is before the previous event's " << last;
      return fail(why.str());
    }
    last = ev.seconds;
    // After "0 1 began" and "0.5 1 ended", a line "0.6 1 moved 0.5 0.5" fails here, as finger 1
    // has left the set.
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
  ReplayParse r;
  auto fail = [&](const std::string& why) {
    r.error = path + ": " + why;
    return r;
  };
  std::error_code ec;
  // The error_code overloads report failure without throwing. The type is checked before opening,
  // since opening a pipe could block.
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return fail("cannot open the replay file");
  if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (ec || !in) return fail("cannot open the replay file");
  // Read at most one byte past the limit, so a file that grows meanwhile is still bounded.
  std::string text(size_t(std::min<std::uintmax_t>(size, kMaxReplayBytes)) + 1, '\0');
  // Asking for one byte more than the size makes a normal read hit the end and set failbit: a
  // 100-byte file gives gcount 100 of 101. Hence only bad() counts as a read error below.
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(size_t(in.gcount()));
  if (in.bad()) return fail("cannot read the replay file");
  if (text.size() > kMaxReplayBytes)
    return fail("larger than the limit of " + std::to_string(kMaxReplayBytes >> 20) +
                " MB for a replay");
  r = parseReplay(text);
  if (!r.ok()) r.error = path + ": " + r.error;
  return r;
}

} // namespace hb
