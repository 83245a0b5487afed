#pragma once
// The one shared, seedable generator (PCG32), so a seeded run repeats exactly.
#include <cstdint>

#include "engine/core/math.h"

namespace hb {

class Random {
public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint32_t next();
  // Integer in [a, b], both ends included (a > b is swapped).
  int range(int a, int b);
  // Integer in [a, b); returns a when the range is empty.
  int rangeExclusive(int a, int b);
  // Float in [a, b], both ends included.
  float range(float a, float b);
  // Uniform float in [0, 1].
  float value();
  // Uniform point inside the unit circle.
  Vec2 insideUnitCircle();

private:
  uint64_t state_ = 0, inc_ = 0;
};

} // namespace hb
