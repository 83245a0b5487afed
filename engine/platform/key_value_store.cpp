/*
 * Keeps typed numbers in a sorted map and moves them to and from a checksummed text file. Loading
 * checks the size, reads the whole file, and has parse build a separate map that replaces the live
 * one only if every line and the end line hold up. The setters and deletes touch memory alone and
 * mark the store dirty when something really changed. Saving turns the map into text, writes that
 * to a temporary file and renames it over the old one; the dirty mark is cleared only after that
 * succeeds. serialize and parse must change together, since parse refuses whatever it does not
 * recognise.
 */
#include "engine/platform/key_value_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/core/log.h"

// File layout (text, one record per line, every line ends with '\n'):
//   hingeborn-prefs <version>
//   i <int> <key>          an integer
//   f <float> <key>        a float, shortest text that reads back to the same bits
//   end <count> <fnv1a-64 of every byte before this line, 16 hex digits>
// Keys run to the end of the line; '%', control bytes and DEL are written as %XX.

namespace hb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMagic = "hingeborn-prefs";

// The multiplication is meant to wrap modulo 2^64. Each byte is mixed in before it, so the order
// of the bytes affects the sum as well as their values.
uint64_t fnv1a(std::string_view s) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Bytes from 0x80 up are left alone, so UTF-8 keys stay readable in the file. '%' has to be here
// because it opens an escape.
bool needsEscape(unsigned char c) { return c == '%' || c < 0x20 || c == 0x7f; }

// A newline inside a key would end its record early; "a\nb" is written as "a%0Ab" and stays on one
// line.
void appendEscaped(std::string& out, std::string_view key) {
  static constexpr char hex[] = "0123456789ABCDEF";
  for (unsigned char c : key) {
    if (needsEscape(c)) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += char(c);
    }
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Undoes appendEscaped. A raw byte that the writer would have escaped makes the key invalid, but
// the digits may be of either case and an ordinary byte may be escaped: "%41" reads as "A".
std::optional<std::string> unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '%') {
      // Both digits must be inside the key. For "%4", i + 2 is 2 and so is the size, so it is
      // refused; "%41" has size 3 and goes on.
      if (i + 2 >= s.size()) return std::nullopt;
      int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += char(hi * 16 + lo);
      i += 2;
    } else if (needsEscape(c)) {
      return std::nullopt;
    } else {
      out += char(c);
    }
  }
  return out;
}

// Lowercase only, as written, so a changed letter case is not read as the same sum.
bool parseHex(std::string_view s, uint64_t& out) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
  return ec == std::errc() && end == s.data() + s.size();
}

// The whole text must be the number: "12" parses, while "12x", "+12", " 12" and a value out of T's
// range fail.
template <class T> bool parseNumber(std::string_view s, T& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Parses a whole file. Returns an empty optional with `why` set when any part is wrong.
std::optional<std::map<std::string, std::variant<int, float>, std::less<>>>
parse(std::string_view text, std::string& why) {
  std::map<std::string, std::variant<int, float>, std::less<>> values;
  if (text.empty()) {
    why = "the file is empty";
    return std::nullopt;
  }
  // nextLine depends on this: with a newline as the last byte, its search succeeds whenever pos is
  // still inside the text.
  if (text.back() != '\n') {
    why = "the file is truncated";
    return std::nullopt;
  }
  size_t pos = 0;
  auto nextLine = [&](std::string_view& line) {
    if (pos >= text.size()) return false;
    size_t nl = text.find('\n', pos);
    line = text.substr(pos, nl - pos);
    pos = nl + 1;
    return true;
  };
  std::string_view line;
  nextLine(line);
  if (line.substr(0, kMagic.size()) != kMagic || line.size() <= kMagic.size() ||
      line[kMagic.size()] != ' ') {
    why = "the file is not a store of this game";
    return std::nullopt;
  }
  int version = 0;
  if (!parseNumber(line.substr(kMagic.size() + 1), version)) {
    why = "the file's version line is damaged";
    return std::nullopt;
  }
  // Tested before any record is read, so a file of another version is reported as that and not as
  // corrupt.
  if (version != KeyValueStore::kVersion) {
    why = log::concat("the file has version ", version, " (this build reads ",
                      KeyValueStore::kVersion, ")");
    return std::nullopt;
  }
  while (true) {
    // Kept before nextLine moves pos, because the checksum covers the bytes up to the start of the
    // end line and not the line itself.
    size_t lineStart = pos;
    if (!nextLine(line)) {
      why = "the file is truncated";
      return std::nullopt;
    }
    // A record cannot be taken for the end line, since its second character must be a space.
    if (line.substr(0, 4) == "end ") {
      // "end <count> <checksum>"
      std::string_view rest = line.substr(4);
      size_t sp = rest.find(' ');
      size_t count = 0;
      uint64_t sum = 0;
      std::string_view hex =
          sp == std::string_view::npos ? std::string_view() : rest.substr(sp + 1);
      if (sp == std::string_view::npos || !parseNumber(rest.substr(0, sp), count) ||
          hex.size() != 16 || !parseHex(hex, sum)) {
        why = "the file's end line is damaged";
        return std::nullopt;
      }
      if (pos != text.size()) {
        why = "the file has data after its end line";
        return std::nullopt;
      }
      if (count != values.size() || sum != fnv1a(text.substr(0, lineStart))) {
        why = "the file is corrupt (checksum)";
        return std::nullopt;
      }
      return values;
    }
    // The number ends at the first space from index 2 on, and the rest is the key, spaces
    // included. In "i 5 high score" sp is 3, the number is "5" and the key is "high score". An
    // empty key is valid, as in "i 5 " with its closing space.
    size_t sp = line.size() > 2 ? line.find(' ', 2) : std::string_view::npos;
    if (line.size() < 2 || line[1] != ' ' || sp == std::string_view::npos) {
      why = "the file is corrupt";
      return std::nullopt;
    }
    std::string_view number = line.substr(2, sp - 2), tail = line.substr(sp + 1);
    auto key = unescape(tail);
    if (!key) {
      why = "the file is corrupt";
      return std::nullopt;
    }
    std::variant<int, float> value;
    if (line[0] == 'i') {
      int v = 0;
      // Resetting the key marks the record as bad; the test after the branches turns that into a
      // rejection.
      if (!parseNumber(number, v)) key.reset();
      value = v;
    } else if (line[0] == 'f') {
      float v = 0;
      if (!parseNumber(number, v)) key.reset();
      value = v;
    } else {
      key.reset();
    }
    // emplace reports false for a key already read, so a duplicate rejects the file even when its
    // type or value differs.
    if (!key || !values.emplace(std::move(*key), value).second) {
      why = "the file is corrupt";
      return std::nullopt;
    }
  }
}

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// write may take only part of the data, so the loop drops what was written and goes on with the
// rest. On false, errno holds the reason for the caller to log.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write of zero bytes sets no errno and could repeat forever, so it is reported as a full
    // disk.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data.remove_prefix(size_t(n));
  }
  return true;
}

} // namespace

KeyValueStore::KeyValueStore(fs::path file) : file_(std::move(file)) { reload(); }

KeyValueStore::LoadResult KeyValueStore::reload() {
  // Emptied before anything can fail, so each early return below leaves an empty store with
  // nothing marked for saving.
  values_.clear();
  dirty_ = false;
  if (file_.empty()) return loadResult_ = LoadResult::Missing;

  std::error_code ec;
  auto status = fs::status(file_, ec);
  if (ec || !fs::exists(status)) {
    log::info("stored values: none yet at ", file_.string());
    return loadResult_ = LoadResult::Missing;
  }
  auto reject = [&](std::string_view why) {
    log::warn("stored values: ", file_.string(), " ignored, ", why,
              "; every value reads as its default until the next save");
    return loadResult_ = LoadResult::Rejected;
  };
  if (!fs::is_regular_file(status)) return reject("it is not a regular file");
  auto bytes = fs::file_size(file_, ec);
  if (ec) return reject(errnoText(ec.value()));
  // Compared before the buffer is allocated, so an oversized file costs no memory.
  if (bytes > kMaxFileBytes) return reject("the file is too large");

  std::ifstream in(file_, std::ios::binary);
  std::string text(size_t(bytes), '\0');
  // A file that shrank after its size was taken gives a short read, which sets the stream's fail
  // state and is rejected here.
  if (!in || !in.read(text.data(), std::streamsize(text.size()))) {
    return reject("the file could not be read");
  }
  std::string why;
  auto parsed = parse(text, why);
  if (!parsed) return reject(why);
  values_ = std::move(*parsed);
  return loadResult_ = LoadResult::Loaded;
}

int KeyValueStore::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

float KeyValueStore::getFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const float* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}

// The limit counts the raw bytes and includes its end: 1024 pass, 1025 do not. In the file a key
// can take up to three times as much, when every byte is escaped.
bool KeyValueStore::acceptKey(std::string_view key) const {
  if (key.size() <= kMaxKeyBytes) return true;
  log::warnOnce("kvs-long-key", "stored values: a key of ", key.size(),
                " bytes is refused (at most ", kMaxKeyBytes, ")");
  return false;
}

// Variants of different types compare unequal, so setting 1 over a stored 1.0f replaces it and
// marks the store dirty. Setting the same int again leaves the dirty mark as it was.
void KeyValueStore::setInt(std::string_view key, int value) {
  if (!acceptKey(key)) return;
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), value);
  else if (it->second == Value(value))
    return;
  else
    it->second = value;
  dirty_ = true;
}

// Compares bits and not values. Replacing 0.0f with -0.0f counts as a change, while setting the
// same NaN again does not, although NaN never equals itself.
void KeyValueStore::setFloat(std::string_view key, float value) {
  if (!acceptKey(key)) return;
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), value);
  else if (const float* f = std::get_if<float>(&it->second);
           f && std::memcmp(f, &value, sizeof value) == 0)
    return;
  else
    it->second = value;
  dirty_ = true;
}

bool KeyValueStore::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void KeyValueStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void KeyValueStore::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

// The map iterates in key order, so equal contents give the same text whatever order they were set
// in.
std::string KeyValueStore::serialize() const {
  std::string out = log::concat(kMagic, ' ', kVersion, '\n');
  char buf[64];
  for (const auto& [key, value] : values_) {
    std::to_chars_result r;
    if (const int* i = std::get_if<int>(&value)) {
      out += "i ";
      r = std::to_chars(buf, buf + sizeof buf, *i);
    } else {
      // The letter carries the type: 1.0f is written as "1", just like the integer, and only the
      // 'f' makes it read back as a float.
      out += "f ";
      r = std::to_chars(buf, buf + sizeof buf, std::get<float>(value));
    }
    out.append(buf, r.ptr);
    out += ' ';
    appendEscaped(out, key);
    out += '\n';
  }
  uint64_t sum = fnv1a(out);
  auto r = std::to_chars(buf, buf + sizeof buf, sum, 16);
  std::string hex(buf, r.ptr);
  // to_chars drops leading zeros but parse wants exactly 16 digits, so a sum of 0xabc gets 13
  // zeros in front.
  out += log::concat("end ", values_.size(), ' ', std::string(16 - hex.size(), '0'), hex, '\n');
  return out;
}

bool KeyValueStore::save() {
  if (file_.empty()) {
    log::error("stored values: not saved, there is no data folder");
    return false;
  }
  std::string text = serialize();
  // A larger file would be refused by the next reload, so the old one is kept instead.
  if (text.size() > kMaxFileBytes) {
    log::error("stored values: not saved, ", text.size(), " bytes is above the limit of ",
               kMaxFileBytes);
    return false;
  }
  if (!writeAtomically(text)) return false;
  dirty_ = false;
  // The file now matches memory, even if an earlier load had found it missing or rejected it.
  loadResult_ = LoadResult::Loaded;
  return true;
}

bool KeyValueStore::writeAtomically(const std::string& text) {
  const fs::path folder = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
  // concat adds to the name itself, giving "prefs.txt.tmp" in the same folder. A rename is atomic
  // only within one file system.
  const fs::path tmp = fs::path(file_).concat(".tmp");
  auto fail = [&](std::string_view what, int err) {
    log::error("stored values: not saved to ", file_.string(), ", ", what, ": ", errnoText(err),
               "; the values are kept in memory");
    return false;
  };

  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return fail("cannot create its folder", ec.value());

  // A directory or link left at the temporary name (by hand, or a foreign tool) would block
  // every save: remove the entry itself, never what a link points to.
  struct stat st;
  // lstat looks at the entry itself and not at a link's target. A regular file left by an
  // interrupted save passes, and O_TRUNC empties it below.
  if (::lstat(tmp.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    log::warn("stored values: removing the stale ", tmp.filename().string(), " in the way");
    fs::remove_all(tmp, ec); // unlinks a link; a directory goes with what is inside it
    if (ec) return fail("cannot remove the stale temporary entry", ec.value());
  }
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return fail("cannot create the temporary file", errno);
  // The data must be on disk before the rename; otherwise a crash could leave the store's name on
  // an incomplete file.
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  // Saved at once, since close may overwrite errno.
  int err = ok ? 0 : errno;
  // close can be the first to report a failed write. An earlier error is kept as the reason.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return fail("cannot write the temporary file", err);
  }
  if (::rename(tmp.c_str(), file_.c_str()) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    return fail("cannot replace the old file", err);
  }
  // The rename is durable once the folder's entry is on disk.
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place here, so a folder that cannot be opened or synced does not
  // fail the save. EINVAL is ignored because some file systems do not support syncing a folder.
  if (dfd >= 0) {
    if (::fsync(dfd) != 0 && errno != EINVAL)
      log::warn("stored values: folder sync failed: ", errnoText(errno));
    ::close(dfd);
  }
  return true;
}

} // namespace hb
