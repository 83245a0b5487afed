#pragma once
// A headless run of the real floor scene on a fresh data folder: a small menu stand-in places
// the persistent objects first, so a test can choose the floor index before the floor loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/physics_layers.h"
#include "content/scenes/floor.h"
#include "content/scenes/sandbox.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/game_manage.h"
#include "tests/support/temp_dir.h"

namespace floortest {

inline void registerScenes() {
  auto& r = hb::Registry::get();
  if (r.scene("ft-menu")) return;
  r.addScene("ft-menu", 300, [](hb::Engine& e) {
    e.instantiate("AdManager", {});
    e.instantiate("GameInstance", {});
    e.instantiate("GameManag", {});
    e.instantiate("InGameSoundManag", {});
  });
  r.addScene("ft-empty", 301, [](hb::Engine&) {});
  // Authored layers, the faction lists and a flat ground far below the rooms.
  r.addScene("ft-rooms", 302, [](hb::Engine& e) {
    content::setupPhysicsLayers(e);
    e.instantiate("GameManage", {});
    content::buildGround(e, {{-200, -300}, {400, -300}}, -320, {0.3f, 0.3f, 0.3f, 1});
  });
}

class FloorTest : public ::testing::Test {
protected:
  void SetUp() override {
    content::registerAll();
    registerScenes();
    engine = std::make_unique<hb::Engine>();
    engine->service<hb::Platform>().setDataFolder(dir.path());
    engine->random().setSeed(7);
    ASSERT_TRUE(engine->loadSceneNow("ft-menu"));
    ASSERT_NE(gi(), nullptr);
  }
  void TearDown() override { engine.reset(); }

  hb::Engine& e() { return *engine; }
  GameInstance* gi() { return GameInstance::get(); }
  hb::KeyValueStore& store() { return engine->service<hb::Platform>().prefs(); }
  hb::AudioService& audio() { return engine->service<hb::AudioService>(); }
  hb::AudioSource* music() { return engine->findFirst<hb::AudioSource>(); }

  // Loads the floor scene on floor index `floor` and runs its first step.
  void playFloor(int floor) {
    gi()->Level = floor;
    ASSERT_TRUE(engine->loadSceneNow(content::FloorSceneName));
    e().runSteps(1);
  }
  // The rooms' scene on floor index `floor`.
  void roomsScene(int floor) {
    ASSERT_TRUE(engine->loadSceneNow("ft-rooms"));
    GameInstance::levelData = floor;
  }
  void step(long long n = 1) { e().runSteps(n); }
  long long steps() const { return engine->time().stepCount; }

  hb::SceneObject* player() { return engine->findByName("Player"); }
  std::vector<UnitLife*> enemies() {
    std::vector<UnitLife*> out;
    for (auto* l : engine->findAll<UnitLife>())
      if (!l->Ally && !l->InstantDeath) out.push_back(l);
    return out;
  }
  void killEnemies() {
    for (auto* l : enemies()) l->ApplyDamage(1e6f);
  }
  // Carries the player's fighter (root and limbs together) so that its torso is above `feet`
  // and its lowest limb just clear of that point.
  void movePlayerTo(hb::Vec2 feet) {
    hb::SceneObject* p = player();
    ASSERT_NE(p, nullptr);
    auto* body = p->getComponent<PlayerDirection>();
    ASSERT_TRUE(body && body->rb);
    float lowest = body->rb->object().position2().y;
    for (hb::SceneObject* limb : p->children()) lowest = std::min(lowest, limb->position2().y);
    const hb::Vec2 d{feet.x - body->rb->object().position2().x, feet.y + 0.05f - lowest};
    p->setPosition(p->position() + hb::Vec3{d, 0});
  }

  hbtest::TempDir dir;
  std::unique_ptr<hb::Engine> engine;
};

} // namespace floortest
