// A headless start and the first floor's load, as a fresh process meets them: each iteration
// forks a child that registers the content, makes the engine and loads the start scene (the
// menu) with the null audio back-end, then loads floor 1; it reports both wall times to the
// parent. What a process makes once (records, sound clips) is made in every child, so the
// figures hold only when nothing else ran in this process first: run it on its own
// (--benchmark_filter=BM_HeadlessStart).
// Counters: start_ms (content registered, engine made, start scene loaded), floor_ms (the
// first floor's scene load).
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/content.h"
#include "content/scenes/floor.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "game/world/flow/game_instance.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Times {
  double startMs = -1;
  double floorMs = -1;
};

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// In the child: the start as the headless game does it, then the first floor.
Times startAndLoad(const std::filesystem::path& data) {
  Times t;
  hb::log::setMinLevel(hb::log::Level::Error);
  const auto t0 = Clock::now();
  content::registerAll();
  hb::Engine engine;
  engine.service<hb::Platform>().setDataFolder(data);
  engine.random().setSeed(7);
  if (!engine.loadSceneNow(hb::Registry::get().sceneName(0))) return t;
  t.startMs = msSince(t0);
  if (!GameInstance::get()) return t;
  GameInstance::get()->Level = 1;
  const auto t1 = Clock::now();
  if (!engine.loadSceneNow(content::FloorSceneName)) return t;
  t.floorMs = msSince(t1);
  return t;
}

Times inChild() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "hb-start-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return {};
  int fd[2];
  if (::pipe(fd) != 0) return {};
  Times t;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fd[0]);
    ::setenv("HINGEBORN_DATA_DIR", tmpl.c_str(), 1);
    Times c = startAndLoad(tmpl);
    (void)!::write(fd[1], &c, sizeof c);
    ::_exit(0);
  }
  ::close(fd[1]);
  if (pid > 0) {
    if (::read(fd[0], &t, sizeof t) != ssize_t(sizeof t)) t = {};
    ::waitpid(pid, nullptr, 0);
  }
  ::close(fd[0]);
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
  return t;
}

void BM_HeadlessStart(benchmark::State& state) {
  if (hb::Registry::get().scene("menu")) {
    state.SkipWithError("the content was made in this process already: run this one alone");
    return;
  }
  double start = 0, floor = 0;
  long long n = 0;
  for (auto _ : state) {
    Times t = inChild();
    if (t.startMs < 0 || t.floorMs < 0) {
      state.SkipWithError("the start or the floor failed");
      return;
    }
    start += t.startMs;
    floor += t.floorMs;
    ++n;
  }
  state.counters["start_ms"] = start / double(n);
  state.counters["floor_ms"] = floor / double(n);
}
BENCHMARK(BM_HeadlessStart)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
