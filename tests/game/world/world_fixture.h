#pragma once
// A headless engine whose stored values live in a fresh temporary data folder, with small test
// scenes that place the real persistent-object templates.
#include "tests/support/temp_dir.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"

namespace worldtest {

using hbtest::TempDir;

// Test scenes: "wt-menu" places the four persistent objects (as the menu does), "wt-floor"
// places the faction lists, "wt-empty" nothing.
void registerScenes();

class WorldTest : public ::testing::Test {
protected:
  void SetUp() override {
    content::registerAll();
    registerScenes();
    newEngine();
  }
  void TearDown() override { engine.reset(); }

  // A fresh run of the app on the same data folder (the previous engine is torn down first).
  void newEngine() {
    engine.reset();
    engine = std::make_unique<hb::Engine>();
    engine->service<hb::Platform>().setDataFolder(dir.path());
  }
  hb::Engine& e() { return *engine; }
  hb::KeyValueStore& store() { return engine->service<hb::Platform>().prefs(); }
  std::filesystem::path storeFile() const { return dir.path() / hb::KeyValueStore::kFileName; }
  // What the file on disk holds right now.
  hb::KeyValueStore onDisk() const { return hb::KeyValueStore(storeFile()); }

  TempDir dir;
  std::unique_ptr<hb::Engine> engine;
};

} // namespace worldtest
