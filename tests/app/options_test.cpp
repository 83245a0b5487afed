// The executable's command line: the parser as a table, then the built binary itself.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/options.h"
#include "engine/render/png.h"

namespace {

std::vector<std::string_view> split(std::string_view s) {
  std::vector<std::string_view> out;
  while (!s.empty()) {
    auto sp = s.find(' ');
    out.push_back(s.substr(0, sp));
    if (sp == std::string_view::npos) break;
    s.remove_prefix(sp + 1);
  }
  return out;
}

TEST(Options, ValidLinesAreRead) {
  auto p = app::parseOptions(split("--headless --scene sandbox --steps 250 --seed 42 --replay "
                                   "r.txt --screenshot a.PNG --report"));
  ASSERT_TRUE(p.ok()) << p.error;
  const app::Options& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "sandbox");
  EXPECT_EQ(o.steps, 250);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.replay, "r.txt");
  EXPECT_EQ(o.screenshot, "a.PNG");
  EXPECT_TRUE(o.report);

  auto eq = app::parseOptions(split("--scene=1 --steps=0"));
  ASSERT_TRUE(eq.ok()) << eq.error;
  EXPECT_EQ(eq.options.scene, "1");
  EXPECT_EQ(eq.options.steps, 0);

  auto none = app::parseOptions(std::span<const std::string_view>{});
  ASSERT_TRUE(none.ok());
  EXPECT_FALSE(none.options.headless);
  EXPECT_EQ(none.options.steps, -1);
  EXPECT_FALSE(none.options.seed.has_value());
}

TEST(Options, BadLinesAreRefusedWithAReason) {
  struct Case {
    const char* line;
    const char* reason;
  };
  const Case cases[] = {
      {"--fly", "unknown option '--fly'"},  {"sandbox", "unknown option 'sandbox'"},
      {"--steps", "--steps needs a value"}, {"--steps -3", "whole number"},
      {"--steps 12x", "whole number"},      {"--steps 99999999999999999999", "whole number"},
      {"--seed abc", "--seed needs"},       {"--screenshot shot.bmp", ".png"},
      {"--screenshot", "needs a value"},    {"--headless=yes", "takes no value"},
      {"--scene=", "--scene needs"},        {"--replay", "needs a value"},
  };
  for (const Case& c : cases) {
    auto p = app::parseOptions(split(c.line));
    EXPECT_FALSE(p.ok()) << c.line;
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << c.line << " -> " << p.error;
  }
  EXPECT_NE(app::usage().find("--screenshot"), std::string::npos);
}

// The built executable sits beside the tests' build folder.
std::filesystem::path binary() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path().parent_path() / "app" / "hingeborn";
}

struct RunResult {
  int code = -1;
  std::string out;
};

RunResult run(const std::string& args) {
  RunResult r;
  std::string cmd = binary().string() + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class Executable : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::filesystem::exists(binary())) GTEST_SKIP() << "not built: " << binary();
  }
};

TEST_F(Executable, BadOptionsExitWithCodeTwo) {
  EXPECT_EQ(run("--bogus").code, 2);
  EXPECT_EQ(run("--headless --steps").code, 2);
  EXPECT_EQ(run("--headless --scene no_such_scene --steps 1").code, 2);
  EXPECT_EQ(run("--headless --scene 999 --steps 1").code, 2);
  EXPECT_EQ(run("--headless --replay /nonexistent/replay.txt --steps 1").code, 2);
  EXPECT_EQ(run("--help").code, 0);
}

TEST_F(Executable, ReplayWithABadLineIsRefusedBeforeTheRun) {
  auto dir = std::filesystem::temp_directory_path();
  auto good = dir / "hb_app_test_good_replay.txt", bad = dir / "hb_app_test_bad_replay.txt";
  {
    std::ofstream(good) << "# a tap\n0.1 0 began 0.5 0.5\n0.3 0 ended 0.5 0.5\n";
    std::ofstream(bad) << "0.1 0 began 0.5 0.5\n0.2 0 flew 0.5 0.5\n";
  }
  EXPECT_EQ(run("--headless --scene sandbox --steps 20 --replay " + good.string()).code, 0);
  EXPECT_EQ(run("--headless --scene sandbox --steps 20 --replay " + bad.string()).code, 2);
  std::filesystem::remove(good);
  std::filesystem::remove(bad);
}

TEST_F(Executable, HeadlessRunReportsItsStepsAndSavesAScreenshot) {
  auto shot = std::filesystem::temp_directory_path() / "hb_app_test_shot.png";
  std::filesystem::remove(shot);
  RunResult r =
      run("--headless --scene sandbox --steps 30 --seed 5 --report --screenshot " + shot.string());
  ASSERT_EQ(r.code, 0) << r.out;
  // The report is the last line of standard output.
  std::string line = r.out.substr(0, r.out.find_last_not_of('\n') + 1);
  line = line.substr(line.find_last_of('\n') + 1);
  auto j = nlohmann::json::parse(line, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << line;
  EXPECT_EQ(j["steps"], 30);
  EXPECT_TRUE(j["seconds"].is_number());
  EXPECT_EQ(j["seed"], 5);

  hb::Image img = hb::readPng(shot.string());
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  hb::Color sky = img.pixel(2, 2);
  EXPECT_GT(sky.r + sky.g + sky.b, 0.1f) << "the camera's background, not an empty frame";
  EXPECT_EQ(sky.a, 1.0f);
  std::filesystem::remove(shot);
}

} // namespace
