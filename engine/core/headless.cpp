/*
 * Runs one seeded scene for a number of fixed steps.
 */
#include "engine/core/headless.h"

namespace hb {

bool runHeadless(Engine& engine, const HeadlessRun& run) {
  // Comes before the load because scene builders can draw from it.
  engine.random().setSeed(run.seed);
  if (!engine.loadSceneNow(run.scene)) return false;
  engine.runSteps(run.steps);
  return true;
}

} // namespace hb
