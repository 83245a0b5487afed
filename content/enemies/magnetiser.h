#pragma once
// The magnetiser: an enemy kind that holds its arms out and switches on a field along its aim
// that pushes (blue) or pulls (red) what it reaches (template "fighter_magnet").
namespace content {

inline constexpr const char* MagnetTemplate = "fighter_magnet";

// Template "fighter_magnet".
void registerMagnetiser();

} // namespace content
