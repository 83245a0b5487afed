#pragma once
// The authored physics layers: their names and which pairs collide.
namespace hb {
class PhysicsWorld;
class Engine;
} // namespace hb

namespace content {

// Layer that blocks the enemies' line of sight (walls and ground of the floors).
inline constexpr const char* SightLayerName = "Sight";

// Writes the 32 x 32 matrix and the layer names into the world.
void setupPhysicsLayers(hb::PhysicsWorld& world);
void setupPhysicsLayers(hb::Engine& engine);

} // namespace content
