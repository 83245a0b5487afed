/*
 * Adds the three test scenes to the shared registry once: it returns early when the first is
 * already there, so each test's set-up can call it again.
 */
#include "engine/core/engine.h"
#include "tests/game/world/world_fixture.h"

namespace worldtest {

void registerScenes() {
  auto& r = hb::Registry::get();
  if (r.scene("wt-menu")) return;
  r.addScene("wt-menu", 100, [](hb::Engine& e) {
    e.instantiate("GameInstance", {});
    e.instantiate("AdManager", {});
    e.instantiate("GameManag", {});
    e.instantiate("InGameSoundManag", {});
  });
  r.addScene("wt-floor", 101, [](hb::Engine& e) { e.instantiate("GameManage", {}); });
  r.addScene("wt-empty", 102, [](hb::Engine&) {});
}

} // namespace worldtest
