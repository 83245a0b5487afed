#include "content/physics_layers.h"

#include <array>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "game/core/body/body_constants.h"

namespace content {
namespace {

constexpr int kDefault = 0;
constexpr int kEffects = 2; // decoration bodies that touch nothing
constexpr int kSight = 13;

constexpr uint32_t bit(int l) { return 1u << l; }

// Rows of the matrix: the layers each layer collides with. Symmetric by construction below.
// Layers without a row collide with the level (Default, Sight) and one another like Default.
struct Row {
  int layer;
  uint32_t mask;
};
constexpr std::array kRows{
    // Corpses rest on the level and on loose objects; the living walk through them.
    Row{DeadBodyLayer, bit(kDefault) | bit(DeadBodyLayer) | bit(LooseObjectLayer) | bit(kSight)},
    Row{kEffects, 0},
    // Dropped weapons and released objects: level and corpses only.
    Row{LooseObjectLayer, bit(kDefault) | bit(DeadBodyLayer) | bit(LooseObjectLayer) | bit(kSight)},
    // Bodies of each side: the level, every body, and the other side's strikes.
    Row{PlayerSideLayer, bit(kDefault) | bit(kSight) | bit(PlayerSideLayer) | bit(EnemySideLayer) |
                             bit(EnemySideHitboxLayer)},
    Row{EnemySideLayer, bit(kDefault) | bit(kSight) | bit(PlayerSideLayer) | bit(EnemySideLayer) |
                            bit(PlayerSideHitboxLayer)},
    // Strikes: the level, the other side's bodies and strikes (clashes).
    Row{PlayerSideHitboxLayer,
        bit(kDefault) | bit(kSight) | bit(EnemySideLayer) | bit(EnemySideHitboxLayer)},
    Row{EnemySideHitboxLayer,
        bit(kDefault) | bit(kSight) | bit(PlayerSideLayer) | bit(PlayerSideHitboxLayer)},
};

} // namespace

void setupPhysicsLayers(hb::PhysicsWorld& world) {
  world.resetLayerCollisions();
  for (const Row& r : kRows)
    for (int other = 0; other < hb::kLayerCount; ++other)
      world.setLayerCollision(r.layer, other, false);
  for (const Row& r : kRows)
    for (int other = 0; other < hb::kLayerCount; ++other)
      if (r.mask & bit(other)) world.setLayerCollision(r.layer, other, true);

  world.setLayerName(kDefault, "Default");
  world.setLayerName(DeadBodyLayer, "DeadBody");
  world.setLayerName(kEffects, "Effects");
  world.setLayerName(LooseObjectLayer, "LooseObject");
  world.setLayerName(PlayerSideLayer, "PlayerSide");
  world.setLayerName(EnemySideLayer, "EnemySide");
  world.setLayerName(PlayerSideHitboxLayer, "PlayerSideHitbox");
  world.setLayerName(EnemySideHitboxLayer, "EnemySideHitbox");
  world.setLayerName(kSight, SightLayerName);
}

void setupPhysicsLayers(hb::Engine& engine) {
  setupPhysicsLayers(engine.service<hb::PhysicsWorld>());
}

} // namespace content
