// A floor stepping headless with N walking fighters (the real rig and its body logic), and the
// same rigs stepped by bare physics with every body component switched off, for the ratio.
// Counters: us_per_fighter is the time of one step divided by N.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/content.h"
#include "content/physics_layers.h"
#include "content/scenes/sandbox.h"
#include "engine/core/engine.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/pied.h"
#include "game/core/body/player_direction.h"

namespace {

struct Floor {
  hb::Engine engine;
  std::vector<PlayerDirection*> bodies;
  explicit Floor(int n) {
    content::registerAll();
    engine.random().setSeed(7);
    content::setupPhysicsLayers(engine);
    content::buildGround(engine, {{-400, 0}, {400, 0}}, -5, {0.3f, 0.3f, 0.3f, 1});
    for (int i = 0; i < n; ++i) {
      hb::SceneObject* o = engine.instantiate(i % 2 ? "fighter_enemy" : "fighter_ally",
                                              {float(i) * 3.0f - float(n) * 1.5f, 0});
      bodies.push_back(o->getComponent<PlayerDirection>());
    }
    engine.runSteps(25);
  }
  // Walks all of them back and forth, turning every 2 s.
  void steer(long long step) {
    const float x = (step / 100) % 2 ? -1.0f : 1.0f;
    for (auto* b : bodies) b->direction = {x, 0};
  }
  void bare() {
    for (auto* b : bodies)
      for (hb::Component* c :
           {(hb::Component*)b, (hb::Component*)b->jambe_1.get(), (hb::Component*)b->jambe_2.get(),
            (hb::Component*)b->piedScript1.get(), (hb::Component*)b->piedScript2.get(),
            (hb::Component*)b->corpsScript1.get(), (hb::Component*)b->corpsScript2.get()})
        c->setEnabled(false);
  }
};

void report(benchmark::State& state, int n) {
  state.counters["fighters"] = n;
  state.counters["us_per_fighter"] = benchmark::Counter(
      double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FloorWalkingFighters(benchmark::State& state) {
  const int n = int(state.range(0));
  Floor f(n);
  long long step = 0;
  for (auto _ : state) {
    f.steer(step++);
    f.engine.runSteps(1);
  }
  report(state, n);
}
BENCHMARK(BM_FloorWalkingFighters)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_FloorBarePhysicsRigs(benchmark::State& state) {
  const int n = int(state.range(0));
  Floor f(n);
  f.bare();
  for (auto _ : state) f.engine.runSteps(1);
  report(state, n);
}
BENCHMARK(BM_FloorBarePhysicsRigs)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace
