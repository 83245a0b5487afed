#pragma once
// Runs a scene without a window: loads it, seeds the shared generator and steps it N fixed
// steps through the normal frame loop (one fixed step per frame at time scale 1).
#include <cstdint>
#include <string>

#include "engine/core/engine.h"

namespace hb {

struct HeadlessRun {
  std::string scene;
  long long steps = 0;
  uint64_t seed = 1;
};

// False (and logged) if the scene is unknown.
bool runHeadless(Engine& engine, const HeadlessRun& run);

} // namespace hb
