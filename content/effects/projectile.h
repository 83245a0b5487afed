#pragma once
// Shot templates: "projectile" (a bullet with its own hit burst) and "missile" (a homing
// bullet; its launcher sets `Dr` of its `missile`). Both start on the loose-object layer, where
// they meet only the level, until a launcher gives them a side hit layer.
#include "engine/core/math.h"

namespace hb {
class Engine;
class SceneObject;
} // namespace hb

namespace content {

inline constexpr const char* ProjectileTemplate = "projectile";
inline constexpr const char* MissileTemplate = "missile";
inline constexpr float ProjectileRadius = 0.15f;

void registerProjectileContent();

} // namespace content
