#pragma once
// The heavy gauntlet: a fist on its own body over the end of the hand, hinged to it, with the
// weapon relay and its reporting collider (off until a use opens it), a mass shape that touches
// nothing, its sprite and trail. The player's gauntlet (power 4, template "gauntlet") carries
// the GantPl ability with its record ("GantPl" in records/punch_gauntlet.json); enemies wear
// the same fist.
#include "engine/core/math.h"

namespace hb {
class Collider;
class Engine;
class RigidBody;
class SceneObject;
class SpriteView;
} // namespace hb
class arme;

namespace content {

// Template name; entry 2 of the controller's power template list.
inline constexpr const char* GauntletTemplate = "gauntlet";
inline constexpr const char* GauntletRecord = "GantPl";

// Layout in the fist's local space, its origin on the hand's centre, the knuckles along -y.
inline constexpr hb::Vec2 GauntletGrip{0, -0.08f}; // hinge anchor
inline constexpr hb::Vec2 GauntletSize{0.26f, 0.3f};
inline constexpr float GauntletCentre = -0.14f;

// What an ability needs of a built fist.
struct Gauntlet {
  hb::RigidBody* body = nullptr;
  arme* relay = nullptr;
  hb::Collider* hitBox = nullptr;
  hb::SpriteView* sprite = nullptr;
  hb::SceneObject* trail = nullptr;
};

// Builds the fist on root (placed where the fist's origin goes), its relay on `layer`.
Gauntlet buildGauntlet(hb::SceneObject& root, hb::Engine& engine, int layer, hb::Color colour);

void registerGauntletContent();

} // namespace content
