#pragma once
// ForceField masks aimed at the owner's opponents.
#include <cstdint>

#include "engine/physics/physics_types.h"
#include "game/core/body/body_constants.h"

namespace side_mask {

// Moves `from` to `to` in the mask when only `from` is set.
constexpr uint32_t swapBit(uint32_t mask, int from, int to) {
  const uint32_t f = hb::layerBit(from), t = hb::layerBit(to);
  return (mask & f) && !(mask & t) ? (mask & ~f) | t : mask;
}

// The mask turned to the opposing side: for an ally, the enemies' body and hit layers (10, 12)
// in place of the player's (9, 11), and the reverse otherwise. A pair whose two bits are both
// set or both clear stays as it is.
constexpr uint32_t opposing(uint32_t mask, bool ally) {
  if (ally)
    return swapBit(swapBit(mask, PlayerSideLayer, EnemySideLayer), PlayerSideHitboxLayer,
                   EnemySideHitboxLayer);
  return swapBit(swapBit(mask, EnemySideLayer, PlayerSideLayer), EnemySideHitboxLayer,
                 PlayerSideHitboxLayer);
}

} // namespace side_mask
