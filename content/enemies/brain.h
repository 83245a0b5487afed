#pragma once
// The brain: an enemy kind that looses rays from its head and bursts out of a curled ball with
// a repelling shield (templates "fighter_brain" and "brain_ray"), and the brain boss of section
// 7, a bigger one with a boss's life (template "boss_brain").
namespace content {

inline constexpr const char* BrainTemplate = "fighter_brain";
inline constexpr const char* BrainRayTemplate = "brain_ray";
inline constexpr const char* BrainBossTemplate = "boss_brain";

void registerBrain();

} // namespace content
