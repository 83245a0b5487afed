// The main of every test executable. Each run gets its own temporary data folder, whoever
// starts it (ctest, a direct run with --gtest_filter, a script): nothing a test does, nor any
// game it starts, can reach the data folder of the user running it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/platform/data_folder.h"
#include "tests/support/temp_dir.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  hbtest::TempDir data;
  if (data.path().empty()) {
    std::fprintf(stderr, "tests: cannot create a temporary data folder\n");
    return 1;
  }
  ::setenv(hb::kDataFolderEnv, data.path().c_str(), 1);
  return RUN_ALL_TESTS();
}
