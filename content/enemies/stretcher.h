#pragma once
// The stretcher: an enemy kind whose rubber arms reach along the aim, seize what a hand
// touches and hold it while they shrink back (template "fighter_stretcher").
namespace content {

inline constexpr const char* StretcherTemplate = "fighter_stretcher";

// Template "fighter_stretcher".
void registerStretcher();

} // namespace content
