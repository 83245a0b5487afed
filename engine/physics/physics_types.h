#pragma once
// Small enums and constants shared by the physics components.
#include <cstdint>

namespace hb {

inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr uint32_t layerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u;
}

enum class BodyType { Dynamic, Kinematic, Static };

// Force: a force for the coming step (N). Impulse: an instant change of momentum (N s).
enum class ForceMode { Force, Impulse };

// RigidBody constraint bits.
enum RigidbodyConstraints : unsigned {
  kFreezeNone = 0,
  kFreezePositionX = 1,
  kFreezePositionY = 2,
  kFreezePosition = kFreezePositionX | kFreezePositionY,
  kFreezeRotation = 4,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

} // namespace hb
