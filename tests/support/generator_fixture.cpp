/*
 * Runs the map generator in small registered scenes and lets tests act on the result and inspect
 * it. SetUp clears statics shared between tests and loads the menu scene, whose game instance
 * receives the level before playFloor loads the real floor scene. build takes another path: it
 * makes a fresh engine, writes the static levelData and loads "lg-floor" directly. The queries
 * read whichever engine is current, so pointers taken before newEngine or build must not be used
 * after it.
 */
#include "tests/support/generator_fixture.h"

#include <algorithm>

#include "content/content.h"
#include "content/physics_layers.h"
#include "content/scenes/floor.h"
#include "content/scenes/sandbox.h"
#include "content/visuals/environment_visuals.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "game/core/body/player_direction.h"

namespace floortest {

void FloorScene::registerOnce() {
  auto& r = hb::Registry::get();
  // The registry outlives each test's engine, so a second registration has to be skipped; the one
  // name stands for all four scenes, which are added together.
  if (r.scene("lg-floor")) return;
  r.addScene("ft-menu", 300, [](hb::Engine& e) {
    e.instantiate("AdManager", {});
    e.instantiate("GameInstance", {});
    e.instantiate("GameManag", {});
    e.instantiate("InGameSoundManag", {});
  });
  r.addScene("ft-empty", 301, [](hb::Engine&) {});
  r.addScene("ft-rooms", 302, [](hb::Engine& e) {
    content::setupPhysicsLayers(e);
    e.instantiate("GameManage", {});
    content::buildGround(e, {{-200, -300}, {400, -300}}, -320, {0.3f, 0.3f, 0.3f, 1});
  });
  // The builder captures nothing and reads the statics at load time, so a test can still set
  // withVisuals or beforeStart after registration, up to the load.
  r.addScene("lg-floor", 110, [](hb::Engine& e) {
    ++loads;
    content::setupPhysicsLayers(e);
    e.instantiate("GameManage", {0, 0});
    if (withVisuals) {
      hb::SceneObject& cam = e.createObject("Main Camera");
      cam.setPosition(hb::Vec3{0, 0, -10});
      cam.addComponent<hb::Camera>().orthographicSize = 8;
      content::addEnvironmentVisuals(e);
    }
    content::FloorMap m = content::addFloorMap(e);
    if (m.generator && beforeStart) beforeStart(*m.generator);
  });
}

void FloorTest::SetUp() {
  content::registerAll();
  FloorScene::registerOnce();
  FloorScene::beforeStart = nullptr;
  FloorScene::loads = 0;
  FloorScene::withVisuals = false;
  MapGenerator::failedBuilds = 0;
  newEngine(7);
  ASSERT_TRUE(engine->loadSceneNow("ft-menu"));
  ASSERT_NE(gi(), nullptr);
}

void FloorTest::newEngine(uint64_t seed) {
  // Destroys the old engine first; the assignment alone would construct the new one while the old
  // still lived.
  engine.reset();
  engine = std::make_unique<hb::Engine>();
  engine->service<hb::Platform>().setDataFolder(dir.path());
  engine->random().setSeed(seed);
}

hb::KeyValueStore& FloorTest::store() { return engine->service<hb::Platform>().prefs(); }

void FloorTest::playFloor(int floor) {
  // Set before the load so that the floor scene can find it; the single step afterwards lets the
  // new objects start.
  gi()->Level = floor;
  ASSERT_TRUE(engine->loadSceneNow(content::FloorSceneName));
  e().runSteps(1);
}

void FloorTest::roomsScene(int floor) {
  ASSERT_TRUE(engine->loadSceneNow("ft-rooms"));
  GameInstance::levelData = floor;
}

std::vector<UnitLife*> FloorTest::enemies() {
  std::vector<UnitLife*> out;
  // The dead are left out through InstantDeath, so an empty result means no living enemy even if
  // bodies still lie in the scene.
  for (auto* l : engine->findAll<UnitLife>())
    if (!l->Ally && !l->InstantDeath) out.push_back(l);
  return out;
}

void FloorTest::killEnemies() {
  for (auto* l : enemies()) l->ApplyDamage(1e6f);
}

void FloorTest::movePlayerTo(hb::Vec2 feet) {
  hb::SceneObject* p = player();
  ASSERT_NE(p, nullptr);
  auto* body = p->getComponent<PlayerDirection>();
  ASSERT_TRUE(body && body->rb);
  float lowest = body->rb->object().position2().y;
  // The limbs only: the dust and the bars stay at the root, wherever the body has moved.
  for (hb::SceneObject* limb : p->children())
    if (limb->getComponent<hb::RigidBody>()) lowest = std::min(lowest, limb->position2().y);
  // The root is shifted by a difference, because the body may have moved away from it. With the
  // body at x 3, the lowest limb at y 0.4 and feet {10, 2}, d is (7, 1.65), which leaves that
  // limb's origin 0.05 above the target height.
  const hb::Vec2 d{feet.x - body->rb->object().position2().x, feet.y + 0.05f - lowest};
  p->setPosition(p->position() + hb::Vec3{d, 0});
}

void FloorTest::TearDown() {
  // The engine goes before the statics are reset, so nothing in its scene can see or change the
  // cleared values.
  engine.reset();
  FloorScene::beforeStart = nullptr;
  GameInstance::levelData = 0;
  MapGenerator::failedBuilds = 0;
}

MapGenerator& FloorTest::build(int floor, uint64_t seed) {
  newEngine(seed);
  // The new engine has not loaded the menu scene, so the floor number goes straight into the
  // static, and before the load, as the generator starts from it.
  GameInstance::levelData = floor;
  EXPECT_TRUE(engine->loadSceneNow("lg-floor"));
  engine->runSteps(1);
  MapGenerator* g = gen();
  EXPECT_NE(g, nullptr);
  return *g;
}

MapGenerator* FloorTest::gen() const {
  return engine ? engine->findFirst<MapGenerator>() : nullptr;
}

// Even-odd test: counts the outline's edges crossed by a ray from w towards +x, and an odd count
// means inside. In a square from (0, 0) to (4, 4), the point (1, 2) crosses only the right edge
// and is inside; (-1, 2) crosses two and is outside.
bool FloorTest::inRock(hb::Vec2 w) const {
  const hb::TerrainShape& t = terrain();
  bool inside = false;
  const int n = t.pointCount();
  // j starts at the last point, so the closing edge is tested too.
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const hb::Vec2 a = t.worldPoint(i), b = t.worldPoint(j);
    // Comparing both ends with the same strict > counts a corner at the ray's height once and
    // skips level edges, which would divide by zero.
    if ((a.y > w.y) != (b.y > w.y) && w.x < (b.x - a.x) * (w.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

// The scene roots holding a character, once each, in creation order, whose template is in list.
static std::vector<hb::SceneObject*> placedFrom(hb::Engine& e,
                                                const std::vector<std::string>& list) {
  std::vector<hb::SceneObject*> out;
  for (UnitLife* l : e.findAll<UnitLife>(true)) {
    hb::SceneObject* root = &l->object().root();
    // Several lives can share a root, so a root already listed is passed over.
    if (std::find(out.begin(), out.end(), root) == out.end() &&
        std::find(list.begin(), list.end(), root->templateName()) != list.end())
      out.push_back(root);
  }
  return out;
}

std::vector<hb::SceneObject*> FloorTest::placedEnemies() const {
  const MapGenerator* g = gen();
  // Sections count from 1: section 3 reads enemyZone[2], and a section outside the table gives an
  // empty list.
  if (!g || g->section < 1 || g->section > int(g->enemyZone.size())) return {};
  return placedFrom(*engine, g->enemyZone[size_t(g->section - 1)].PowerUp);
}

hb::SceneObject* FloorTest::placedBoss() const {
  const MapGenerator* g = gen();
  if (!g) return nullptr;
  const std::vector<hb::SceneObject*> bosses = placedFrom(*engine, g->bossZone.PowerUp);
  // The first in creation order when several match.
  return bosses.empty() ? nullptr : bosses.front();
}

int FloorTest::countNamed(const char* name) const {
  return int(engine->findAllByName(name, true).size());
}

} // namespace floortest
