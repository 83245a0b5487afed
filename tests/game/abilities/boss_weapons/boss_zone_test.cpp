// The floor generator's boss list names these bosses for their sections.
#include <string>

#include <gtest/gtest.h>

#include "content/bosses/bossw_bosses.h"
#include "content/levelgen/floor_map.h"
#include "game/core/records/shared_records.h"

namespace {

// Walks three section numbers and checks that each one's boss record holds the expected template
// name. Sections count from 1 and records from 0, so section 5 reads index 4; a null entry stops
// the test before it is dereferenced.
TEST(BossZone, SectionsOneTwoAndFiveHaveTheseBosses) {
  struct Case {
    int section;
    const char* templ;
  };
  for (const Case c : {Case{1, content::TwinBladeBossTemplate}, Case{2, content::DashBossTemplate},
                       Case{5, content::TentacleBossTemplate}}) {
    const std::string* name = content::bossZoneRecord().at(c.section - 1);
    ASSERT_NE(name, nullptr) << c.section;
    EXPECT_EQ(*name, c.templ) << c.section;
  }
}

} // namespace
