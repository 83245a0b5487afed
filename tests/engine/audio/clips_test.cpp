// The game's clips are synthesised: every name gives a distinct, audible, bounded clip.
#include <gtest/gtest.h>

#include "content/audio/clips.h"
#include "engine/core/log.h"

namespace {

// Walks the list of clip names, fetches each clip and checks its name, length and loudest sample,
// then fetches it again to prove that the same object comes back. An unknown name must give null
// and be logged.
TEST(GameClips, EveryNamedClipIsMadeOnceAndAudible) {
  auto names = content::clipNames();
  ASSERT_GE(names.size(), 10u);
  for (const auto& n : names) {
    hb::ClipPtr c = content::clip(n);
    ASSERT_TRUE(c) << n;
    EXPECT_EQ(c->name(), n);
    EXPECT_GT(c->length(), 0.02f) << n;
    EXPECT_LT(c->length(), 30.0f) << n;
    int peak = 0;
    for (int16_t s : c->samples()) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 1000) << n << " is silent";
    EXPECT_EQ(content::clip(n), c) << "shared, compared by identity";
  }
  hb::log::Capture cap;
  EXPECT_FALSE(content::clip("no such clip"));
  EXPECT_TRUE(cap.contains("no such clip"));
}

} // namespace
