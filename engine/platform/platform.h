#pragma once
// Application services: the persistent data folder, folders and file listings inside it, the
// stored values kept there, and quitting the app.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/service.h"
#include "engine/platform/key_value_store.h"

namespace hb {

class Platform : public Service {
public:
  // The data folder comes from defaultDataFolder() ($HINGEBORN_DATA_DIR or SDL's pref path).
  explicit Platform(Engine& e);

  // Found on first use, so a folder set beforehand leaves no trace of the default one.
  const std::filesystem::path& dataFolder() const;
  // Moves the data folder (tests, tools); the store is reopened there and values not yet
  // saved are dropped.
  void setDataFolder(std::filesystem::path folder);

  // The stored values, opened from the data folder on first use.
  KeyValueStore& prefs();

  // A path inside the data folder for `name` (leading separators ignored); nullopt, logged,
  // for a name that would leave the folder.
  std::optional<std::filesystem::path> pathInData(std::string_view name) const;
  // Creates the folder `name` inside the data folder (and its parents). True if it exists after.
  bool makeFolder(std::string_view name);
  // Full paths of the regular files in the folder `name` of the data folder (the data folder
  // itself for an empty name), in plain string order.
  std::vector<std::string> listFiles(std::string_view name = {}) const;

  // Asks the app to quit at the end of the frame. Saves nothing: the game decides what to keep.
  void quit();

private:
  mutable std::optional<std::filesystem::path> dataFolder_;
  std::optional<KeyValueStore> prefs_;
};

} // namespace hb
