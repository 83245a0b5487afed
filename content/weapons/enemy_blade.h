#pragma once
// The blade an enemy fights with (template "enemy_blade"): its own body hinged by the grip to
// the first hand, the weapon relay with its reporting trigger (off until a slash opens it), a
// mass shape that touches nothing, its sprite and swing trail.
#include "engine/core/math.h"

namespace hb {
class Collider;
class Engine;
class SceneObject;
class SpriteView;
} // namespace hb
class PlayerDirection;
class arme;

namespace content {

inline constexpr const char* EnemyBladeTemplate = "enemy_blade";
// Its ArmeSO record (records/armeso_enemy_blade.json).
inline constexpr const char* EnemyBladeRecord = "enemy_blade";

inline constexpr hb::Vec2 EnemyBladeGrip{0, -0.16f}; // hinge anchor in the blade's space
inline constexpr float EnemyBladeStart = -0.2f;
inline constexpr float EnemyBladeLength = 0.9f;
inline constexpr float EnemyBladeWidth = 0.1f;

// What a slash needs of a built blade.
struct EnemyBlade {
  hb::SceneObject* object = nullptr;
  arme* relay = nullptr;
  hb::Collider* hitBox = nullptr;
  hb::SpriteView* sprite = nullptr;
};

// Builds the blade under root (placed where the blade's origin goes).
EnemyBlade buildEnemyBlade(hb::SceneObject& root, hb::Engine& engine);

// Builds a blade under `parent` at the first hand of `body`, hinged to it, and gives the arm
// its weapon-holding state (arme set, controlArme on, the hand joint free).
EnemyBlade equipEnemyBlade(hb::Engine& engine, hb::SceneObject& parent, PlayerDirection& body);

void registerEnemyBlade();

} // namespace content
