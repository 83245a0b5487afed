/*
 * Checks that the store gives back exactly what was saved, or nothing at all, through round trips,
 * damaged files, failing writes and a process killed while saving. Every test has its own
 * temporary folder, and a second store opened on the same path plays the part of the next program
 * run. The load result separates a missing file from a refused one, and a log capture counts what
 * was reported. Two tests fork, so that a limit or a kill strikes a child while the parent
 * inspects the file it leaves.
 */
#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "tests/support/temp_dir.h"

using hb::KeyValueStore;
using hbtest::readFile;
using hbtest::TempDir;
using hbtest::writeFile;
using Load = KeyValueStore::LoadResult;

namespace {

// Counts newline characters, so text after the last newline doesn't count as a line.
size_t lineCount(const std::string& s) { return size_t(std::count(s.begin(), s.end(), '\n')); }

// A store file holding a few values of both types, with awkward keys.
std::string goodFileText(const std::filesystem::path& folder) {
  // The store is never saved: serialize() gives the text directly, and source.txt doesn't appear
  // in the folder.
  KeyValueStore s(folder / "source.txt");
  s.setInt("maxLevelSetting", 12);
  s.setInt("abilitySlot1Setting", -3);
  s.setFloat("joystickPosXSetting", 348.0f);
  s.setFloat("buttonMainXSetting", -46.377f);
  // A key with a space, a percent sign and a newline, since the file is made of lines and such a
  // key has to be escaped.
  s.setFloat("a key with spaces % and\nnewline", 0.1f);
  return s.serialize();
}

} // namespace

TEST(KeyValueStore, ValuesRoundTripThroughTheFileBitForBit) {
  TempDir dir;
  // Paired by index with the keys below, so both arrays need the same length. Among them are
  // subnormal numbers, infinity and a negative zero, which a careless conversion to text would
  // lose.
  const float odd[] = {0.1f,
                       -46.377f,
                       35.855f,
                       1e-38f,
                       std::numeric_limits<float>::denorm_min(),
                       std::numeric_limits<float>::max(),
                       std::numeric_limits<float>::infinity(),
                       -0.0f};
  const std::string keys[] = {"",
                              "plain",
                              "with space",
                              "per%cent",
                              "new\nline\r\t",
                              "\x7f\x01 ctrl",
                              "caf\xc3\xa9",
                              "../../etc/passwd"};
  {
    // The inner scope ends this store before the next one opens, so what is read later can only
    // come from the file.
    KeyValueStore s(dir / KeyValueStore::kFileName);
    EXPECT_EQ(s.loadResult(), Load::Missing);
    for (size_t i = 0; i < std::size(keys); ++i) {
      s.setFloat(keys[i], odd[i]);
      // The suffix gives the int a key of its own; under the same key it would replace the float.
      s.setInt(keys[i] + "#int", std::numeric_limits<int>::min() + int(i));
    }
    s.setInt("max", std::numeric_limits<int>::max());
    EXPECT_TRUE(s.dirty());
    ASSERT_TRUE(s.save());
    EXPECT_FALSE(s.dirty());
  }
  KeyValueStore s(dir / KeyValueStore::kFileName);
  ASSERT_EQ(s.loadResult(), Load::Loaded);
  // Eight floats, eight ints and "max" make 17.
  EXPECT_EQ(s.size(), 2 * std::size(keys) + 1);
  for (size_t i = 0; i < std::size(keys); ++i) {
    SCOPED_TRACE(i);
    // Bits are compared because == takes -0.0 and 0.0 for equal. The default of 7 is none of the
    // values, so a lost key shows up.
    EXPECT_EQ(std::bit_cast<uint32_t>(s.getFloat(keys[i], 7.0f)), std::bit_cast<uint32_t>(odd[i]));
    EXPECT_EQ(s.getInt(keys[i] + "#int", 7), std::numeric_limits<int>::min() + int(i));
  }
  EXPECT_EQ(s.getInt("max"), std::numeric_limits<int>::max());
  // Keys are data: a key that looks like a path made no file anywhere.
  EXPECT_EQ(hb::listFilesSorted(dir.path()),
            std::vector<std::string>{(dir / KeyValueStore::kFileName).string()});
}

TEST(KeyValueStore, MissingKeysAndTheOtherTypeReadAsTheDefault) {
  TempDir dir;
  KeyValueStore s(dir / KeyValueStore::kFileName);
  EXPECT_EQ(s.getInt("lifeSetting", 50), 50);
  EXPECT_EQ(s.getFloat("cameraSizeSetting", 13.0f), 13.0f);

  s.setInt("count", 4);
  s.setFloat("ratio", 2.5f);
  // The first pass reads from memory and ends with a save and a reload, so the second proves that
  // the type of each value is kept in the file too.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "after a save and a load");
    // An int read as a float gives the default, not 4.0: nothing is converted.
    EXPECT_EQ(s.getFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(s.getInt("ratio", -1), -1);
    EXPECT_EQ(s.getInt("count", -1), 4);
    EXPECT_EQ(s.getFloat("ratio", -1.0f), 2.5f);
    EXPECT_TRUE(s.hasKey("count"));
    EXPECT_TRUE(s.hasKey("ratio"));
    ASSERT_TRUE(s.save());
    s.reload();
  }
  // A set of the other type replaces the value and its type.
  s.setFloat("count", 0.5f);
  EXPECT_EQ(s.getInt("count", -1), -1);
  EXPECT_EQ(s.getFloat("count"), 0.5f);
  s.deleteKey("ratio");
  EXPECT_FALSE(s.hasKey("ratio"));
  EXPECT_EQ(s.getFloat("ratio", 9.0f), 9.0f);
  s.deleteAll();
  EXPECT_EQ(s.size(), 0u);
}

TEST(KeyValueStore, UnsavedValuesAreNotInTheFile) {
  TempDir dir;
  KeyValueStore s(dir / KeyValueStore::kFileName);
  s.setInt("saved", 1);
  ASSERT_TRUE(s.save());
  s.setInt("saved", 2);
  s.setInt("unsaved", 3);
  // Reads the file as it stands, while the first store still holds newer values in memory.
  KeyValueStore other(dir / KeyValueStore::kFileName);
  EXPECT_EQ(other.getInt("saved"), 1);
  EXPECT_FALSE(other.hasKey("unsaved"));
  // Drops the unsaved changes, the new key as well as the new value, and leaves the store clean.
  s.reload();
  EXPECT_EQ(s.getInt("saved"), 1);
  EXPECT_FALSE(s.dirty());
}

TEST(KeyValueStore, DamagedFilesLoadAsEmptyWithOneLogLineAndAreLeftAlone) {
  TempDir dir;
  const std::string good = goodFileText(dir.path());
  std::string flipped = good;
  // One character changes and the length stays the same, so checking the size or the number of
  // entries would not reveal it.
  flipped[flipped.find("12")] = '3';
  std::string versionTwo = good;
  versionTwo.replace(0, good.find('\n'), "hingeborn-prefs 2");
  std::string large = good;
  // The padding alone is as long as the largest file allowed, so the whole is over the limit.
  large.insert(good.find("end "), std::string(KeyValueStore::kMaxFileBytes, 'x'));
  std::string garbage;
  // 7919 is odd, so the low byte runs through all 256 values in every 256 steps. The garbage holds
  // zero bytes and newlines and is the same on each run.
  for (int i = 0; i < 4096; ++i) garbage += char((i * 7919) & 0xff);

  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"truncated in the middle", good.substr(0, good.size() / 2)},
      {"truncated before the end line", good.substr(0, good.find("end "))},
      {"end line without its newline", good.substr(0, good.size() - 1)},
      {"garbage", garbage},
      {"foreign text", "{\"maxLevelSetting\": 12}\n"},
      {"wrong version", versionTwo},
      {"a changed value", flipped},
      {"data after the end line", good + "i 1 extra\n"},
      {"a count that does not match",
       good.substr(0, good.find("end ")) + "end 9 0000000000000000\n"},
      {"very large", large},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = dir / KeyValueStore::kFileName;
    writeFile(path, c.text);
    hb::log::Capture cap;
    KeyValueStore s(path);
    EXPECT_EQ(s.loadResult(), Load::Rejected);
    // Exactly one line, so a badly damaged file doesn't flood the log.
    EXPECT_EQ(lineCount(cap.text()), 1u) << cap.text();
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(s.getInt("maxLevelSetting", 0), 0);
    EXPECT_EQ(s.getFloat("joystickPosXSetting", 1.5f), 1.5f);
    EXPECT_EQ(readFile(path), c.text) << "the damaged file must stay untouched until a save";

    // A refused file must not block the store: the next save replaces it, and the result loads
    // normally.
    s.setInt("maxLevelSetting", 4);
    ASSERT_TRUE(s.save());
    KeyValueStore again(path);
    EXPECT_EQ(again.loadResult(), Load::Loaded);
    EXPECT_EQ(again.getInt("maxLevelSetting"), 4);
  }

  // A folder where the file should be is refused the same way.
  std::filesystem::remove(dir / KeyValueStore::kFileName);
  std::filesystem::create_directory(dir / KeyValueStore::kFileName);
  hb::log::Capture cap;
  KeyValueStore s(dir / KeyValueStore::kFileName);
  EXPECT_EQ(s.loadResult(), Load::Rejected);
  EXPECT_EQ(lineCount(cap.text()), 1u);
}

TEST(KeyValueStore, EveryPrefixAndEveryFlippedBitOfAFileIsRefused) {
  TempDir dir;
  const std::string good = goodFileText(dir.path());
  const auto path = dir / KeyValueStore::kFileName;
  hb::log::Capture quiet;
  writeFile(path, good);
  // The unaltered text has to load, or the refusals below would prove nothing.
  ASSERT_EQ(KeyValueStore(path).loadResult(), Load::Loaded);
  // Starts at n = 0: a file that exists but holds no bytes is refused, not taken for a missing
  // one.
  for (size_t n = 0; n < good.size(); ++n) {
    writeFile(path, good.substr(0, n));
    ASSERT_EQ(KeyValueStore(path).loadResult(), Load::Rejected) << "prefix of " << n << " bytes";
  }
  for (size_t i = 0; i < good.size(); ++i) {
    // 0x01 turns a digit into its neighbour ('2' into '3'), 0x20 changes the case of a letter ('e'
    // into 'E') and 0x80 leaves ASCII. Even the end line may not be read leniently.
    for (unsigned char bit : {0x01, 0x20, 0x80}) {
      std::string bad = good;
      bad[i] = char(bad[i] ^ bit);
      writeFile(path, bad);
      ASSERT_EQ(KeyValueStore(path).loadResult(), Load::Rejected)
          << "byte " << i << " flipped by " << int(bit);
    }
  }
}

TEST(KeyValueStore, AMissingFileIsAFirstRun) {
  TempDir dir;
  hb::log::Capture cap;
  KeyValueStore s(dir / KeyValueStore::kFileName);
  EXPECT_EQ(s.loadResult(), Load::Missing);
  // A first run is logged as well, with one line; only the load result sets it apart from damage.
  EXPECT_EQ(lineCount(cap.text()), 1u);
  EXPECT_TRUE(hb::listFilesSorted(dir.path()).empty()) << "loading creates nothing";
}

TEST(KeyValueStore, AStaleEntryAtTheTemporaryNameIsRemovedAndTheSaveGoesThrough) {
  TempDir dir;
  const auto file = dir / KeyValueStore::kFileName;
  // Has to be the name that save() uses for its temporary file, or the stale entries would never
  // be in its way.
  const auto tmp = dir / (std::string(KeyValueStore::kFileName) + ".tmp");
  // A link's target, a file outside the store's name, is never touched.
  const auto target = dir / "target.txt";
  struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"empty folder", [&] { std::filesystem::create_directory(tmp); }},
      {"folder with files",
       [&] {
         std::filesystem::create_directories(tmp / "inner");
         writeFile(tmp / "inner" / "a", "a");
         // A link inside the stale folder: clearing the folder must remove the link without
         // following it to the target.
         std::filesystem::create_symlink(target, tmp / "link");
       }},
      {"link to a file", [&] { std::filesystem::create_symlink(target, tmp); }},
      {"link to a folder", [&] { std::filesystem::create_directory_symlink(dir.path(), tmp); }},
      {"dangling link", [&] { std::filesystem::create_symlink(dir / "none", tmp); }},
  };
  // Grows with each case, so a value left in the file by the case before can't pass for a
  // successful save.
  int value = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(target, "keep me");
    c.make();
    KeyValueStore s(file);
    s.setInt("maxLevelSetting", ++value);
    hb::log::Capture cap;
    EXPECT_TRUE(s.save()) << cap.text();
    EXPECT_TRUE(cap.contains("stale")) << cap.text();
    EXPECT_EQ(KeyValueStore(file).getInt("maxLevelSetting"), value);
    // symlink_status looks at the entry itself. A plain exists(tmp) follows links and would call a
    // dangling link absent even if it were still there.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(tmp)));
    EXPECT_EQ(hbtest::readFile(target), "keep me");
    // In one case the link points at the data folder itself, which must survive the removal.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
  }
}

TEST(KeyValueStore, FailedSavesKeepTheValuesAndTheOldFile) {
  TempDir dir;
  // A data folder below a regular file cannot be created, not even by root.
  writeFile(dir / "blocker", "x");
  {
    KeyValueStore s(dir / "blocker" / "data" / KeyValueStore::kFileName);
    s.setInt("maxLevelSetting", 7);
    hb::log::Capture cap;
    EXPECT_FALSE(s.save());
    EXPECT_TRUE(cap.contains("not saved")) << cap.text();
    // Still dirty with its values in place, so a later save can try again.
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(s.getInt("maxLevelSetting"), 7);
  }
  {
    // A store with no data folder at all.
    KeyValueStore s;
    // Values can be set and read without a path; only the save fails, with one log line.
    s.setFloat("energySetting", 3.0f);
    hb::log::Capture cap;
    EXPECT_FALSE(s.save());
    EXPECT_EQ(lineCount(cap.text()), 1u);
    EXPECT_EQ(s.getFloat("energySetting"), 3.0f);
  }
}

TEST(KeyValueStore, AFullDiskFailsTheSaveAndKeepsTheOldFile) {
  TempDir dir;
  const auto path = dir / KeyValueStore::kFileName;
  {
    KeyValueStore s(path);
    s.setInt("maxLevelSetting", 1);
    ASSERT_TRUE(s.save());
  }
  // Kept to compare byte for byte once the child has failed to save.
  const std::string before = readFile(path);
  // A file size limit makes writes fail as a full disk does; root is bound by it too.
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The limit is set in a child because it holds for the whole process and would bind the tests
  // that follow.
  if (pid == 0) {
    // By default this signal ends the process. Ignored, it lets the write return an error, which
    // is the path under test.
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit, in bytes. Loading the existing file only reads, so it isn't affected.
    rlimit lim{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    hb::log::Capture quiet;
    KeyValueStore s(path);
    // A hundred entries are far more than 16 bytes, so the write is bound to reach the limit.
    for (int i = 0; i < 100; ++i) s.setInt("key" + std::to_string(i), i);
    bool saved = s.save();
    // The parent sees nothing but the exit status, so all the findings are folded into it: 0 when
    // the save failed, the values stayed and the log said so.
    bool kept = s.getInt("key99") == 99 && s.dirty();
    ::_exit(!saved && kept && quiet.contains("kept in memory") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readFile(path), before);
  // The partly written temporary file must not be left behind.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path).concat(".tmp")));
}

TEST(KeyValueStore, OverlongKeysAreRefused) {
  TempDir dir;
  KeyValueStore s(dir / KeyValueStore::kFileName);
  hb::log::Capture cap;
  // One byte over the limit is refused and stores nothing; the key of exactly the limit below is
  // accepted.
  s.setInt(std::string(KeyValueStore::kMaxKeyBytes + 1, 'k'), 1);
  EXPECT_EQ(s.size(), 0u);
  s.setInt(std::string(KeyValueStore::kMaxKeyBytes, 'k'), 1);
  EXPECT_EQ(s.size(), 1u);
}

// A child saves generation after generation of values and is killed at random moments; every
// load afterwards must find one whole generation, never a mix or a damaged file.
TEST(KeyValueStore, AKilledSaveLeavesTheOldValuesOrTheNewOnes) {
  TempDir dir;
  const auto path = dir / KeyValueStore::kFileName;
  constexpr int kKeys = 40;
  constexpr int kTrials = 300;
  auto keyName = [](int k) { return "key" + std::to_string(k); };
  {
    KeyValueStore s(path);
    // Generation 0 holds every key, unlike the later ones, so the check at the end treats it
    // apart.
    s.setInt("generation", 0);
    for (int k = 0; k < kKeys; ++k) {
      s.setInt(keyName(k), 0);
      s.setFloat(keyName(k) + "f", 0.5f);
    }
    ASSERT_TRUE(s.save());
  }
  hb::log::Capture quiet;
  // A fixed seed repeats the same waits on each run, though where the kill lands still depends on
  // the scheduler. The shift drops the low bits, which vary least in such a generator.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  int lastGeneration = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(pipeFds[0]);
      KeyValueStore s(path);
      // Carries on from the generation the last trial left. If the load failed, the count would
      // start far below zero and the parent's checks would catch it.
      int g = s.getInt("generation", -1000000);
      for (;;) {
        ++g;
        s.setInt("generation", g);
        // The set of keys changes too, so a mix of two files would show.
        for (int k = 0; k < kKeys; ++k) {
          // The deleted keys move by one with each generation: for g = 3 they are keys 2, 7, 12
          // and so on, 8 of the 40.
          if ((k + g) % 5 == 0)
            s.deleteKey(keyName(k));
          else
            s.setInt(keyName(k), g);
          s.setFloat(keyName(k) + "f", float(g) + 0.5f);
        }
        // The byte is sent only after save() has returned true, so each one the parent reads
        // stands for a finished generation.
        if (s.save() && ::write(pipeFds[1], "s", 1) != 1) ::_exit(2);
      }
    }
    ::close(pipeFds[1]);
    // Let a few saves complete, then kill at a random moment, most often inside a save.
    const int waitSaves = int(next() % 3);
    char byte;
    // The parent has closed its own write end, so if the child dies early this read returns 0 and
    // the test fails instead of hanging.
    for (int i = 0; i < waitSaves; ++i) ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);
    ::usleep(useconds_t(next() % 1500));
    ::kill(pid, SIGKILL);
    int status = 0;
    // The child must be gone before the file is opened, or it could still be saving during the
    // checks.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child saved until it was killed";
    ::close(pipeFds[0]);

    KeyValueStore s(path);
    ASSERT_EQ(s.loadResult(), Load::Loaded) << "trial " << trial;
    const int g = s.getInt("generation", -1);
    // After generation 10 and two awaited saves, at least 12 must be there. More is fine, since
    // further saves may finish before the kill.
    ASSERT_GE(g, lastGeneration + waitSaves) << "trial " << trial;
    lastGeneration = g;
    for (int k = 0; k < kKeys; ++k) {
      // The child's own rule, applied to the generation found. One key from another generation
      // breaks it, so a mix of two saves can't pass.
      bool deleted = g > 0 && (k + g) % 5 == 0;
      ASSERT_EQ(s.hasKey(keyName(k)), !deleted) << "trial " << trial << " key " << k;
      if (!deleted) {
        ASSERT_EQ(s.getInt(keyName(k), -1), g) << "trial " << trial;
      }
      ASSERT_EQ(s.getFloat(keyName(k) + "f"), float(g) + 0.5f) << "trial " << trial;
    }
  }
  // Goes into the test report and shows how many saves the trials got through.
  RecordProperty("generations", lastGeneration);
}
