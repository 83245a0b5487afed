/*
 * Runs the platform service of a real Engine against temporary folders and checks where stored
 * values, new folders and listings end up on disk. The first test steers the data folder through
 * environment variables, set before the Engine is built; the others call setDataFolder first,
 * because prefs, makeFolder and listFiles all work relative to that folder. Tests of refused or
 * failing calls check the return value, and one also reads the captured log.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "tests/support/temp_dir.h"

using namespace hb;
using hbtest::TempDir;
using hbtest::writeFile;

namespace {

// Sets or clears an environment variable for the life of the object.
class EnvVar {
public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied into a string because the setenv or unsetenv below may invalidate the pointer from
    // getenv. old_ stays empty if the variable was unset, which differs from being set to "".
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

} // namespace

TEST(Platform, TheDataFolderFollowsTheEnvironment) {
  TempDir dir;
  {
    EnvVar data(kDataFolderEnv, (dir / "override").c_str());
    Engine engine;
    EXPECT_EQ(engine.service<Platform>().dataFolder(), dir / "override");
  }
  {
    // Without the override, SDL's preference path sits under XDG_DATA_HOME.
    EnvVar data(kDataFolderEnv, nullptr);
    EnvVar xdg("XDG_DATA_HOME", dir.path().c_str());
    Engine engine;
    const auto folder = engine.service<Platform>().dataFolder().string();
    // rfind from position 0 can match only at the start, so a result of 0 means the folder begins
    // with the temporary path.
    EXPECT_EQ(folder.rfind(dir.path().string(), 0), 0u) << folder;
    EXPECT_NE(folder.find(kDataGameName), std::string::npos) << folder;
  }
}

TEST(Platform, StoredValuesLiveInTheDataFolderAndQuitSavesNothing) {
  TempDir dir;
  Engine engine;
  auto& platform = engine.service<Platform>();
  platform.setDataFolder(dir.path());
  platform.prefs().setInt("maxLevelSetting", 9);
  ASSERT_TRUE(platform.prefs().save());
  EXPECT_EQ(platform.prefs().file(), dir / KeyValueStore::kFileName);

  // Left unsaved on purpose: the file still holds 9, so the fresh store below would read 10 if
  // quit() wrote anything.
  platform.prefs().setInt("maxLevelSetting", 10);
  EXPECT_FALSE(engine.quitRequested());
  platform.quit();
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(KeyValueStore(dir / KeyValueStore::kFileName).getInt("maxLevelSetting"), 9);

  // Moving the folder reopens the store there.
  TempDir other;
  platform.setDataFolder(other.path());
  EXPECT_FALSE(platform.prefs().hasKey("maxLevelSetting"));
}

TEST(Platform, FoldersAndListingsStayInsideTheDataFolder) {
  TempDir dir;
  Engine engine;
  auto& platform = engine.service<Platform>();
  platform.setDataFolder(dir / "data");
  ASSERT_TRUE(platform.makeFolder("/saves"));
  ASSERT_TRUE(platform.makeFolder("saves/deep/er"));
  EXPECT_TRUE(platform.makeFolder("saves")) << "an existing folder is fine";
  // The names separate plain string order from other orders: "10" sorts before "9" because '1' <
  // '9', and 'B' comes before 'a' in ASCII. The subfolder "deep" must not be listed.
  for (const char* name : {"b.sav", "a.sav", "B.sav", "a.sav.bak", "10.sav", "9.sav"})
    writeFile(dir / "data" / "saves" / name, "x");

  const std::string base = (dir / "data" / "saves").string() + "/";
  EXPECT_EQ(platform.listFiles("/saves"),
            (std::vector<std::string>{base + "10.sav", base + "9.sav", base + "B.sav",
                                      base + "a.sav", base + "a.sav.bak", base + "b.sav"}))
      << "files only, in plain string order";
  EXPECT_TRUE(platform.listFiles("missing").empty());

  log::Capture cap;
  // "saves/../../escape" climbs from saves to data and then to dir, so it would land on the same
  // dir/escape as "../escape".
  for (const char* bad : {"../escape", "saves/../../escape", "..", "", "/"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(platform.makeFolder(bad));
  }
  EXPECT_TRUE(platform.listFiles("../").empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "escape"));
  EXPECT_TRUE(cap.contains("refused"));
}

TEST(Platform, AnUnwritableDataFolderKeepsTheValuesInMemory) {
  TempDir dir;
  // A regular file in the middle of the path makes folder creation fail even for root, which
  // permission bits would not.
  writeFile(dir / "file", "not a folder");
  Engine engine;
  auto& platform = engine.service<Platform>();
  platform.setDataFolder(dir / "file" / "data");
  log::Capture cap;
  EXPECT_FALSE(platform.makeFolder("saves"));
  platform.prefs().setFloat("cameraSizeSetting", 9.5f);
  EXPECT_FALSE(platform.prefs().save());
  EXPECT_EQ(platform.prefs().getFloat("cameraSizeSetting", 13.0f), 9.5f);
  EXPECT_TRUE(platform.listFiles().empty());
}
