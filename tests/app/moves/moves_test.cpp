// The player's special moves played through the real game: each replay in content/replays
// taps the real on-screen controls on the floor scene, and the executable's report says what
// the moves did. The data folder is a fresh one per run, holding only a full stamina (the
// state of a player a few floors in), so the slot buttons show from the start.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

#include "engine/platform/key_value_store.h"
#include "game/world/flow/stored_values.h"
#include "tests/support/temp_dir.h"

namespace {

// The built executable sits beside the tests' build folder.
std::filesystem::path binary() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path().parent_path() / "app" / "hingeborn";
}

struct Move {
  const char* replay; // in content/replays
  const char* name;   // its field under "moves" in the report
  int steps;
};

// Plays one replay with seed 1 and returns the report (null when the run failed).
nlohmann::json play(const Move& m) {
  hbtest::TempDir data;
  hb::KeyValueStore store(data / hb::KeyValueStore::kFileName);
  writeStored(store, StoredKey::energySetting, 1.0f);
  if (!store.save()) return {};
  const std::string replay = std::string(HB_SOURCE_DIR) + "/content/replays/" + m.replay;
  const std::string cmd = "HINGEBORN_DATA_DIR=" + data.path().string() + " " + binary().string() +
                          " --headless --scene floor --seed 1 --steps " + std::to_string(m.steps) +
                          " --replay " + replay + " --report 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  std::string out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  const int status = pclose(p);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  // The report is the last line.
  while (!out.empty() && out.back() == '\n') out.pop_back();
  const size_t nl = out.rfind('\n');
  return nlohmann::json::parse(nl == std::string::npos ? out : out.substr(nl + 1), nullptr, false);
}

// Within this many steps of its end the fighter stands again.
constexpr int kStandWithin = 150;

class Moves : public ::testing::TestWithParam<Move> {
protected:
  void SetUp() override {
    if (!std::filesystem::exists(binary())) GTEST_SKIP() << "not built: " << binary();
  }
};

TEST_P(Moves, ReplayRunsTheMoveToItsEndAndTheFighterStandsAgain) {
  const Move& m = GetParam();
  const nlohmann::json r = play(m);
  ASSERT_TRUE(r.is_object() && r.contains("moves")) << m.replay << ": no report";
  const auto& moves = r["moves"];
  for (const char* other : {"rageKick", "dashKick", "taunt", "release"}) {
    const auto& mv = moves[other];
    if (std::string(other) != m.name) {
      EXPECT_EQ(mv["uses"], 0) << m.replay << " also started " << other;
      continue;
    }
    EXPECT_GE(mv["uses"].get<int>(), 1) << m.replay;
    EXPECT_EQ(mv["ends"], mv["uses"]) << m.replay << ": a use is still running";
    const int stood = mv["standsAfter"].get<int>();
    EXPECT_GE(stood, 0) << m.replay << ": the fighter never stood again";
    EXPECT_LE(stood, kStandWithin) << m.replay;
  }
  EXPECT_TRUE(r["player"]["hp"].get<float>() > 0) << m.replay;

  // The rage kick is fired from a full meter and empties it; its own rules fill it again (a
  // hit adds to it, a fast run-up sets it). The power release empties it too.
  const auto& rage = r["rage"];
  if (std::string(m.name) == "rageKick") {
    EXPECT_GE(rage["beforeKick"].get<float>(), 1.0f) << "fired without a full meter";
    EXPECT_GT(rage["afterKick"].get<float>(), 0.0f) << "the kick's rules left it empty";
  }
  if (std::string(m.name) == "release") {
    EXPECT_LT(rage["now"].get<float>(), 1.0f) << "the release left the meter full";
  }
}

INSTANTIATE_TEST_SUITE_P(Replays, Moves,
                         ::testing::Values(Move{"rage_kick.txt", "rageKick", 700},
                                           Move{"dash_kick.txt", "dashKick", 300},
                                           Move{"taunt.txt", "taunt", 300},
                                           Move{"power_release.txt", "release", 500}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
