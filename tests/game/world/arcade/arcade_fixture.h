#pragma once
// The real arcade scene, headless, on a fresh data folder: the menu's persistent objects are
// placed first (as when the player comes from the menu), with a chosen stored highest floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/scenes/arcade.h"
#include "engine/core/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/arcade_run.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/stored_values.h"
#include "game/world/flow/zones.h"
#include "tests/support/temp_dir.h"

namespace arcadetest {

inline void registerScenes() {
  auto& r = hb::Registry::get();
  if (r.scene("at-menu")) return;
  r.addScene("at-menu", 310, [](hb::Engine& e) {
    e.instantiate("AdManager", {});
    e.instantiate("GameInstance", {});
    e.instantiate("GameManag", {});
    e.instantiate("InGameSoundManag", {});
  });
}

class ArcadeTest : public ::testing::Test {
protected:
  void SetUp() override {
    content::registerAll();
    registerScenes();
    ::setenv("HINGEBORN_DATA_DIR", dir.path().c_str(), 1);
    engine = std::make_unique<hb::Engine>();
    engine->service<hb::Platform>().setDataFolder(dir.path());
  }
  void TearDown() override { engine.reset(); }

  // Opens the arcade with `maxLevel` stored as the highest floor and runs its first frames, so
  // the first room stands.
  void play(uint64_t seed = 7, int maxLevel = 0) {
    writeStored(store(), StoredKey::maxLevelSetting, maxLevel);
    engine->random().setSeed(seed);
    ASSERT_TRUE(engine->loadSceneNow("at-menu"));
    ASSERT_TRUE(engine->loadSceneNow(content::ArcadeSceneName));
    step(2);
    ASSERT_NE(run(), nullptr);
  }

  hb::Engine& e() { return *engine; }
  hb::KeyValueStore& store() { return engine->service<hb::Platform>().prefs(); }
  void step(long long n = 1) { e().runSteps(n); }
  ArcadeRun* run() { return e().findFirst<ArcadeRun>(); }
  ZoneCont* zones() { return e().findFirst<ZoneCont>(); }
  hb::SceneObject* newestZone() {
    auto& z = zones()->ZoneCreated;
    return z.empty() ? nullptr : z.back().get();
  }

  hb::SceneObject* player() { return engine->findByName("Player"); }
  PlayerDirection* body() { return player() ? player()->getComponent<PlayerDirection>() : nullptr; }
  hb::Vec2 torso() { return body()->rb->object().position2(); }
  std::vector<UnitLife*> enemies() {
    std::vector<UnitLife*> out;
    for (auto* l : engine->findAll<UnitLife>())
      if (!l->Ally && !l->InstantDeath && l->MaxHp > 0) out.push_back(l);
    return out;
  }
  void killEnemies() {
    for (auto* l : enemies()) l->ApplyDamage(1e6f);
  }
  // Carries the player's fighter (root and limbs together) so that its lowest limb stands just
  // above `feet`, at rest.
  void movePlayerTo(hb::Vec2 feet) {
    hb::SceneObject* p = player();
    ASSERT_NE(p, nullptr);
    float lowest = torso().y;
    for (hb::SceneObject* limb : p->children()) lowest = std::min(lowest, limb->position2().y);
    const hb::Vec2 d{feet.x - torso().x, feet.y + 0.05f - lowest};
    p->setPosition(p->position() + hb::Vec3{d, 0});
    for (auto* rb : p->getComponentsInChildren<hb::RigidBody>()) {
      rb->setVelocity({0, 0});
      rb->setAngularVelocity(0);
    }
  }
  // Clears the newest room and carries the player through its way on, until the next room
  // stands; false when no room came within `maxSteps`.
  bool advance(int maxSteps = 600) {
    hb::SceneObject* way = run()->wayOn();
    if (!way) return false;
    const size_t made = size_t(run()->made);
    killEnemies();
    // The block fades within one check (every 2 s) and 13 steps.
    for (int i = 0; i < maxSteps; i += 10) {
      step(10);
      if (size_t(run()->made) > made) break;
      killEnemies();
      if (hb::SceneObject* w = run()->wayOn(); w && !w->activeSelf())
        movePlayerTo(w->position2() + hb::Vec2{1.5f, 0.3f});
    }
    return size_t(run()->made) > made;
  }

  hbtest::TempDir dir;
  std::unique_ptr<hb::Engine> engine;
};

} // namespace arcadetest
