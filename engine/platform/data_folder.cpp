/*
 * Locates the folders the game works with, from the environment or SDL, and cleans names and lists
 * files for use with them. The functions share no state, and a failed lookup gives an empty path,
 * name or list.
 */
#include "engine/platform/data_folder.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace hb {

namespace fs = std::filesystem;

fs::path defaultDataFolder() {
  if (const char* e = std::getenv(kDataFolderEnv); e && *e) return fs::path(e);
  char* pref = SDL_GetPrefPath(kDataOrganisation, kDataGameName);
  if (!pref) {
    log::error("platform: no persistent data folder (", SDL_GetError(),
               "); stored values stay in memory");
    return {};
  }
  // The path copies SDL's buffer, which must then be released with SDL_free.
  fs::path p(pref);
  SDL_free(pref);
  return p;
}

fs::path programFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  fs::path p(base);
  SDL_free(base);
  // A path ending in a separator has no filename, so "/opt/game/" becomes "/opt/game".
  return p.has_filename() ? p : p.parent_path();
}

std::optional<fs::path> relativeInside(std::string_view name) {
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  fs::path out;
  for (const auto& part : fs::path(name)) {
    if (part == "..") return std::nullopt;
    // A trailing separator yields an empty part: "/a/./b/" comes out as "a/b".
    if (part.empty() || part == ".") continue;
    out /= part;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::vector<std::string> listFilesSorted(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // An error while advancing ends the list early and keeps the names found so far.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code fec;
    if (it->is_regular_file(fec)) files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

} // namespace hb
