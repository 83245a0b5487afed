/*
 * Resolves names to paths under a data folder that is looked up on first use and then kept.
 * pathInData() is the gate for makeFolder() and for named folders in listFiles(): when it gives
 * nullopt, nothing on disk is touched. An empty data folder path means there is none, so paths are
 * refused and the store is built without a file path.
 */
#include "engine/platform/platform.h"

#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

namespace hb {

namespace fs = std::filesystem;

Platform::Platform(Engine& e) : Service(e) {}

const fs::path& Platform::dataFolder() const {
  if (!dataFolder_) dataFolder_ = defaultDataFolder();
  return *dataFolder_;
}

void Platform::setDataFolder(fs::path folder) {
  dataFolder_ = std::move(folder);
  // References handed out by prefs() end here; its next call builds a store for the new folder.
  prefs_.reset();
}

KeyValueStore& Platform::prefs() {
  if (!prefs_) {
    if (dataFolder().empty())
      prefs_.emplace();
    else
      prefs_.emplace(dataFolder() / KeyValueStore::kFileName);
  }
  return *prefs_;
}

std::optional<fs::path> Platform::pathInData(std::string_view name) const {
  if (dataFolder().empty()) {
    log::warnOnce("platform-no-data", "platform: there is no data folder");
    return std::nullopt;
  }
  auto rel = relativeInside(name);
  if (!rel) {
    log::warn("platform: the name \"", name, "\" is refused (it must stay inside the data folder)");
    return std::nullopt;
  }
  return dataFolder() / *rel;
}

bool Platform::makeFolder(std::string_view name) {
  auto p = pathInData(name);
  if (!p) return false;
  std::error_code ec;
  fs::create_directories(*p, ec);
  // Asks the disk, because create_directories() also returns false when the folder was already
  // there.
  if (fs::is_directory(*p)) return true;
  log::error("platform: cannot create the folder ", p->string(), ": ", ec.message());
  return false;
}

std::vector<std::string> Platform::listFiles(std::string_view name) const {
  // "", "/" and "//" all mean the data folder itself.
  if (name.find_first_not_of('/') == std::string_view::npos) {
    if (dataFolder().empty()) return {};
    return listFilesSorted(dataFolder());
  }
  auto p = pathInData(name);
  if (!p) return {};
  return listFilesSorted(*p);
}

void Platform::quit() { engine().requestQuit(); }

} // namespace hb
