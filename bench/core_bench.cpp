// Cost of one fixed step of the engine core: 2,000 components with empty hooks on 500
// objects (no physics), measured through Engine::runSteps.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {
struct Empty : hb::Component {
  void fixedUpdate() override {}
  void update() override {}
};
} // namespace

static void BM_CoreFixedStep2000Components(benchmark::State& state) {
  hb::Engine e;
  for (int i = 0; i < 500; ++i) {
    auto& o = e.createObject("o");
    for (int k = 0; k < 4; ++k) o.addComponent<Empty>();
  }
  e.runSteps(2);
  for (auto _ : state) e.runSteps(1);
  state.SetLabel("one frame with one fixed step");
}
BENCHMARK(BM_CoreFixedStep2000Components)->Unit(benchmark::kMicrosecond);
