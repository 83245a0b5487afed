// The hingeborn executable: a window (or none, headless), the start scene, a fixed 50 Hz step
// and one frame drawn per loop; options in app/options.h.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <thread>

#include "app/options.h"
#include "content/content.h"
#include "content/report.h"
#include "content/scenes/floor.h"
#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/replay.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "game/world/flow/game_instance.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;
void onSignal(int) { interrupted = 1; }

// Run on after a replay's last touch when no --steps is given, so the touch's effect plays out.
constexpr double kReplayTailSeconds = 2;

// The scene to start: a name, or digits for a build index; empty picks the start scene (the
// menu at build index 0 once it exists, else the sandbox). Empty result: error set.
std::string resolveScene(const std::string& asked, std::string& error) {
  const hb::Registry& reg = hb::Registry::get();
  auto known = [&] {
    std::string names;
    for (auto& n : reg.sceneNames()) names += (names.empty() ? "" : ", ") + n;
    return names.empty() ? std::string("none") : names;
  };
  if (asked.empty()) {
    if (std::string menu = reg.sceneName(0); !menu.empty()) return menu;
    if (reg.scene("sandbox")) return "sandbox";
    error = "no start scene is registered (scenes: " + known() + ")";
    return {};
  }
  if (std::all_of(asked.begin(), asked.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int index = -1;
    app::detail::parseNumber(std::string_view(asked), index);
    std::string name = reg.sceneName(index);
    if (name.empty()) error = "no scene with build index " + asked + " (scenes: " + known() + ")";
    return name;
  }
  if (!reg.scene(asked)) {
    error = "unknown scene '" + asked + "' (scenes: " + known() + ")";
    return {};
  }
  return asked;
}

} // namespace

int main(int argc, char** argv) {
  const auto wallStart = std::chrono::steady_clock::now();
  app::ParsedOptions parsed = app::parseOptions(argc, argv);
  if (!parsed.ok()) {
    std::cerr << "hingeborn: " << parsed.error << "\n" << app::usage();
    return 2;
  }
  const app::Options& opt = parsed.options;
  if (opt.help) {
    std::cout << app::usage();
    return 0;
  }

  if (std::string missing = content::checkContent(); !missing.empty()) {
    std::cerr << "hingeborn: " << missing << "\n";
    return 1;
  }
  content::registerAll();
  std::string error;
  const std::string scene = resolveScene(opt.floor ? content::FloorSceneName : opt.scene, error);
  if (scene.empty()) {
    std::cerr << "hingeborn: " << error << "\n" << app::usage();
    return 2;
  }
  std::vector<hb::ReplayEvent> replay;
  if (!opt.replay.empty()) {
    hb::ReplayParse r = hb::loadReplay(opt.replay);
    if (!r.ok()) {
      std::cerr << "hingeborn: replay " << r.error << "\n";
      return 2;
    }
    replay = std::move(r.events);
  }

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::signal(SIGHUP, onSignal); // a closed terminal ends the run as cleanly as a kill

  // The window outlives the engine: the renderer's textures go before the window's renderer.
  hb::Window window;
  hb::Engine engine;
  const uint64_t seed = opt.seed ? *opt.seed : std::random_device{}();
  engine.random().setSeed(seed);

  auto& renderer = engine.service<hb::Renderer>();
  auto& input = engine.service<hb::InputService>();
  auto& audio = engine.service<hb::AudioService>();
  bool headless = opt.headless;
  if (!headless) {
    if (window.open("hingeborn")) {
      renderer.attachWindow(window);
      hb::Vec2 s = window.size();
      input.setScreenSize(int(s.x), int(s.y));
      audio.useMixer(); // stays silent (null) without a device
    } else {
      std::cerr << "hingeborn: no display to open a window on; use --headless to run without one\n";
      return 2;
    }
  }
  const bool replayEnds = !replay.empty() && opt.steps < 0;
  if (headless && opt.width > 0) {
    renderer.setVirtualScreenSize(opt.width, opt.height);
    input.setScreenSize(opt.width, opt.height);
  }
  if (!replay.empty()) input.playReplay(std::move(replay));

  if (!engine.loadSceneNow(scene)) {
    std::cerr << "hingeborn: scene '" << scene << "' failed to load\n";
    return 1;
  }
  // The floor scene's bootstrap reads the floor from the game state when it starts.
  if (opt.floor) {
    if (GameInstance* gi = GameInstance::get()) gi->Level = opt.floor - 1;
  }

  const long long target = opt.steps;
  std::optional<double> replayDoneAt; // unscaled time of the first frame after the last touch
  auto stepsLeft = [&] { return target - engine.time().stepCount; };
  // Checked once per frame: the step target, or the replay's end and its tail.
  auto finished = [&] {
    if (target >= 0) return stepsLeft() <= 0;
    if (!replayEnds || input.replayPlaying()) return false;
    const double now = engine.time().unscaledTime;
    if (!replayDoneAt) replayDoneAt = now;
    return now - *replayDoneAt >= kReplayTailSeconds;
  };
  const int maxSteps = engine.time().maxStepsPerFrame;
  if (headless) {
    // One fixed step per frame of 1/50 s; a long pause (time scale 0) with nothing left to
    // replay ends the run rather than spinning forever.
    long long idle = 0;
    while (!interrupted && !engine.quitRequested() && !finished()) {
      const long long before = engine.time().stepCount;
      engine.frame(1.0f / 50.0f);
      idle = engine.time().stepCount == before ? idle + 1 : 0;
      if (idle > 50 * 600 && !input.replayPlaying()) {
        hb::log::warn("no fixed step for 10 minutes of frames (time scale 0?): stopping");
        break;
      }
    }
  } else {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!interrupted && !engine.quitRequested() && !finished()) {
      input.pollSdl();
      if (engine.quitRequested()) break;
      const auto now = Clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      dt = std::clamp(dt, 0.0f, 0.1f);
      if (target >= 0)
        engine.time().maxStepsPerFrame = int(std::min<long long>(maxSteps, stepsLeft()));
      engine.frame(dt); // steps, updates, then the renderer draws and presents
      engine.time().maxStepsPerFrame = maxSteps;
      // Without vsync, leave the processor some rest.
      if (Clock::now() - now < std::chrono::milliseconds(2))
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  int rc = 0;
  if (!opt.screenshot.empty()) {
    hb::Vec2 size = renderer.screenSize();
    if (!renderer.saveScreenshot(opt.screenshot, int(size.x), int(size.y))) {
      std::cerr << "hingeborn: cannot write the screenshot " << opt.screenshot << "\n";
      rc = 1;
    }
  }
  if (opt.report) {
    nlohmann::json j;
    j["steps"] = engine.time().stepCount;
    j["seconds"] = engine.time().time; // game time: the same for the same seed and replay
    j["wallSeconds"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    j["seed"] = seed;
    j["scene"] = engine.activeSceneName();
    if (j["scene"] == content::FloorSceneName) j["floor"] = GameInstance::levelData + 1;
    content::fillReport(engine, j);
    std::cout << j.dump() << std::endl;
  }
  renderer.detachWindow();
  return rc;
}
