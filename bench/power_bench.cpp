// Power switching as a player does it: the sandbox with the player's fighter, its powers
// equipped in turn, each followed by the sword (the sword by the base punch), one switch and
// one fixed step per iteration (the step runs the frame's end, where a power put away goes).
// The stamina is kept full, so no switch is forced. Time per iteration is one switch and one
// step; BM_PowerNoSwitch steps the same world without switching, so the difference is the
// switch's own cost. Counters (this thread's processor time, true on a loaded machine):
// us_thread per iteration, us_equip the switch call alone (the step then holds the frame's end).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/thread_clock.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "game/player/combat_control.h"
#include "game/player/player_power.h"
#include "game/world/objects/power_up.h"

namespace {

constexpr long long kSettleSteps = 50;

struct Sandbox {
  std::filesystem::path dir;
  std::unique_ptr<hb::Engine> engine;
  combatControl* cc = nullptr;

  Sandbox() {
    hb::log::setMinLevel(hb::log::Level::Error);
    content::registerAll();
    std::string tmpl = (std::filesystem::temp_directory_path() / "hb-bench-XXXXXX").string();
    if (char* p = ::mkdtemp(tmpl.data())) dir = p;
    ::setenv("HINGEBORN_DATA_DIR", dir.c_str(), 1);
    engine = std::make_unique<hb::Engine>();
    engine->service<hb::Platform>().setDataFolder(dir);
    engine->random().setSeed(7);
    if (!engine->loadSceneNow("sandbox")) return;
    engine->runSteps(kSettleSteps); // the controller's init equips the sword
    // A pick-up touched would save the slots to disk in the middle of the timing.
    for (PowerUp* u : engine->findAll<PowerUp>()) u->object().setActive(false);
    cc = engine->findFirst<combatControl>();
  }
  ~Sandbox() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    hb::log::setMinLevel(hb::log::Level::Info);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
};

// The power of switch i: 1, 2, 2, 0, 3, 2, 4, 2 ... 9, 2, and again.
int powerOf(long long i) {
  const int p = int(i / 2 % power::kCount) + 1;
  if (i % 2 == 0) return p;
  return p == power::kSword ? 0 : power::kSword;
}

void run(benchmark::State& state, bool switching) {
  Sandbox s;
  if (!s.cc) {
    state.SkipWithError("no sandbox player");
    return;
  }
  long long i = 0;
  double cpu = 0, equip = 0;
  for (auto _ : state) {
    const double t0 = benchclock::threadSeconds();
    s.cc->stam = 1;
    if (switching) {
      const int p = powerOf(i++);
      if (s.cc->SecondPowerValue != p) s.cc->equipPower(p);
    }
    const double t1 = benchclock::threadSeconds();
    s.engine->runSteps(1);
    const double t2 = benchclock::threadSeconds();
    equip += t1 - t0;
    cpu += t2 - t0;
  }
  const double n = double(std::max<int64_t>(state.iterations(), 1));
  state.counters["us_thread"] = cpu * 1e6 / n;
  state.counters["us_equip"] = equip * 1e6 / n; // the switch call itself
}

void BM_PowerSwitch(benchmark::State& state) { run(state, true); }
void BM_PowerNoSwitch(benchmark::State& state) { run(state, false); }

} // namespace

BENCHMARK(BM_PowerSwitch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PowerNoSwitch)->Unit(benchmark::kMicrosecond);
