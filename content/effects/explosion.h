#pragma once
// Explosion templates. Each is a static circular trigger on the default layer (which meets the
// bodies of both sides), a translucent disc that follows the growing radius, and a timer that
// switches the object off after its lifetime.
//   "explosion": the reusable one; its user writes Damage, Size 0 and MaxSize and activates it
//     (placeExplosion gives one switched off). Hits the enemies' side unless noPlayer is set.
//   "explosion_blast": placed, hurts and stuns both sides.
//   "explosion_toxic": placed, stuns and enlarges both sides.
//   "explosion_attrac": placed, turns the characters it touches to the player's side.
#include "engine/core/math.h"

namespace hb {
class Engine;
class SceneObject;
} // namespace hb
class explosion;

namespace content {

inline constexpr const char* ExplosionTemplate = "explosion";
inline constexpr const char* ExplosionBlastTemplate = "explosion_blast";
inline constexpr const char* ExplosionToxicTemplate = "explosion_toxic";
inline constexpr const char* ExplosionAttracTemplate = "explosion_attrac";

// Lifetimes in physics steps: the radius is at 95 % of its target after 29 updates.
inline constexpr int kExplosionSteps = 40;
inline constexpr int kToxicExplosionSteps = 50;

// Authored values of the placed variants.
inline constexpr float kBlastDamage = 30;
inline constexpr float kBlastSize = 4;
inline constexpr float kBlastStun = 3;
inline constexpr float kToxicSize = 3;
inline constexpr float kToxicStun = 2;
inline constexpr float kAttracSize = 5;

// A reusable "explosion", switched off, at pos under parent (scene root when null).
explosion& placeExplosion(hb::Engine& e, hb::Vec2 pos, hb::SceneObject* parent = nullptr);

void registerExplosionContent();

} // namespace content
