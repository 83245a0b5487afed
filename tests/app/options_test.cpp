// The executable's command line as a table (the built game itself: game_test.cpp).
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

// Cuts literal command lines into words and hands them to app::parseOptions in the same process,
// then checks the fields read, the defaults, or the error text. The words are views into the given
// text, so that text must outlive them; here it is string literals. Each single space is a cut, so
// two in a row would give an empty word, while empty text gives none.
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

  auto floor = app::parseOptions(split("--floor 80 --headless"));
  ASSERT_TRUE(floor.ok()) << floor.error;
  EXPECT_EQ(floor.options.floor, 80);
  EXPECT_EQ(app::parseOptions(split("--floor=1")).options.floor, 1);

  // Zero is a step count of its own, apart from the -1 that an absent --steps leaves. The scene
  // stays text even when it looks like a number.
  auto eq = app::parseOptions(split("--scene=1 --steps=0"));
  ASSERT_TRUE(eq.ok()) << eq.error;
  EXPECT_EQ(eq.options.scene, "1");
  EXPECT_EQ(eq.options.steps, 0);

  auto none = app::parseOptions(std::span<const std::string_view>{});
  ASSERT_TRUE(none.ok());
  EXPECT_FALSE(none.options.headless);
  EXPECT_EQ(none.options.steps, -1);
  EXPECT_FALSE(none.options.seed.has_value());
  // 0 lies outside the accepted 1 to 80, so it can only mean that no floor was asked for.
  EXPECT_EQ(none.options.floor, 0);
}

TEST(Options, BadLinesAreRefusedWithAReason) {
  struct Case {
    const char* line;
    // A fragment looked up inside the error, so the wording around it may change freely. "12x" and
    // "1-1" check that a number with a tail is refused whole, not read as 12 or 1.
    const char* reason;
  };
  const Case cases[] = {
      {"--fly", "unknown option '--fly'"},
      {"sandbox", "unknown option 'sandbox'"},
      {"--steps", "--steps needs a value"},
      {"--steps -3", "whole number"},
      {"--steps 12x", "whole number"},
      {"--steps 99999999999999999999", "whole number"},
      {"--seed abc", "--seed needs"},
      {"--screenshot shot.bmp", ".png"},
      {"--screenshot", "needs a value"},
      {"--headless=yes", "takes no value"},
      {"--scene=", "--scene needs"},
      {"--replay", "needs a value"},
      {"--floor 0", "1 to 80"},
      {"--floor 81", "1 to 80"},
      {"--floor 1-1", "1 to 80"},
      {"--floor", "needs a value"},
      {"--floor 3 --scene menu", "drop --scene"},
  };
  for (const Case& c : cases) {
    auto p = app::parseOptions(split(c.line));
    EXPECT_FALSE(p.ok()) << c.line;
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << c.line << " -> " << p.error;
  }
  // The help names every option and what a run without a display does.
  for (const char* said : {"--screenshot", "--floor N", "1 to 80", "--replay FILE", "last touch",
                           "--headless", "exits 2", "HINGEBORN_CONTENT", "HINGEBORN_DATA_DIR"})
    EXPECT_NE(app::usage().find(said), std::string::npos) << said;
}

} // namespace
