// The built game run as a player or a script runs it: exit codes, reports, replays, the story
// floor option, signals, determinism, the content folder, the installed layout, a quiet start.
// Every run gets its own data folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/input/replay.h"
#include "engine/render/png.h"
#include "tests/app/game_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using apptest::Finished;
using apptest::Process;
using hbtest::TempDir;

// How often a line occurs in a text.
size_t count(const std::string& text, const std::string& line) {
  // The search resumes one character after each match, so overlapping matches count too.
  size_t n = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

// Without a built game the tests are skipped, not failed. Saves go to one temporary folder and the
// tests' own input files to another.
class Game : public ::testing::Test {
protected:
  void SetUp() override {
    if (!fs::exists(apptest::gameBinary())) GTEST_SKIP() << "not built: " << apptest::gameBinary();
  }
  Finished run(const std::string& args, Process::Env env = {}) {
    return apptest::runGame(args, data.path(), std::move(env));
  }
  fs::path file(const std::string& name, const std::string& text) {
    hbtest::writeFile(files / name, text);
    return files / name;
  }
  TempDir data, files;
};

TEST_F(Game, BadOptionsExitWithCodeTwo) {
  EXPECT_EQ(run("--bogus").code, 2);
  // The option is the last word, so its value is missing.
  EXPECT_EQ(run("--headless --steps").code, 2);
  EXPECT_EQ(run("--headless --scene no_such_scene --steps 1").code, 2);
  EXPECT_EQ(run("--headless --scene 999 --steps 1").code, 2);
  // One past the last story floor; 80 is accepted in the floor test below.
  EXPECT_EQ(run("--headless --floor 81 --steps 1").code, 2);
  EXPECT_EQ(run("--headless --replay /nonexistent/replay.txt --steps 1").code, 2);
  EXPECT_EQ(run("--help").code, 0);
}

TEST_F(Game, ReplayWithABadLineIsRefusedBeforeTheRun) {
  auto good = file("good.txt", "# a tap\n0.1 0 began 0.5 0.5\n0.3 0 ended 0.5 0.5\n");
  // The bad line follows a good one, so a check of the first line alone would let this file
  // through.
  auto bad = file("bad.txt", "0.1 0 began 0.5 0.5\n0.2 0 flew 0.5 0.5\n");
  EXPECT_EQ(run("--headless --scene sandbox --steps 20 --replay " + good.string()).code, 0);
  EXPECT_EQ(run("--headless --scene sandbox --steps 20 --replay " + bad.string()).code, 2);
}

TEST_F(Game, ReplaysThatAreNotSmallRegularFilesAreRefusedWithAShortMessage) {
  // The full 100,000 digits serve the case that breaks the length limit; the last case takes 900
  // of them, which fit within it.
  const std::string field(100'000, '7');
  fs::path big = files / "big.txt";
  {
    std::ofstream out(big, std::ios::binary);
    const std::string line = "0 0 began 0.5 0.5\n0.1 0 ended 0.5 0.5\n";
    // The loop stops only once the bytes written exceed the limit. Each line is a valid touch, so
    // size is the one reason left to refuse the file.
    for (size_t n = 0; n <= hb::kMaxReplayBytes; n += line.size()) out << line;
  }
  // Each path must be refused for its own reason. /dev/zero never ends, so a reader that went on
  // to its end would never return. In the last case the letter after the digits spoils the number,
  // not its length.
  struct Case {
    std::string path, reason;
  } cases[] = {
      {"/dev/zero", "not a regular file"},
      {files.path().string(), "not a regular file"},
      {big.string(), "larger than the limit"},
      {file("long.txt", "0 0 began " + field + " 0.5\n").string(), "above the limit"},
      {file("field.txt", "0 0 began 0." + field.substr(0, 900) + "x 0.5\n").string(), "bad x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Finished f = run("--headless --scene sandbox --steps 5 --replay " + c.path);
    EXPECT_EQ(f.code, 2);
    EXPECT_NE(f.err.find(c.reason), std::string::npos) << f.err;
    // The long fields have 900 and 100,000 characters, so a message that quoted either in full
    // would break this bound.
    EXPECT_LT(f.err.size(), 300u) << "quotes only an excerpt";
  }
}

TEST_F(Game, HeadlessRunReportsGameTimeAndSavesACompressedScreenshot) {
  const fs::path shot = files / "shot.png";
  Finished f =
      run("--headless --scene sandbox --steps 30 --seed 5 --report --screenshot " + shot.string());
  ASSERT_EQ(f.code, 0) << f.err;
  auto j = f.report();
  ASSERT_FALSE(j.is_discarded()) << f.out;
  EXPECT_EQ(j["steps"], 30);
  // The game runs 50 steps per second, so 30 steps make 0.6 s however long the run really took.
  EXPECT_NEAR(j["seconds"].get<double>(), 30 / 50.0, 1e-4) << "game time, not the clock's";
  EXPECT_TRUE(j["wallSeconds"].is_number());
  EXPECT_EQ(j["seed"], 5);
  // The sandbox is not a story floor, so the report must leave the key out.
  EXPECT_FALSE(j.contains("floor"));

  hb::Image img = hb::readPng(shot.string());
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  hb::Color sky = img.pixel(2, 2);
  EXPECT_GT(sky.r + sky.g + sky.b, 0.1f) << "the camera's background, not an empty frame";
  EXPECT_EQ(sky.a, 1.0f);
  // Stored uncompressed, a 1280 x 720 frame is 3.7 MB; a compressed one is a small fraction.
  EXPECT_LT(fs::file_size(shot), 1u << 20);
}

TEST_F(Game, AReplayAloneEndsShortlyAfterItsLastTouch) {
  const auto tap = file("tap.txt", "0.1 0 began 0.5 0.5\n0.3 0 ended 0.5 0.5\n");
  Finished alone = run("--headless --scene sandbox --report --replay " + tap.string());
  ASSERT_EQ(alone.code, 0) << alone.err;
  const long long steps = alone.report()["steps"];
  // At 50 steps per second the touch at 0.3 s falls on step 15 and two seconds add 100, giving
  // about 115. The bounds, 105 and 125, leave ten steps either way.
  EXPECT_GE(steps, 15 + 90); // the last touch at 0.3 s, then about two seconds
  EXPECT_LE(steps, 15 + 110);
  // An explicit step count takes precedence over the replay's own end, so this run goes on well
  // past it.
  Finished longer = run("--headless --scene sandbox --report --steps 300 --replay " + tap.string());
  ASSERT_EQ(longer.code, 0) << longer.err;
  EXPECT_EQ(longer.report()["steps"], 300);
}

TEST_F(Game, FloorStartsTheChosenStoryFloor) {
  // The first floor, one from further up and the last one accepted.
  for (int floor : {1, 11, 80}) {
    SCOPED_TRACE(floor);
    Finished f = run("--headless --floor " + std::to_string(floor) + " --steps 10 --report");
    ASSERT_EQ(f.code, 0) << f.err;
    auto j = f.report();
    EXPECT_EQ(j["scene"], "floor");
    EXPECT_EQ(j["floor"], floor);
  }
}

TEST_F(Game, WithoutADisplayAndWithoutHeadlessItSaysSoAndExitsTwo) {
  // The x11 driver is forced and both display variables are removed, so the result does not depend
  // on whether the tests run on a desktop.
  Finished f = run(
      "--scene sandbox --steps 5",
      {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
  EXPECT_EQ(f.code, 2);
  EXPECT_NE(f.err.find("no display"), std::string::npos) << f.err;
  EXPECT_NE(f.err.find("--headless"), std::string::npos) << f.err;
}

TEST_F(Game, HangupAndTerminateEndTheRunCleanly) {
  for (int sig : {SIGHUP, SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    // Process is used directly because runGame returns only after the game has ended, and the
    // signal needs a live pid. With no step count or replay given, the run is left for the signal
    // to end.
    Process game(apptest::gameBinary(), {"--headless", "--scene", "sandbox", "--report"},
                 {{"HINGEBORN_DATA_DIR", data.path().string()}});
    // The first log line comes from the engine, made after the handlers are in place.
    for (int i = 0; i < 3000 && game.errSoFar().empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above gives up after about 30 seconds (3000 x 10 ms). If this fails, the Process
    // destructor kills the game.
    ASSERT_FALSE(game.errSoFar().empty());
    ::kill(game.pid(), sig);
    Finished f = game.wait();
    // A signal left to its default action would end the process and be recorded here; 0 means the
    // game caught it and exited by itself.
    EXPECT_EQ(f.signal, 0) << "killed instead of ending the run";
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_TRUE(f.report().contains("steps")) << "the exit path ran: " << f.out;
  }
}

TEST_F(Game, TheSameSeedAndReplayGiveTheSameWorld) {
  const std::string replay = std::string(HB_SOURCE_DIR) + "/content/replays/hold_right_5s.txt";
  // Returns a pointer because a Process can be neither copied nor moved. The run has already
  // started when this returns.
  auto start = [&](const std::string& scene, int seed) {
    return std::make_unique<Process>(
        apptest::gameBinary(),
        std::vector<std::string>{"--headless", "--scene", scene, "--steps", "3000", "--seed",
                                 std::to_string(seed), "--replay", replay, "--report"},
        Process::Env{{"HINGEBORN_DATA_DIR", (data / (scene + std::to_string(seed))).string()}});
  };
  // All six runs at once: each is a separate game.
  struct Runs {
    std::string scene;
    std::unique_ptr<Process> a, b, other;
  };
  std::vector<Runs> runs;
  for (const char* scene : {"floor", "sandbox"})
    runs.push_back({scene, start(scene, 11), start(scene, 11), start(scene, 12)});
  // Waiting begins only after every run has started, so they overlap; waiting inside the loop
  // above would run them one after another.
  for (Runs& r : runs) {
    SCOPED_TRACE(r.scene);
    auto a = r.a->wait().report(), b = r.b->wait().report(), other = r.other->wait().report();
    ASSERT_FALSE(a.is_discarded() || b.is_discarded() || other.is_discarded());
    EXPECT_EQ(a["steps"], 3000);
    // Equal hashes say little about an almost empty world, so the scene must hold more than ten
    // bodies.
    EXPECT_GT(a["bodies"].get<int>(), 10);
    // Real time differs even between identical runs, so it is taken out before the whole reports
    // are compared as text.
    for (auto* j : {&a, &b, &other}) j->erase("wallSeconds");
    EXPECT_EQ(a.dump(), b.dump());
    EXPECT_EQ(a["bodyHash"], b["bodyHash"]);
    // Guards against a hash that ignores the world: without it, a constant value would satisfy the
    // checks above.
    EXPECT_NE(a["bodyHash"], other["bodyHash"]) << "the seed changes the world";
  }
}

TEST_F(Game, AStartWithoutSoundOrAdvertsSaysSoOnceEach) {
  // A window on the dummy video driver, and ALSA asked for a device that does not exist.
  Finished f = run("--steps 60", {{"SDL_VIDEODRIVER", "dummy"},
                                  {"SDL_AUDIODRIVER", "alsa"},
                                  {"AUDIODEV", "hb_no_such_device"}});
  ASSERT_EQ(f.code, 0) << f.err;
  // Exactly one: zero would mean the player is not told, and more would mean the message repeats
  // during the 60 steps.
  EXPECT_EQ(count(f.err, "sound off: no audio device"), 1u) << f.err;
  EXPECT_EQ(count(f.err, "adverts off: no ad settings"), 1u) << f.err;
  // The ALSA library prints its own errors to standard error with this prefix, and a quiet start
  // must not let them through.
  EXPECT_EQ(count(f.err, "ALSA lib"), 0u) << f.err;
  EXPECT_EQ(count(f.err, "[warning] advertising"), 0u) << f.err;
  EXPECT_EQ(count(f.err, "[warning] AdManager"), 0u) << f.err;
}

} // namespace
