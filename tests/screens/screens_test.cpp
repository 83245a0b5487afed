// The game's screens on phones and windows of several shapes: every label of the floor's overlay
// (controls, pause and options, the continue after a death) and of the menu's pages fits the
// screen and its own box at a readable size, and the touch controls take a finger, a real touch
// or a keyboard key, where they are drawn.
#include <gtest/gtest.h>

#include <string>

#include "content/menu/menu_content.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/widgets.h"
#include "game/core/input/joystick.h"
#include "game/player/combat_control.h"
#include "game/world/flow/menu_manager.h"
#include "tests/support/generator_fixture.h"

using hb::Vec2;

namespace {

struct Screen {
  int w, h;
};

// A label may shrink to fit, but not below this share of its authored size.
constexpr float kReadableShare = 0.7f;
// Pixels of slack for the font's rounding.
constexpr float kSlack = 0.5f;
constexpr int kFinger = 7;
// The controls keep their share of the screen's height, whatever its size and shape.
constexpr float kJoystickHeightShare = 0.3f;
constexpr float kButtonHeightShare = 0.14f;

std::string name(const hb::SceneObject& o) {
  std::string path = o.name();
  for (const hb::SceneObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

Vec2 drawnCentre(const hb::CanvasRect& rt) {
  const auto c = rt.screenCorners();
  return (c[0] + c[2]) * 0.5f;
}

hb::Rect screenRect(const hb::CanvasRect& rt) {
  const auto c = rt.screenCorners();
  return {c[0], c[2] - c[0]};
}

bool overlap(const hb::Rect& a, const hb::Rect& b) {
  return a.min.x < b.max().x - kSlack && b.min.x < a.max().x - kSlack &&
         a.min.y < b.max().y - kSlack && b.min.y < a.max().y - kSlack;
}

bool inside(const hb::Rect& box, Vec2 lo, Vec2 hi) {
  return box.min.x >= lo.x - kSlack && box.min.y >= lo.y - kSlack && box.max().x <= hi.x + kSlack &&
         box.max().y <= hi.y + kSlack;
}

class Screens : public floortest::FloorTest, public ::testing::WithParamInterface<Screen> {
protected:
  void SetUp() override {
    FloorTest::SetUp();
    if (HasFatalFailure()) return;
    input().setScreenSize(GetParam().w, GetParam().h);
    renderer().setVirtualScreenSize(GetParam().w, GetParam().h);
    ASSERT_TRUE(renderer().fontAvailable()) << "no font to measure labels with";
  }

  hb::InputService& input() { return e().service<hb::InputService>(); }
  hb::Renderer& renderer() { return e().service<hb::Renderer>(); }
  Vec2 screen() const { return {float(GetParam().w), float(GetParam().h)}; }

  // The shown buttons' rectangles on the screen.
  std::vector<std::pair<hb::SceneObject*, hb::Rect>> shownButtons() {
    std::vector<std::pair<hb::SceneObject*, hb::Rect>> out;
    for (hb::ui::Button* b : e().findAll<hb::ui::Button>()) {
      auto* img = b->getComponent<hb::ui::Image>();
      if (b->isActiveAndEnabled() && img && img->enabled())
        out.emplace_back(&b->object(), screenRect(*b->getComponent<hb::CanvasRect>()));
    }
    return out;
  }

  // Every shown label with text on a canvas: drawn inside the screen and inside its own
  // rectangle, at no less than a readable share of its size, and over no other button.
  // Returns how many were checked.
  int expectLabelsFit() {
    const auto buttons = shownButtons();
    int checked = 0;
    for (hb::ui::Text* t : e().findAll<hb::ui::Text>()) {
      auto* rt = t->getComponent<hb::CanvasRect>();
      hb::Canvas* canvas = rt ? rt->canvas() : nullptr;
      if (t->text.empty() || !t->enabled() || !canvas) continue;
      SCOPED_TRACE(name(t->object()) + " \"" + t->text + "\"");
      const float scale = canvas->scaleFactor();
      const auto p = t->placement(renderer(), scale);
      if (!p) {
        ADD_FAILURE() << "not drawn";
        continue;
      }
      ++checked;
      const auto c = rt->screenCorners();
      EXPECT_TRUE(inside(p->box, {0, 0}, screen())) << "off the screen";
      EXPECT_TRUE(inside(p->box, c[0], c[2])) << "spills over its box";
      EXPECT_GE(p->size, kReadableShare * t->fontSize * scale) << "shrunk unreadably";
      for (const auto& [button, rect] : buttons) {
        if (!t->object().isDescendantOf(*button)) {
          EXPECT_FALSE(overlap(p->box, rect)) << "over the button " << name(*button);
        }
      }
    }
    return checked;
  }

  // Every shown button takes a finger at its drawn centre, which is on the screen.
  void expectButtonsTakeTheirCentre() {
    auto& events = e().service<hb::EventSystem>();
    for (hb::ui::Button* b : e().findAll<hb::ui::Button>()) {
      auto* img = b->getComponent<hb::ui::Image>();
      if (!b->isActiveAndEnabled() || !img || !img->enabled() || !img->raycastTarget) continue;
      SCOPED_TRACE(name(b->object()));
      const Vec2 at = drawnCentre(*b->getComponent<hb::CanvasRect>());
      EXPECT_TRUE(at.x > 0 && at.x < screen().x && at.y > 0 && at.y < screen().y);
      EXPECT_EQ(events.handlerUnder(at), &b->object());
    }
  }

  combatControl& play() {
    gi()->energy = 1; // the slot buttons show only with stamina
    playFloor(1);     // 1-2: a plain floor with enemies
    step(5);          // past the stored layout and the controller's start (0.02 s)
    auto* cc = e().findFirst<combatControl>();
    EXPECT_NE(cc, nullptr);
    return *cc;
  }

  void tap(Vec2 at) {
    input().touchBegan(kFinger, at);
    step();
  }
  void lift() {
    input().touchEnded(kFinger);
    step();
  }
};

TEST_P(Screens, TheFloorsLabelsFitWhileFightingPausedAndAfterADeath) {
  combatControl& cc = play();
  const auto state = [&](const char* what, int labels) {
    SCOPED_TRACE(what);
    EXPECT_GE(expectLabelsFit(), labels);
    expectButtonsTakeTheirCentre();
  };
  state("fighting", 5);
  cc.PauseButton();
  cc.ParameterOpt();
  ASSERT_TRUE(cc.HomeButton->activeInHierarchy() && cc.DirIndicButton->activeInHierarchy());
  state("paused, options open", 8);
  cc.PauseButton();

  // Knocked out: the continue button and the line saying what happened.
  e().findByName("Player")->getComponent<UnitLife>()->ApplyDamage(1e6f);
  step(2);
  ASSERT_TRUE(cc.ContinueButton && cc.ContinueButton->activeInHierarchy());
  ASSERT_FALSE(cc.DeathLine->text.empty());
  state("knocked out", 7);
  // The camera keeps the fighter near the screen's centre: the continue flow leaves it in sight.
  const float h = screen().y;
  const hb::Rect fighter{screen() * 0.5f - Vec2{0.1f, 0.1f} * h, Vec2{0.2f, 0.2f} * h};
  EXPECT_FALSE(overlap(screenRect(*cc.ContinueButton->getComponent<hb::CanvasRect>()), fighter));
  const auto line = cc.DeathLine->placement(
      renderer(), cc.DeathLine->getComponent<hb::CanvasRect>()->canvas()->scaleFactor());
  ASSERT_TRUE(line);
  EXPECT_FALSE(overlap(line->box, fighter));
}

TEST_P(Screens, TheMenusPagesFit) {
  ASSERT_TRUE(e().loadSceneNow("menu"));
  step(10); // the menu's init (0.1 s)
  auto* m = e().findFirst<MenuManager>();
  ASSERT_NE(m, nullptr);
  const auto page = [&](const char* what, int labels) {
    SCOPED_TRACE(what);
    EXPECT_GE(expectLabelsFit(), labels);
    expectButtonsTakeTheirCentre();
  };
  page("home", 4);
  m->StoryMode();
  page("floors", 12);
  m->HomeButton();
  m->ArcadeModes();
  page("arcade", 4);
  m->HomeButton();
  m->Parameter();
  page("options", 6);
  m->ControlButton(); // the layout editor: its four controls are dragged by their centres
  page("layout editor", 8);
  auto& events = e().service<hb::EventSystem>();
  for (const auto& rt : m->ButtonsPos) {
    SCOPED_TRACE(name(rt->object()));
    EXPECT_EQ(events.handlerUnder(drawnCentre(*rt)), &rt->object());
  }
}

TEST_P(Screens, TheControlsTakeATouchWhereTheyAreDrawn) {
  combatControl& cc = play();
  auto* body = cc.playDir.get();
  ASSERT_NE(body, nullptr);

  // The three buttons, by a touch and by their keys.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    hb::SceneObject* o = e().findByName("Button" + std::to_string(i));
    ASSERT_TRUE(o && o->activeInHierarchy());
    auto* b = o->getComponent<hb::ui::Button>();
    const auto corners = o->getComponent<hb::CanvasRect>()->screenCorners();
    EXPECT_GE(corners[1].y - corners[0].y, kButtonHeightShare * screen().y);
    tap(drawnCentre(*o->getComponent<hb::CanvasRect>()));
    EXPECT_TRUE(b->pressed()) << "touch";
    lift();
    EXPECT_FALSE(b->pressed());
    const auto key = hb::Key(int(hb::Key::Button0) + i);
    input().keyDown(key);
    step();
    EXPECT_TRUE(b->pressed()) << "key";
    input().keyUp(key);
    step();
  }

  // The joystick: a finger at its drawn centre gives nothing; half its drawn width to the
  // right steers fully right.
  auto* stick = e().findFirst<LeftJoystick>();
  ASSERT_TRUE(stick && stick->ready());
  const auto c = stick->getComponent<hb::CanvasRect>()->screenCorners();
  const Vec2 centre = (c[0] + c[2]) * 0.5f;
  const float width = c[3].x - c[0].x;
  EXPECT_NEAR(stick->backgroundSize().x, width, 0.01f);
  EXPECT_GE(width, kJoystickHeightShare * screen().y);
  tap(centre);
  EXPECT_TRUE(stick->IsTouching);
  EXPECT_LT(stick->inputVector.xy().magnitude(), 0.01f);
  input().touchMoved(kFinger, centre + Vec2{0.5f * width, 0});
  step();
  EXPECT_NEAR(stick->inputVector.x, 0.25f, 1e-3f);
  EXPECT_NEAR(body->direction.x, 1, 1e-2f);
  // The background stays whole on its half of the screen.
  const auto moved = stick->getComponent<hb::CanvasRect>()->screenCorners();
  EXPECT_GE(moved[0].x, -kSlack);
  EXPECT_LE(moved[2].x, screen().x / 2 + kSlack);
  lift();
  EXPECT_EQ(body->direction.x, 0);

  // The keyboard's finger presses the joystick at rest.
  input().keyDown(hb::Key::Right);
  step();
  EXPECT_GT(body->direction.x, 0.5f);
  input().keyUp(hb::Key::Right);
  step();
}

// A window resized during a floor (here to half of 720p) lays the controls out again: the
// joystick's rest place follows, and the keyboard's finger still presses it and steers.
TEST_P(Screens, AResizedScreenKeepsTheKeyboardFingerOnTheJoystick) {
  combatControl& cc = play();
  auto* body = cc.playDir.get();
  ASSERT_NE(body, nullptr);
  constexpr int kW = 640, kH = 360;
  input().setScreenSize(kW, kH);
  renderer().setVirtualScreenSize(kW, kH);
  step();
  auto* stick = e().findFirst<LeftJoystick>();
  ASSERT_TRUE(stick && stick->ready());
  const auto c = stick->getComponent<hb::CanvasRect>()->screenCorners();
  EXPECT_NEAR(stick->restPlace().x, c[3].x, 0.5f);
  EXPECT_NEAR(stick->restPlace().y, c[3].y, 0.5f);
  EXPECT_LE(c[2].x, kW / 2 + kSlack);
  input().keyDown(hb::Key::Right);
  step();
  EXPECT_TRUE(stick->IsTouching);
  EXPECT_GT(body->direction.x, 0.5f);
  input().keyUp(hb::Key::Right);
  step();
}

INSTANTIATE_TEST_SUITE_P(Sizes, Screens,
                         ::testing::Values(Screen{1280, 720}, Screen{1920, 1080},
                                           Screen{2400, 1080}, Screen{1024, 768}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

} // namespace
