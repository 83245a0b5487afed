#pragma once
// A key-value store of integers and floats kept in one small versioned text file, written only
// by an explicit save.
//
// A save is atomic: a temporary file beside the store is written, flushed and synced, renamed
// over the old file and the folder is synced, so after a crash at any moment the file holds
// either the old values or the new ones. A file that cannot be read as a whole (missing, empty,
// truncated, corrupt, another version, too large) loads as empty with one log line and is left
// untouched until the next save. Keys are plain data: any bytes, never a path.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace hb {

class KeyValueStore {
public:
  static constexpr const char* kFileName = "prefs.txt";
  static constexpr int kVersion = 1;
  // Files above this size are refused at load, and a save that would exceed it fails.
  static constexpr std::size_t kMaxFileBytes = 4u << 20;
  // Longer keys are refused by the setters (logged once).
  static constexpr std::size_t kMaxKeyBytes = 1024;

  enum class LoadResult {
    Loaded,   // the file was read in full
    Missing,  // no file yet (first run)
    Rejected, // the file exists but could not be read as a whole; it is left as it is
  };

  // A store with no file: it works in memory and every save fails (logged).
  KeyValueStore() = default;
  // The store kept in `file`; loads it at once.
  explicit KeyValueStore(std::filesystem::path file);

  const std::filesystem::path& file() const { return file_; }
  // Reads the file again, dropping values not yet saved.
  LoadResult reload();
  LoadResult loadResult() const { return loadResult_; }

  // A missing key, or a key holding the other type, reads as the default.
  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  // A set replaces the key's value and type.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();
  std::size_t size() const { return values_.size(); }
  // Values changed since the last load or successful save.
  bool dirty() const { return dirty_; }

  // Writes every value to the file. On failure (no folder, read-only, disk full) the reason is
  // logged, the old file is kept and the values stay in memory; returns false.
  bool save();

  // The file's text for the current values (what save writes).
  std::string serialize() const;

private:
  using Value = std::variant<int, float>;
  bool acceptKey(std::string_view key) const;
  bool writeAtomically(const std::string& text);

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  LoadResult loadResult_ = LoadResult::Missing;
  bool dirty_ = false;
};

} // namespace hb
