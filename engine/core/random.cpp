/*
 * Advances a 64-bit linear congruential state and scrambles each old state into 32 output bits.
 * The other draws are built on next(), so the number and order of calls decide a seeded run.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <utility>

namespace hb {

void Random::setSeed(uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  next();
  state_ += seed ^ 0x853c49e6748fea9bULL;
  next();
}

uint32_t Random::next() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
  auto rot = uint32_t(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::range(int a, int b) {
  if (a > b) std::swap(a, b);
  // Worked out in 64 bits: the full int range gives a span of 2^32, too large for 32.
  uint64_t span = uint64_t(int64_t(b) - int64_t(a)) + 1;
  return int(int64_t(a) + int64_t(next() % span));
}

int Random::rangeExclusive(int a, int b) {
  if (b <= a) return a;
  uint64_t span = uint64_t(int64_t(b) - int64_t(a));
  return int(int64_t(a) + int64_t(next() % span));
}

float Random::value() { return float(next()) / 4294967295.0f; }

float Random::range(float a, float b) {
  // The blend can round one step past b; the result stays within the two ends.
  float r = a + (b - a) * value();
  return a <= b ? std::clamp(r, a, b) : std::clamp(r, b, a);
}

// Points of the square outside the circle are redrawn, so the number of draws used varies.
Vec2 Random::insideUnitCircle() {
  for (;;) {
    Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

} // namespace hb
