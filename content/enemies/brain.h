#pragma once
// The brain: an enemy kind that looses rays from its head and bursts out of a curled ball with
// a repelling shield (templates "fighter_brain" and "brain_ray").
namespace content {

inline constexpr const char* BrainTemplate = "fighter_brain";
inline constexpr const char* BrainRayTemplate = "brain_ray";

void registerBrain();

} // namespace content
