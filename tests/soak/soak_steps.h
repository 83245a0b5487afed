#pragma once
// Fixed steps a soak runs: HB_SOAK_STEPS when set to a positive number, else 30000 (ten minutes
// at 50 per second).
#include <cstdlib>

namespace soak {

inline long long soakSteps() {
  if (const char* s = std::getenv("HB_SOAK_STEPS"); s && *s) {
    char* end = nullptr;
    const long long n = std::strtoll(s, &end, 10);
    if (end && *end == '\0' && n > 0) return n;
  }
  return 30000;
}

} // namespace soak
