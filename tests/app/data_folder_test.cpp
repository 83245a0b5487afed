// No test run writes into the data folder of the user running it: each test executable makes
// its own temporary one, whoever starts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/platform.h"
#include "tests/app/game_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFolder, AnEngineInATestSavesIntoTheRunsOwnFolder) {
  const char* own = std::getenv(hb::kDataFolderEnv);
  ASSERT_NE(own, nullptr) << "the test main sets it";
  hb::Engine engine;
  hb::Platform& platform = engine.service<hb::Platform>();
  EXPECT_EQ(platform.dataFolder(), fs::path(own));
  platform.prefs().setInt("probe", 1);
  EXPECT_TRUE(platform.prefs().save());
  EXPECT_TRUE(fs::exists(fs::path(own) / hb::KeyValueStore::kFileName));
}

TEST(DataFolder, ATestRunStartedByHandLeavesTheUsersFoldersEmpty) {
  hbtest::TempDir home;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  ASSERT_FALSE(ec);
  // This executable again, as someone runs it by hand: no data folder set, HOME and
  // XDG_DATA_HOME on an empty folder; the tests picked save values and start the game.
  apptest::Finished f = apptest::Process(self,
                                         {"--gtest_filter=DataFolder.AnEngine*:Game.FloorStarts*:"
                                          "Game.ReplayWithABadLine*:Content.ADamaged*"},
                                         {{hb::kDataFolderEnv, std::nullopt},
                                          {"HOME", home.path().string()},
                                          {"XDG_DATA_HOME", home.path().string()}})
                            .wait();
  EXPECT_EQ(f.code, 0) << f.out;
  EXPECT_NE(f.out.find("[  PASSED  ] 4 tests"), std::string::npos) << f.out;
  EXPECT_TRUE(fs::is_empty(home.path())) << fs::directory_iterator(home.path())->path();
}

} // namespace
