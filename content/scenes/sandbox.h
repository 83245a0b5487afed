#pragma once
// The development scene: flat ground, a low step, a 30-degree slope and the player's fighter.
#include <vector>

#include "engine/core/math.h"

namespace hb {
class Engine;
class SceneObject;
} // namespace hb

namespace content {

// A static ground chain tagged as ground, drawn filled down to `bottom`.
hb::SceneObject& buildGround(hb::Engine& engine, const std::vector<hb::Vec2>& profile, float bottom,
                             hb::Color colour);

// The sandbox's ground profile, left to right.
std::vector<hb::Vec2> sandboxProfile();
inline constexpr hb::Vec2 SandboxPlayerStart{0, 0};

void registerSandbox();

} // namespace content
