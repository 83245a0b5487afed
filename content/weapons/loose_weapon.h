#pragma once
// A loose weapon lying on the ground: a light blade with a solid box collider, a switched-off
// hinge at its handle and the weapon relay. A kick that touches it picks it up.
#include "engine/core/math.h"

namespace hb {
class Engine;
class SceneObject;
} // namespace hb

namespace content {

inline constexpr const char* LooseWeaponTemplate = "loose_weapon";

inline constexpr hb::Vec2 LooseWeaponSize{0.1f, 0.8f};
inline constexpr float LooseWeaponMass = 0.4f;
// Where the sandbox leaves one: between the standing enemy and the player.
inline constexpr hb::Vec2 SandboxLooseWeaponAt{-3, 0};

// Template "loose_weapon".
void registerLooseWeapon();
// A loose weapon lying flat on the ground point `at`.
hb::SceneObject* placeLooseWeapon(hb::Engine& engine, hb::Vec2 at);

} // namespace content
