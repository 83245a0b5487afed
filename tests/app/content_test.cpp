// Where the game finds its content: beside itself once installed under any prefix, or where
// HINGEBORN_CONTENT says; a missing folder or required record stops it with one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/app/game_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using apptest::Finished;
using apptest::Process;
using hbtest::TempDir;

const fs::path kContent = fs::path(HB_SOURCE_DIR) / "content";

// The members are public because the case lambdas below reach them through a plain Content&, which
// protected access would refuse even inside a test derived from this class.
class Content : public ::testing::Test {
public:
  void SetUp() override {
    if (!fs::exists(apptest::gameBinary())) GTEST_SKIP() << "not built: " << apptest::gameBinary();
  }
  // A copy of the records in a folder of its own, to damage.
  fs::path copy() {
    // Every call uses the same folder, and the copy below has no overwrite option, so it throws if
    // the files are already there. A test that calls this twice must remove files/content in
    // between.
    const fs::path to = files / "content";
    fs::create_directories(to);
    fs::copy(kContent / "records", to / "records", fs::copy_options::recursive);
    return to;
  }
  Finished run(const std::string& args, const fs::path& content) {
    return apptest::runGame(args, data.path(), {{"HINGEBORN_CONTENT", content.string()}});
  }
  TempDir data, files;
};

TEST_F(Content, AMissingFolderOrRequiredRecordStopsTheGameWithOneLine) {
  struct Case {
    const char* what;
    // Called only when the loop reaches its case, so each case damages a fresh copy and not one
    // another case has changed.
    std::function<fs::path(Content&)> content;
    const char* said;
  } cases[] = {
      {"no folder", [](Content& t) { return t.files / "nowhere"; }, "no content in"},
      {"no records", [](Content& t) { return t.files.path(); }, "records folder is missing"},
      {"no enemy list",
       [](Content& t) {
         fs::path c = t.copy();
         fs::remove(c / "records/enemy_zone.json");
         return c;
       },
       "cannot read the content record"},
      {"a damaged attack record",
       [](Content& t) {
         fs::path c = t.copy();
         // This file can be read but its JSON is cut short, so the message expected differs from
         // that of a file that cannot be read.
         hbtest::writeFile(c / "records/punch.json", "{\"punch\": [");
         return c;
       },
       "is damaged"},
      {"a boss list that is a folder",
       [](Content& t) {
         fs::path c = t.copy();
         // The file has to go first, as a folder cannot be created under a name a file already
         // holds.
         fs::remove(c / "records/boss_zone.json");
         fs::create_directory(c / "records/boss_zone.json");
         return c;
       },
       "cannot read the content record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path content = c.content(*this);
    Finished f = run("--headless --floor 1 --steps 5", content);
    EXPECT_EQ(f.code, 1);
    EXPECT_EQ(f.err.find("hingeborn: "), 0u) << f.err;
    // The first newline must also be the last character. Empty output would pass here, both sides
    // being npos, but the prefix check above rejects it.
    EXPECT_EQ(f.err.find('\n'), f.err.size() - 1) << "one line: " << f.err;
    EXPECT_NE(f.err.find(c.said), std::string::npos) << f.err;
    EXPECT_NE(f.err.find("HINGEBORN_CONTENT"), std::string::npos) << f.err;
    // Clears the way for the next copy(); removing a folder the case never made is no error.
    fs::remove_all(files / "content");
  }
}

TEST_F(Content, ADamagedOptionalRecordIsNamedAndTheGamePlaysOn) {
  const fs::path c = copy();
  hbtest::writeFile(c / "records/life.json", "not json");
  Finished f = run("--headless --scene sandbox --steps 20 --report", c);
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_NE(f.err.find("life.json"), std::string::npos) << f.err;
  EXPECT_EQ(f.report()["steps"], 20);
}

TEST_F(Content, TheInstalledGameRunsFromAnyFolderWithItsOwnContent) {
  // The binary is app/hingeborn in the build folder, so going up twice gives the folder cmake
  // --install needs.
  const fs::path build = apptest::gameBinary().parent_path().parent_path();
  const fs::path prefix = files / "prefix";
  // The shell finds cmake on the PATH, which execve does not search, and the single quotes keep
  // paths with spaces whole.
  Finished install = Process("/bin/sh", {"-c", "cmake --install '" + build.string() +
                                                   "' --prefix '" + prefix.string() + "'"})
                         .wait();
  ASSERT_EQ(install.code, 0) << install.out << install.err;
  const fs::path game = prefix / "bin/hingeborn";
  ASSERT_TRUE(fs::exists(game));
  EXPECT_FALSE(fs::is_symlink(prefix / "share/hingeborn/content")) << "real files, not the tree";
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/hingeborn/content/records/enemy_zone.json"));

  // Moved away from the build and started from another folder, without the override.
  const fs::path moved = files / "elsewhere";
  fs::rename(prefix, moved);
  // Starting in / keeps a relative path from finding the source tree's content. The data folder is
  // set here because runGame, which otherwise sets it, is not used.
  Finished f =
      Process(moved / "bin/hingeborn", {"--headless", "--floor", "2", "--steps", "100", "--report"},
              {{"HINGEBORN_CONTENT", std::nullopt}, {"HINGEBORN_DATA_DIR", data.path().string()}},
              "/")
          .wait();
  ASSERT_EQ(f.code, 0) << f.err;
  EXPECT_GT(f.report().value("enemies", 0), 0) << f.out;
}

} // namespace
