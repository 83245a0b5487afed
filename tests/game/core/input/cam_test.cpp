// The game camera: its shake sequence, its lagged follow with the lead along the input, the
// cinematic target and the stored zoom.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/input/control_player.h"
#include "game/world/flow/stored_values.h"
#include "tests/support/temp_dir.h"

using hb::Vec2;

namespace {

struct CamFixture : ::testing::Test {
  hbtest::TempDir data;
  hb::Engine engine;
  hb::SceneObject* camObj = nullptr;
  hb::SceneObject* target = nullptr;
  hb::SceneObject* playerObj = nullptr;
  PlayerDirection* player = nullptr;
  Cam* cam = nullptr;

  void SetUp() override {
    engine.service<hb::Platform>().setDataFolder(data.path());
    engine.random().setSeed(7);
    target = &engine.createObject("target");
    // A body controller that never steps: only its `direction` is read.
    playerObj = &engine.createObject("player");
    playerObj->setActive(false);
    player = &playerObj->addComponent<PlayerDirection>();
  }
  void makeCam(float speed = 4) {
    hb::Engine::BuildScope build(engine);
    camObj = &engine.createObject("camera");
    camObj->setPosition(hb::Vec3{0, 0, -10});
    camObj->addComponent<hb::Camera>();
    cam = &camObj->addComponent<Cam>();
    cam->Joueur = target;
    cam->playData = player;
    cam->ZoomFollow = target;
    cam->speed = speed;
  }
};

TEST_F(CamFixture, ShakeDecaysOverItsStepsThenRests) {
  makeCam(0);
  cam->checkTime = 10;
  cam->powerCheck = 2;
  hb::Random mirror(7); // the Cam is the only user of the shared generator here
  for (int step = 1; step <= 10; ++step) {
    engine.runSteps(1);
    const float a = float(10 - step) * 0.25f * 2; // 4.5 at the first step, 0 at the tenth
    const float x = mirror.range(-a, a), y = mirror.range(-a, a);
    EXPECT_FLOAT_EQ(cam->checkTime, float(10 - step));
    EXPECT_LE(std::fabs(cam->Check.x), a) << "step " << step;
    EXPECT_LE(std::fabs(cam->Check.y), a) << "step " << step;
    EXPECT_FLOAT_EQ(cam->Check.x, x) << "step " << step;
    EXPECT_FLOAT_EQ(cam->Check.y, y) << "step " << step;
  }
  EXPECT_EQ(cam->Check, (Vec2{0, 0}));
  engine.runSteps(20);
  EXPECT_EQ(cam->Check, (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(cam->checkTime, 0);
}

TEST_F(CamFixture, FractionalShakeKeepsItsLastOffset) {
  makeCam(0);
  cam->checkTime = 2.5f;
  cam->powerCheck = 4;
  const float amplitudes[] = {1.5f, 0.5f, -0.5f}; // x 0.25 x 4
  for (float t : amplitudes) {
    engine.runSteps(1);
    EXPECT_FLOAT_EQ(cam->checkTime, t);
    const float bound = std::fabs(t);
    EXPECT_LE(std::fabs(cam->Check.x), bound);
    EXPECT_LE(std::fabs(cam->Check.y), bound);
  }
  const Vec2 last = cam->Check;
  EXPECT_NE(last, (Vec2{0, 0}));
  engine.runSteps(25);
  EXPECT_EQ(cam->Check, last) << "stays until the next request";
  cam->shake(3, 1); // a new request replaces it
  engine.runSteps(3);
  EXPECT_EQ(cam->Check, (Vec2{0, 0}));
}

TEST_F(CamFixture, OneFrameOfFollowIsTheLagFormula) {
  makeCam(4);
  target->setPosition(Vec2{10, 5});
  player->direction = {1, 0.5f};
  cam->Ratio = -3;
  cam->Check = {0.2f, -0.1f};
  engine.runSteps(1); // a 1/50 s frame
  // C + (Check + T - (C + d Ratio)) speed dt, from C = (0, 0).
  const float k = 4 * 0.02f;
  EXPECT_NEAR(camObj->position().x, (0.2f + 10 + 3) * k, 1e-5);
  EXPECT_NEAR(camObj->position().y, (-0.1f + 5 + 1.5f) * k, 1e-5);
  EXPECT_FLOAT_EQ(camObj->position().z, -10) << "depth unchanged";
}

TEST_F(CamFixture, SettlesOnTheTargetLeadingAlongTheInput) {
  struct Case {
    float ratio;
    Vec2 direction;
    Vec2 expected; // camera position after it settled on a target at (2, 1)
  };
  const Case cases[] = {
      {0, {1, 0}, {2, 1}},         // Ratio 0: the target itself
      {-3, {1, 0}, {5, 1}},        // leads 3 units ahead along the input
      {-3, {-0.5f, 1}, {0.5f, 4}}, // and along a half push
      {-3, {0, 0}, {2, 1}},        // no input: no offset
      {2, {1, 0}, {0, 1}},         // a positive ratio trails
  };
  makeCam(4);
  target->setPosition(Vec2{2, 1});
  for (const Case& c : cases) {
    cam->Ratio = c.ratio;
    player->direction = c.direction;
    engine.runSteps(400);
    EXPECT_NEAR(camObj->position().x, c.expected.x, 1e-3) << "ratio " << c.ratio;
    EXPECT_NEAR(camObj->position().y, c.expected.y, 1e-3) << "ratio " << c.ratio;
  }
}

TEST_F(CamFixture, CinematicPointReplacesThePlayerAndMissingTargetsStopTheFollow) {
  makeCam(5);
  target->setPosition(Vec2{-4, 0});
  auto& point = engine.createObject("cinematic");
  point.setPosition(Vec2{6, 2});
  cam->CinematicPoint = &point;
  cam->Cinematic = true;
  engine.runSteps(300);
  EXPECT_NEAR(camObj->position().x, 6, 1e-3);
  EXPECT_NEAR(camObj->position().y, 2, 1e-3);
  engine.destroy(&point);
  engine.runSteps(5);
  EXPECT_NEAR(camObj->position().x, 6, 1e-3) << "a destroyed target leaves the camera still";
  cam->Cinematic = false;
  engine.runSteps(300);
  EXPECT_NEAR(camObj->position().x, -4, 1e-3);
}

TEST_F(CamFixture, ALongFrameDoesNotOvershoot) {
  makeCam(20); // the cinematic's fastest speed
  target->setPosition(Vec2{10, 0});
  engine.frame(0.1f); // gain 2 would land on the far side, further out every frame
  EXPECT_LE(camObj->position().x, 10 + 1e-4f);
  EXPECT_GE(camObj->position().x, 0);
}

// The camera and the aim arrow follow in scaled time: slow motion slows the lag, a paused game
// holds them still.
TEST_F(CamFixture, FollowersUseTheScaledFrameTime) {
  makeCam(4);
  auto& arrowObj = engine.createObject("arrow");
  auto& arrow = arrowObj.addComponent<AimAssist>();
  arrow.playDir = player;
  arrow.attTrans = target;
  target->setPosition(Vec2{10, 0});
  const float scales[] = {1, 0.5f, 0};
  for (float scale : scales) {
    camObj->setPosition(hb::Vec3{0, 0, -10});
    arrowObj.setPosition(hb::Vec3{0, 0, 0});
    engine.setTimeScale(scale);
    engine.frame(0.02f);
    const float dt = 0.02f * scale;
    EXPECT_NEAR(camObj->position().x, 10 * 4 * dt, 1e-4) << "time scale " << scale;
    EXPECT_NEAR(arrowObj.position().x, 10 * 10 * dt, 1e-4) << "time scale " << scale;
  }
}

TEST_F(CamFixture, ZoomIsTheStoredSize) {
  makeCam();
  EXPECT_FLOAT_EQ(camObj->getComponent<hb::Camera>()->orthographicSize, 13) << "default";
  EXPECT_FLOAT_EQ(cam->Ratio, 0);
  EXPECT_FLOAT_EQ(cam->baseZoom, 13);

  writeStored(engine.service<hb::Platform>().prefs(), StoredKey::cameraSizeSetting, 18.5f);
  makeCam();
  EXPECT_FLOAT_EQ(camObj->getComponent<hb::Camera>()->orthographicSize, 18.5f);

  // A damaged stored size (not positive) falls back to the default.
  engine.service<hb::Platform>().prefs().setFloat(StoredKey::cameraSizeSetting.key, -2);
  makeCam();
  EXPECT_FLOAT_EQ(camObj->getComponent<hb::Camera>()->orthographicSize, 13);

  cam->SetZoom(9);
  EXPECT_FLOAT_EQ(camObj->getComponent<hb::Camera>()->orthographicSize, 9);
  hb::log::Capture capture;
  cam->SetZoom(0);
  EXPECT_FLOAT_EQ(camObj->getComponent<hb::Camera>()->orthographicSize, 9);
  EXPECT_TRUE(capture.contains("refused")) << capture.text();
}

TEST_F(CamFixture, OldPosIsTheZoomFollowAtCreation) {
  target->setPosition(Vec2{3, -2});
  makeCam();
  EXPECT_EQ(cam->oldPos, (Vec2{3, -2}));
}

} // namespace
