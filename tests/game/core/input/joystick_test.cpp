// The touch joysticks of the overlay: the drag maths, the placement on each half of the screen
// and the real road from a touch through the input service and the canvas to the vector.
#include <gtest/gtest.h>

#include <cmath>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/widgets.h"
#include "game/core/input/dual_joystick_touch_contoller.h"
#include "game/core/input/joystick.h"

using hb::Vec2;

namespace {

void expectNear(Vec2 a, Vec2 b, const std::string& what, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
}

// The overlay template on a 1280 x 720 screen: background 240 x 240, the left one at rest
// with its bottom-right corner at (330, 70), the right one at (1280 - 90, 70).
struct OverlayFixture : ::testing::Test {
  hb::Engine engine;
  hb::InputService& input = engine.service<hb::InputService>();
  hb::SceneObject* overlay = nullptr;
  LeftJoystick* left = nullptr;
  RightJoystick* right = nullptr;
  DualJoystickTouchContoller* placement = nullptr;

  void SetUp() override {
    content::registerAll();
    input.setScreenSize(1280, 720);
    overlay = engine.instantiate("player_overlay", {});
    ASSERT_NE(overlay, nullptr);
    placement = overlay->getComponent<DualJoystickTouchContoller>();
    left = engine.findFirst<LeftJoystick>(true);
    right = engine.findFirst<RightJoystick>(true);
    ASSERT_TRUE(placement && left && right);
    ASSERT_TRUE(left->ready() && right->ready());
  }

  static Vec2 centre(const Joystick& j) {
    const Vec2 p = j.backgroundPosition(), s = j.backgroundSize();
    return {p.x - 0.5f * s.x, p.y + 0.5f * s.y};
  }
  static Vec2 handleOffset(const Joystick& j) {
    return j.handleImage->getComponent<hb::CanvasRect>()->anchoredPosition();
  }
  // One frame with one fixed step: the placement sees the touch, then the canvas dispatches it.
  void begin(int f, Vec2 p) {
    input.touchBegan(f, p);
    engine.runSteps(1);
  }
  void move(int f, Vec2 p) {
    input.touchMoved(f, p);
    engine.runSteps(1);
  }
  void lift(int f) {
    input.touchEnded(f);
    engine.runSteps(1);
  }
};

TEST_F(OverlayFixture, CreationKeepsTheRectangleAndMovesItsPivotToTheBottomRight) {
  for (Joystick* j : {static_cast<Joystick*>(left), static_cast<Joystick*>(right)}) {
    auto* rt = j->getComponent<hb::CanvasRect>();
    EXPECT_EQ(rt->pivot(), (Vec2{1, 0}));
    expectNear(j->backgroundSize(), {240, 240}, "size");
    expectNear(j->backgroundPosition(), j->restCorner, "position is the rest corner");
    expectNear(j->worldCorners[3].xy(), j->restCorner, "bottom-right corner");
  }
  expectNear(left->restCorner, {330, 70}, "left rest");
  expectNear(right->restCorner, {1280 - 90, 70}, "right rest");
  EXPECT_EQ(left->getComponent<hb::CanvasRect>()->anchorMin(), (Vec2{0, 0}));
  EXPECT_EQ(right->getComponent<hb::CanvasRect>()->anchorMin(), (Vec2{1, 0}));
  // The handles: the left joystick's second child, the right one's first.
  EXPECT_EQ(&left->handleImage->object(), left->object().child(1));
  EXPECT_EQ(&right->handleImage->object(), right->object().child(0));
}

// The drag handler on its own (fixed mode, so the background stays put): the finger's place in
// the background, given as v (-1..1 from the centre), against the vector and the handle.
TEST_F(OverlayFixture, DragMathsTable) {
  struct Case {
    Vec2 v;        // where the finger is, in background halves from the centre
    Vec2 expected; // inputVector
  };
  const float d = 0.25f / std::sqrt(2.0f);
  const Case cases[] = {
      {{0, 0}, {0, 0}},               // centre
      {{1, 0}, {0.25f, 0}},           // right edge, vertically centred
      {{0.5f, 0}, {0.25f, 0}},        // halfway to the edge: already full
      {{0.25f, 0}, {0.25f, 0}},       // an eighth of the width: exactly the clamp
      {{0.2f, 0}, {0.2f, 0}},         // nearer gives less
      {{0, -0.1f}, {0, -0.1f}},       // below the centre
      {{-1, 1}, {-d, d}},             // top-left corner: along the diagonal
      {{0.15f, 0.2f}, {0.15f, 0.2f}}, // length exactly 0.25: not clamped
      {{3, 0}, {0.25f, 0}},           // far outside the background
  };
  for (Joystick* j : {static_cast<Joystick*>(left), static_cast<Joystick*>(right)}) {
    j->joystickStaysInFixedPosition = true;
    const Vec2 c = centre(*j), rest = j->backgroundPosition();
    for (const Case& k : cases) {
      const std::string what = std::string(j->object().name()) + " v=(" + std::to_string(k.v.x) +
                               ", " + std::to_string(k.v.y) + ")";
      j->OnDrag(c + Vec2{k.v.x * 120, k.v.y * 120}, {50, 50});
      expectNear(j->rawVector.xy(), k.v, what + " raw");
      expectNear(j->inputVector.xy(), k.expected, what);
      expectNear(j->GetInputDirection().xy(), k.expected, what + " output");
      EXPECT_EQ(j->GetInputDirection().z, 0) << what;
      EXPECT_LE(j->inputVector.xy().magnitude(), 0.25f + 1e-6f) << what;
      // Handle travel: the vector times the size over joystickHandleDistance (4).
      expectNear(handleOffset(*j), k.expected * 60, what + " handle");
      expectNear(j->backgroundPosition(), rest, what + " fixed background");
      EXPECT_TRUE(j->IsTouching);
    }
    j->OnPointerUp();
    EXPECT_EQ(j->inputVector, (hb::Vec3{}));
    expectNear(handleOffset(*j), {}, "handle back at its anchor");
    EXPECT_FALSE(j->IsTouching);
    // A zero handle divisor still steers; the handle stays at its anchor instead of flying off.
    j->joystickHandleDistance = 0;
    j->OnDrag(c + Vec2{120, 0}, {});
    expectNear(j->inputVector.xy(), {0.25f, 0}, "divisor 0");
    expectNear(handleOffset(*j), {}, "divisor 0: handle at its anchor");
    j->OnPointerUp();
  }
}

// Floating mode: a finger beyond the clamp drags the background along, kept on its half.
TEST_F(OverlayFixture, FloatingFollowAndItsClamps) {
  struct Case {
    bool isLeft;
    Vec2 start;    // background position before the drag
    Vec2 finger;   // where the finger is
    Vec2 delta;    // its movement since the last event
    Vec2 expected; // background position after
  };
  const Case cases[] = {
      // Within the clamp the background stays, whatever the finger's movement.
      {true, {330, 70}, {210 + 20, 190}, {20, 0}, {330, 70}},
      // Beyond it, it moves by the finger's movement.
      {true, {330, 70}, {330, 190}, {30, 10}, {360, 80}},
      // Kept with its left edge on screen, its right edge on the half line (W/2 = 640).
      {true, {260, 70}, {100, 190}, {-100, 0}, {240, 70}},
      {true, {600, 70}, {700, 190}, {100, 0}, {640, 70}},
      // Kept between the bottom and H - sy = 480.
      {true, {330, 20}, {210, 10}, {0, -60}, {330, 0}},
      {true, {330, 450}, {210, 700}, {0, 60}, {330, 480}},
      // The right joystick keeps to the right half: x from sx + W/2 = 880 to W = 1280.
      {false, {900, 70}, {700, 190}, {-60, 0}, {880, 70}},
      {false, {1250, 70}, {1300, 190}, {60, 0}, {1280, 70}},
  };
  for (const Case& k : cases) {
    Joystick& j = k.isLeft ? static_cast<Joystick&>(*left) : static_cast<Joystick&>(*right);
    j.joystickStaysInFixedPosition = false;
    j.setBackgroundPosition(k.start);
    j.OnDrag(k.finger, k.delta);
    const std::string what = std::string(k.isLeft ? "left" : "right") + " from (" +
                             std::to_string(k.start.x) + ", " + std::to_string(k.start.y) + ")";
    expectNear(j.backgroundPosition(), k.expected, what);
    expectNear(j.worldCorners[3].xy(), k.expected, what + " corners follow");
  }
}

// Placement of a new touch: the half it lands on, the background centred under it and clamped,
// then the pointer going down on the joystick placed there.
TEST_F(OverlayFixture, PlacementTable) {
  struct Case {
    Vec2 touch;
    bool toLeft, toRight;
    Vec2 expected; // background position of the joystick the touch goes to
  };
  const Case cases[] = {
      {{300, 300}, true, false, {420, 180}},
      {{10, 10}, true, false, {240, 0}},     // near the corner: the whole background on screen
      {{200, 720}, true, false, {320, 480}}, // the very top: its top at H
      {{630, 300}, true, false, {640, 180}}, // against the half line
      {{900, 300}, false, true, {1020, 180}},
      {{650, 300}, false, true, {880, 180}},
      {{1279, 0}, false, true, {1280, 0}},
      {{640, 300}, false, false, {}}, // exactly on W/2: nothing placed
  };
  int finger = 0;
  for (const Case& k : cases) {
    const std::string what =
        "touch (" + std::to_string(k.touch.x) + ", " + std::to_string(k.touch.y) + ")";
    const Vec2 leftBefore = left->backgroundPosition(), rightBefore = right->backgroundPosition();
    const int leftId = placement->leftFingerId, rightId = placement->rightFingerId;
    begin(finger, k.touch);
    if (k.toLeft) {
      expectNear(left->backgroundPosition(), k.expected, what);
      EXPECT_EQ(placement->leftFingerId, finger) << what;
    } else {
      expectNear(left->backgroundPosition(), leftBefore, what + " left untouched");
      EXPECT_EQ(placement->leftFingerId, leftId) << what;
    }
    if (k.toRight) {
      expectNear(right->backgroundPosition(), k.expected, what);
      EXPECT_EQ(placement->rightFingerId, finger) << what;
      EXPECT_TRUE(right->bgImage->enabled()) << what << " shown";
      EXPECT_TRUE(right->handleImage->enabled()) << what << " handle shown";
    } else {
      expectNear(right->backgroundPosition(), rightBefore, what + " right untouched");
      EXPECT_EQ(placement->rightFingerId, rightId) << what;
    }
    lift(finger);
    ++finger;
  }
  EXPECT_FALSE(right->bgImage->enabled()) << "hidden again after the last release";
}

// The whole road: finger down, drag, hold and lift through the input service and the canvas.
TEST_F(OverlayFixture, TouchDragAndReleaseThroughTheCanvas) {
  EXPECT_TRUE(left->bgImage->enabled()) << "the left joystick is always visible";
  EXPECT_FALSE(right->bgImage->enabled()) << "the right one only while held";
  EXPECT_FALSE(right->handleImage->enabled());

  begin(3, {300, 300});
  expectNear(centre(*left), {300, 300}, "centred under the finger");
  EXPECT_EQ(left->inputVector, (hb::Vec3{})) << "pointer down at the centre";
  EXPECT_TRUE(left->IsTouching);

  move(3, {312, 300}); // v = 0.1
  expectNear(left->inputVector.xy(), {0.1f, 0}, "small push");
  expectNear(centre(*left), {300, 300}, "within the clamp: no follow");

  move(3, {420, 300}); // v = 1.0: saturated, the background follows by the finger's 108
  expectNear(left->inputVector.xy(), {0.25f, 0}, "full push");
  expectNear(centre(*left), {408, 300}, "followed the finger");

  engine.runSteps(10); // holding still keeps the vector
  expectNear(left->inputVector.xy(), {0.25f, 0}, "held");

  lift(3);
  EXPECT_EQ(left->inputVector, (hb::Vec3{}));
  EXPECT_FALSE(left->IsTouching);
  EXPECT_TRUE(left->bgImage->enabled()) << "always visible";
  EXPECT_EQ(right->inputVector, (hb::Vec3{})) << "the other joystick saw nothing";
}

// At 60 frames a second some frames run no physics step. A touch that begins in such a frame
// still gets its joystick: the pointer goes down only after a step has placed and shown it.
TEST_F(OverlayFixture, ATouchInAFrameWithoutAStepStillGetsItsJoystick) {
  const float frame = 1.0f / 60;
  input.touchBegan(2, {1000, 300});
  engine.frame(frame); // 1/60 s: no step yet
  EXPECT_FALSE(right->bgImage->enabled());
  EXPECT_FALSE(right->IsTouching) << "the hidden joystick took no pointer-down";
  engine.frame(frame); // the step places and shows it, then the pointer goes down on it
  EXPECT_TRUE(right->bgImage->enabled());
  EXPECT_TRUE(right->IsTouching);
  expectNear(centre(*right), {1000, 300}, "centred under the finger");
  input.touchMoved(2, {1060, 300});
  engine.frame(frame);
  expectNear(right->inputVector.xy(), {0.25f, 0}, "pushed right");
  input.touchEnded(2);
  for (int i = 0; i < 3; ++i) engine.frame(frame);
  EXPECT_EQ(right->inputVector, (hb::Vec3{}));
  EXPECT_FALSE(right->bgImage->enabled()) << "hidden again";
}

TEST_F(OverlayFixture, BothHalvesAtOnceDriveTheirOwnJoysticks) {
  begin(0, {300, 300});
  begin(1, {1000, 300});
  EXPECT_TRUE(right->bgImage->enabled());
  move(0, {300, 250});
  move(1, {1030, 300});
  expectNear(left->inputVector.xy(), {0, -0.25f}, "left pulled down");
  expectNear(right->inputVector.xy(), {0.25f, 0}, "right pushed right");
  lift(1);
  EXPECT_FALSE(right->bgImage->enabled()) << "hidden when its finger lifts";
  EXPECT_TRUE(left->IsTouching) << "the left finger is still down";
  lift(0);
}

TEST_F(OverlayFixture, FixedModeShowsOnlyForATouchInsideTheBackground) {
  left->joystickStaysInFixedPosition = true;
  placement->leftJoystickAlwaysVisible = false;
  left->bgImage->setEnabled(false);
  placement->leftHandleImage->setEnabled(false);
  const Vec2 rest = left->backgroundPosition();

  begin(0, {500, 500}); // outside the background, on the left half
  EXPECT_EQ(placement->leftFingerId, 0);
  EXPECT_FALSE(left->bgImage->enabled());
  EXPECT_FALSE(placement->leftHandleImage->enabled());
  move(0, {510, 500});
  EXPECT_EQ(left->inputVector, (hb::Vec3{})) << "no input from a touch outside";
  EXPECT_FALSE(left->IsTouching);
  lift(0);

  begin(1, {rest.x, rest.y}); // on its bottom-right corner: inside, edges included
  EXPECT_TRUE(left->bgImage->enabled());
  EXPECT_TRUE(placement->leftHandleImage->enabled());
  expectNear(left->backgroundPosition(), rest, "fixed");
  expectNear(left->inputVector.xy(), {0.25f / std::sqrt(2.0f), -0.25f / std::sqrt(2.0f)},
             "corner push");
  lift(1);
  EXPECT_FALSE(left->bgImage->enabled()) << "hidden on release";
}

TEST(JoystickHalfLine, IntegerHalfOfAnOddWidth) {
  content::registerAll();
  hb::Engine engine;
  auto& input = engine.service<hb::InputService>();
  input.setScreenSize(1281, 720); // W/2 = 640
  engine.instantiate("player_overlay", {});
  auto* placement = engine.findFirst<DualJoystickTouchContoller>();
  ASSERT_NE(placement, nullptr);
  placement->touchBegan(4, {640, 300});
  EXPECT_EQ(placement->leftFingerId, -1);
  EXPECT_EQ(placement->rightFingerId, -1);
  placement->touchBegan(5, {640.5f, 300});
  EXPECT_EQ(placement->rightFingerId, 5) << "right of the integer half line";
  EXPECT_EQ(placement->leftFingerId, -1);
}

TEST(JoystickContent, AMissingHandleIsReportedAndTheJoystickStaysIdle) {
  hb::Engine engine;
  auto& canvas = engine.createObject("canvas");
  hb::log::Capture capture;
  {
    hb::Engine::BuildScope build(engine);
    canvas.addComponent<hb::Canvas>();
    hb::SceneObject& bg = engine.createObject("bg", &canvas);
    bg.addComponent<hb::CanvasRect>().place({0, 0}, {0.5f, 0.5f}, {200, 200}, {100, 100});
    bg.addComponent<hb::ui::Image>();
    hb::SceneObject& only = engine.createObject("only child", &bg);
    only.addComponent<hb::CanvasRect>();
    only.addComponent<hb::ui::Image>();
    bg.addComponent<LeftJoystick>(); // its handle is the second child: missing
  }
  auto* j = engine.findFirst<LeftJoystick>();
  ASSERT_NE(j, nullptr);
  EXPECT_FALSE(j->ready());
  EXPECT_TRUE(capture.contains("LeftJoystick")) << capture.text();
  j->OnDrag({250, 200}, {});
  EXPECT_EQ(j->inputVector, (hb::Vec3{}));
}

} // namespace
