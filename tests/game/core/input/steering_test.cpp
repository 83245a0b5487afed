// Steering a real fighter: the joystick vector times 4 becomes the body's input, through
// touches, the keyboard fingers and a replay of the sandbox run through the app's road.
#include <gtest/gtest.h>

#include <cmath>

#include "content/content.h"
#include "content/ui/overlay.h"
#include "engine/input/input.h"
#include "engine/input/replay.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_view.h"
#include "engine/ui/widgets.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/input/control_player.h"
#include "game/core/input/joystick.h"
#include "game/player/combat_control.h"
#include "tests/support/fighter_fixture.h"
#include "tests/support/temp_dir.h"

using hb::Vec2;

namespace {

void expectNear(Vec2 a, Vec2 b, const std::string& what, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
}

struct SteeringFixture : ::testing::Test {
  hbtest::TempDir data; // stored values of this test only
  hbtest::FighterWorld world{3};
  hb::Engine& engine = world.engine;
  hb::InputService& input = engine.service<hb::InputService>();
  PlayerDirection* player = nullptr;
  hb::SceneObject* camera = nullptr;
  ControlPlayer* control = nullptr;
  LeftJoystick* left = nullptr;
  RightJoystick* right = nullptr;

  void SetUp() override {
    engine.service<hb::Platform>().setDataFolder(data.path());
    input.setScreenSize(1280, 720);
    world.ground();
    player = &world.fighter("player");
    camera = &engine.createObject("camera");
    camera->setPosition(hb::Vec3{0, 0, -10});
    camera->addComponent<hb::Camera>();
    ASSERT_NE(content::addPlayerControls(engine, camera, player), nullptr);
    control = engine.findFirst<ControlPlayer>();
    left = engine.findFirst<LeftJoystick>();
    right = engine.findFirst<RightJoystick>(true);
    ASSERT_TRUE(control && left && right);
  }
  Vec2 leftCentre() const {
    const Vec2 p = left->backgroundPosition(), s = left->backgroundSize();
    return {p.x - 0.5f * s.x, p.y + 0.5f * s.y};
  }
};

TEST_F(SteeringFixture, TheWiringOfTheOverlayAndTheCamera) {
  EXPECT_EQ(control->playDir.get(), player);
  auto* cam = camera->getComponent<Cam>();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->Joueur.get(), &player->rb->object());
  EXPECT_EQ(cam->playData.get(), player);
  EXPECT_GT(cam->speed, 0);
  EXPECT_EQ(cam->UI_Button.size(), 2u);
  auto* aim = engine.findFirst<AimAssist>();
  ASSERT_NE(aim, nullptr);
  EXPECT_EQ(aim->attTrans.get(), &player->rb->object());
  EXPECT_FLOAT_EQ(aim->speed, 10);
}

// direction = 4 x the steering joystick's vector: the left one, or the right one when
// DroiteGauche is set.
TEST_F(SteeringFixture, DirectionIsFourTimesTheJoystick) {
  struct Case {
    bool droiteGauche;
    Vec2 leftVector, rightVector;
    Vec2 expected;
  };
  const Case cases[] = {
      {false, {0.25f, 0}, {0, 0.25f}, {1, 0}}, {false, {0.1f, -0.2f}, {0.25f, 0}, {0.4f, -0.8f}},
      {false, {0, 0}, {0.25f, 0}, {0, 0}},     {true, {0.25f, 0}, {-0.15f, 0.2f}, {-0.6f, 0.8f}},
      {true, {0.25f, 0}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    player->DroiteGauche = c.droiteGauche;
    left->inputVector = {c.leftVector.x, c.leftVector.y, 0};
    right->inputVector = {c.rightVector.x, c.rightVector.y, 0};
    engine.runSteps(1);
    expectNear(player->direction, c.expected, c.droiteGauche ? "right stick" : "left stick");
    EXPECT_LE(player->direction.magnitude(), 1 + 1e-5f);
  }
}

TEST_F(SteeringFixture, AFingerHeldRightWalksTheFighterRight) {
  const float x0 = player->rb->position().x;
  const Vec2 c = leftCentre();
  input.touchBegan(0, c);
  engine.runSteps(1);
  input.touchMoved(0, c + Vec2{200, 0});
  engine.runSteps(1);
  expectNear(player->direction, {1, 0}, "full push");
  engine.runSteps(150);
  expectNear(player->direction, {1, 0}, "still held");
  EXPECT_GT(player->rb->position().x - x0, 5) << "walked right";
  input.touchEnded(0);
  engine.runSteps(1);
  expectNear(player->direction, {0, 0}, "released");
}

// Only the steering joystick is on the overlay: a press on the other half (the main button)
// brings up no joystick; switching sides swaps them and releases the one put away.
TEST_F(SteeringFixture, OnlyTheSteeringJoystickIsOnTheOverlay) {
  engine.runSteps(1);
  EXPECT_TRUE(left->object().activeInHierarchy());
  EXPECT_FALSE(right->object().activeInHierarchy());
  const Vec2 mainButton = {1280 - 46.377f - 55, 48.23f + 55};
  input.touchBegan(1, mainButton);
  engine.runSteps(1);
  EXPECT_TRUE(engine.findByName("Button2")->getComponent<hb::ui::Button>()->pressed());
  EXPECT_FALSE(right->object().activeInHierarchy()) << "no joystick under the button";
  EXPECT_FALSE(right->IsTouching);
  input.touchEnded(1);
  engine.runSteps(1);

  input.touchBegan(0, leftCentre());
  engine.runSteps(1);
  input.touchMoved(0, leftCentre() + Vec2{0, 100});
  engine.runSteps(1);
  ASSERT_TRUE(left->IsTouching);
  player->DroiteGauche = true; // steer from the right while the left is held
  engine.runSteps(1);
  EXPECT_FALSE(left->object().activeInHierarchy());
  EXPECT_TRUE(right->object().activeInHierarchy());
  EXPECT_EQ(left->inputVector, (hb::Vec3{})) << "released when put away";
  EXPECT_FALSE(left->IsTouching);
  input.touchEnded(0);
  player->DroiteGauche = false;
  engine.runSteps(2);
  EXPECT_TRUE(left->object().activeInHierarchy());
  EXPECT_FALSE(right->object().activeInHierarchy());
}

TEST_F(SteeringFixture, KeyboardFingersSteerAndPressTheButtons) {
  engine.runSteps(1); // the overlay tells the input service where its controls are
  input.keyDown(hb::Key::Right);
  engine.runSteps(2);
  // Just inside the clamp: a direction of 0.999.
  expectNear(player->direction, {0.9992f, 0}, "arrow right", 1e-3f);
  input.keyDown(hb::Key::Up);
  engine.runSteps(2);
  // Up with a side key aims 60 degrees above the horizontal, so the keyboard jump climbs.
  expectNear(player->direction, Vec2{0.5f, std::sqrt(3.0f) / 2} * 0.9992f, "right and up", 1e-3f);
  input.keyDown(hb::Key::Down);
  input.keyUp(hb::Key::Up);
  engine.runSteps(2);
  expectNear(player->direction, Vec2{1, -1} * (0.9992f / std::sqrt(2.0f)), "right and down", 1e-3f);
  input.keyUp(hb::Key::Down);
  engine.runSteps(2);
  expectNear(player->direction, {0.9992f, 0}, "back to right, measured from the same centre",
             1e-3f);
  // The controls put away (a cinematic) drop the finger; a key still held steers once they are
  // back.
  hb::SceneObject* panel = engine.findByName("JoystickPanel");
  ASSERT_NE(panel, nullptr);
  panel->setActive(false);
  engine.runSteps(2);
  panel->setActive(true);
  engine.runSteps(3);
  expectNear(player->direction, {0.9992f, 0}, "held through the hidden controls", 1e-3f);
  input.keyUp(hb::Key::Right);
  engine.runSteps(2);
  expectNear(player->direction, {0, 0}, "keys up");

  // Steering from the right joystick: the arrow finger goes down on the right half.
  player->DroiteGauche = true;
  engine.runSteps(1);
  input.keyDown(hb::Key::Left);
  engine.runSteps(2);
  expectNear(player->direction, {-0.9992f, 0}, "arrow left on the right joystick", 1e-3f);
  EXPECT_TRUE(right->IsTouching);
  EXPECT_FALSE(left->IsTouching);
  input.keyUp(hb::Key::Left);
  engine.runSteps(2);
  expectNear(player->direction, {0, 0}, "keys up");
  player->DroiteGauche = false;
  engine.runSteps(1);

  // The slot buttons show only while the player has stamina.
  player->getComponent<combatControl>()->stam = 1;
  engine.runSteps(1);
  const char* names[] = {"Button0", "Button1", "Button2"};
  const hb::Key keys[] = {hb::Key::Button0, hb::Key::Button1, hb::Key::Button2};
  for (int i = 0; i < 3; ++i) {
    auto* b = engine.findByName(names[i])->getComponent<hb::ui::Button>();
    ASSERT_NE(b, nullptr);
    input.keyDown(keys[i]);
    engine.runSteps(1);
    EXPECT_TRUE(b->pressed()) << names[i];
    input.keyUp(keys[i]);
    engine.runSteps(1);
    EXPECT_FALSE(b->pressed()) << names[i];
  }
  expectNear(player->direction, {0, 0}, "a button press steers nothing");
}

TEST_F(SteeringFixture, AimArrowTrailsTheBodyAndPointsAlongTheInput) {
  // The upward input would launch the fighter (the ability controller's jump assist).
  player->getComponent<combatControl>()->setEnabled(false);
  auto* aim = engine.findFirst<AimAssist>();
  auto* sprite = aim->spAimAssist.get();
  ASSERT_NE(sprite, nullptr);
  hb::SceneObject& arrow = aim->object();
  arrow.setPosition(hb::Vec3{-5, 0, 0});
  left->inputVector = {0, 0, 0};
  engine.runSteps(1);
  EXPECT_FALSE(sprite->enabled()) << "hidden with no input";
  // One frame: the arrow moves by (body - arrow) x speed x dt.
  const Vec2 body = player->rb->position();
  const float expectedX = -5 + (body.x + 5) * 10 * 0.02f;
  EXPECT_NEAR(arrow.position().x, expectedX, 0.05f);

  struct Case {
    Vec2 v;
    float degrees;
  };
  const Case cases[] = {
      {{0.25f, 0}, 0}, {{0, 0.25f}, 90}, {{-0.1f, -0.1f}, -135}, {{-0.2f, 0}, 180}};
  for (const Case& c : cases) {
    left->inputVector = {c.v.x, c.v.y, 0};
    engine.runSteps(1);
    EXPECT_TRUE(sprite->enabled());
    EXPECT_NEAR(hb::wrapAngle(arrow.rotation() - c.degrees), 0, 1e-3) << c.degrees;
  }
  left->inputVector = {0, 0, 0};
  engine.runSteps(30);
  EXPECT_FALSE(sprite->enabled());
  EXPECT_NEAR(distance(arrow.position2(), player->rb->position()), 0, 0.2f) << "caught up";
}

// The committed replay, run the way `hingeborn --headless --replay` runs it: the replay is
// started, the scene loaded, and 1/50 s frames stepped.
TEST(SandboxReplay, HoldingTheLeftJoystickRightFor5sWalksTenUnits) {
  content::registerAll();
  hb::ReplayParse r = hb::loadReplay(content::dir() + "/replays/hold_right_5s.txt");
  ASSERT_TRUE(r.ok()) << r.error;
  hbtest::TempDir data;
  hb::Engine engine;
  engine.service<hb::Platform>().setDataFolder(data.path());
  engine.random().setSeed(1);
  auto& input = engine.service<hb::InputService>();
  input.playReplay(std::move(r.events));
  ASSERT_TRUE(engine.loadSceneNow("sandbox"));
  PlayerDirection* player = nullptr;
  for (auto* pd : engine.findAll<PlayerDirection>())
    if (pd->joueur) player = pd;
  ASSERT_NE(player, nullptr);
  const float x0 = player->rb->position().x;
  float maxInput = 0;
  for (int i = 0; i < 300; ++i) {
    engine.frame(1.0f / 50.0f);
    maxInput = std::max(maxInput, player->direction.x);
  }
  EXPECT_FLOAT_EQ(maxInput, 1) << "the joystick was pushed fully right";
  EXPECT_FALSE(input.replayPlaying());
  const float walked = player->rb->position().x - x0;
  EXPECT_GE(walked, 10) << "walked " << walked;
  EXPECT_TRUE(hbtest::FighterWorld::pose(*player).standing()) << "still on its feet";
  // The camera followed.
  auto* cam = engine.findFirst<Cam>();
  ASSERT_NE(cam, nullptr);
  EXPECT_NEAR(cam->object().position().x, player->rb->position().x, 3);
}

} // namespace
