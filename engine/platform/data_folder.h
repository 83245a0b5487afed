#pragma once
// The app's persistent data folder and safe names inside it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

// Organisation and game name handed to SDL_GetPrefPath (on Linux the folder is
// $XDG_DATA_HOME/hingeborn, or ~/.local/share/hingeborn).
inline constexpr const char* kDataOrganisation = "hingeborn";
inline constexpr const char* kDataGameName = "hingeborn";
// Environment variable that replaces the data folder (tests, portable installs).
inline constexpr const char* kDataFolderEnv = "HINGEBORN_DATA_DIR";

// The data folder: $HINGEBORN_DATA_DIR when set and not empty, else SDL's preference path
// (created by SDL). Empty when neither is available; the failure is logged.
std::filesystem::path defaultDataFolder();

// The folder holding the running executable (SDL's base path), without a trailing separator;
// empty when the system cannot tell.
std::filesystem::path programFolder();

// A name inside the data folder, made relative: leading separators are dropped; a name with a
// ".." component, a NUL byte or nothing left is refused.
std::optional<std::filesystem::path> relativeInside(std::string_view name);

// Regular files directly inside `folder`, as full paths sorted in plain string order.
// A missing or unreadable folder gives an empty list.
std::vector<std::string> listFilesSorted(const std::filesystem::path& folder);

} // namespace hb
