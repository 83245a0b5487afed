#pragma once
// The real arcade scene, headless, on a fresh data folder, entered from the floor fixture's menu
// stand-in (its persistent objects placed first, as when the player comes from the menu), with a
// chosen stored highest floor.
#include <gtest/gtest.h>

#include "content/scenes/arcade.h"
#include "engine/physics/rigid_body.h"
#include "game/world/flow/arcade_run.h"
#include "game/world/flow/stored_values.h"
#include "game/world/flow/zones.h"
#include "tests/support/generator_fixture.h"

namespace arcadetest {

class ArcadeTest : public floortest::FloorTest {
protected:
  // Opens the arcade with `maxLevel` stored as the highest floor and runs its first frames, so
  // the first room stands.
  void play(uint64_t seed = 7, int maxLevel = 0) {
    writeStored(store(), StoredKey::maxLevelSetting, maxLevel);
    e().random().setSeed(seed);
    ASSERT_TRUE(e().loadSceneNow(content::ArcadeSceneName));
    step(2);
    ASSERT_NE(run(), nullptr);
  }

  ArcadeRun* run() { return e().findFirst<ArcadeRun>(); }
  ZoneCont* zones() { return e().findFirst<ZoneCont>(); }
  hb::SceneObject* newestZone() {
    auto& z = zones()->ZoneCreated;
    return z.empty() ? nullptr : z.back().get();
  }
  hb::Vec2 torso() { return run()->player->position2(); }

  // Carries the player to `feet` at rest.
  void carryPlayerTo(hb::Vec2 feet) {
    movePlayerTo(feet);
    for (auto* rb : player()->getComponentsInChildren<hb::RigidBody>()) {
      rb->setVelocity({0, 0});
      rb->setAngularVelocity(0);
    }
  }
  // Clears the newest room and carries the player through its way on, until the next room
  // stands; false when no room came within `maxSteps`.
  bool advance(int maxSteps = 600) {
    if (!run()->wayOn()) return false;
    const int made = run()->made;
    // The block fades within one check (every 2 s) and 13 steps.
    for (int i = 0; i < maxSteps; i += 10) {
      killEnemies();
      if (hb::SceneObject* w = run()->wayOn(); w && !w->activeSelf())
        carryPlayerTo(w->position2() + hb::Vec2{1.5f, 0.3f});
      step(10);
      if (run()->made > made) return true;
    }
    return false;
  }
};

} // namespace arcadetest
