#pragma once
// Shot templates: "projectile" (a bullet with its own hit burst) and "missile" (a homing
// bullet; its launcher sets `Dr` of its `missile`). Both start on the loose-object layer, where
// they meet only the level, until a launcher gives them a side hit layer.
#include "engine/core/math.h"

namespace hb {
class CircleCollider;
class Engine;
class SceneObject;
} // namespace hb

namespace content {

inline constexpr const char* ProjectileTemplate = "projectile";
inline constexpr const char* MissileTemplate = "missile";
inline constexpr float ProjectileRadius = 0.15f;
// Flight time of the pooled enemy shots, in physics steps (3 s).
inline constexpr int kShotFlightSteps = 150;

// A weightless bullet body on root: a trigger circle and a disc sprite.
hb::CircleCollider& shotBody(hb::SceneObject& root, float radius, hb::Color color);

void registerProjectileContent();

} // namespace content
