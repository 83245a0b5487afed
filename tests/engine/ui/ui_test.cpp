/*
 * Tests the UI layer through a real engine: rectangle layout, pointer dispatch, widgets and
 * drawing. Most tests build objects under a shared canvas, feed touches or keys into the input
 * service, then run fixed steps so that the event system delivers them to handlers. Recorder
 * handlers and a small menu component turn what arrives into lists, which are compared whole so
 * that order and missing calls both count. Positions are in pixels from the bottom-left corner
 * with y going up, on a 1280 x 720 screen unless a test sets another size. Touches queued in input
 * have no effect on the UI until a frame or step runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"

using namespace hb;

namespace {

// Compares each axis on its own within a thousandth of a unit, which absorbs float rounding in
// scaled and turned layouts. The label tells apart the several checks made in one table row.
void expectNear(Vec2 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

// Writes down every pointer event its object receives.
struct Recorder : PointerHandler {
  // Points at a list owned by the test, so several recorders can share one log and the order of
  // events between objects is kept.
  std::vector<std::string>* log;
  explicit Recorder(std::vector<std::string>& l) : log(&l) {}
  std::string at(Vec2 p) const {
    std::string s = "("; // appended: a literal + a temporary warns falsely in GCC 12
    // The casts drop the fraction toward zero, so logged text is exact only for whole-number
    // coordinates.
    return s.append(std::to_string(int(p.x))).append(",").append(std::to_string(int(p.y))) + ")";
  }
  void onPointerDown(const PointerEvent& e) override {
    log->push_back(object().name() + " down " + at(e.position));
  }
  void onDrag(const PointerEvent& e) override {
    log->push_back(object().name() + " drag " + at(e.position) + " d" + at(e.delta));
  }
  // Logs whether the finger was still over the target instead of the position, as that is what
  // decides a click.
  void onPointerUp(const PointerEvent& e) override {
    log->push_back(object().name() + (e.overTarget ? " up over" : " up outside"));
  }
};

// Member order matters: input, canvasObj and canvas are initialised from engine, and canvas from
// canvasObj, so engine has to stay first.
struct UiFixture : ::testing::Test {
  Engine engine;
  InputService& input = engine.service<InputService>();
  SceneObject& canvasObj = engine.createObject("canvas");
  Canvas& canvas = canvasObj.addComponent<Canvas>();
  std::vector<std::string> events;

  // Adds the rectangle to an object that must not have needed one before this call. With equal
  // anchors the size delta is the size itself; with spread anchors it is added to the stretched
  // size.
  CanvasRect& rect(SceneObject& o, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos, Vec2 size) {
    auto& rt = o.addComponent<CanvasRect>();
    rt.setAnchors(amin, amax);
    rt.setPivot(pivot);
    rt.setAnchoredPosition(pos);
    rt.setSizeDelta(size);
    return rt;
  }
  // A fixed-size image with its bottom-left corner at min (canvas at scale 1).
  ui::Image& image(const std::string& name, Vec2 min, Vec2 size, SceneObject* parent = nullptr) {
    // A null parent means the fixture's canvas. The rectangle is added before the image, so the
    // image has its layout from the start.
    auto& o = engine.createObject(name, parent ? parent : &canvasObj);
    rect(o, {0, 0}, {0, 0}, {0, 0}, min, size);
    return o.addComponent<ui::Image>();
  }
  // Advances time by half of what is left before the next fixed step falls due, so the frame runs
  // without a step. Right after a step at the current time, that is half of one fixed interval.
  void noStepFrame() {
    const Time& t = engine.time();
    engine.frame(float(t.fixedTime + t.fixedDeltaTime - t.time) * 0.5f);
  }
  // Began, moved through the points, ended at the last, one step between each.
  void swipe(int finger, std::initializer_list<Vec2> points) {
    // A single point makes a tap: began, step, ended, step. The end carries no position, so the
    // release happens at the last point given.
    bool first = true;
    for (Vec2 p : points) {
      if (first)
        input.touchBegan(finger, p);
      else
        input.touchMoved(finger, p);
      first = false;
      engine.runSteps(1);
    }
    // The release needs a step of its own, otherwise the up event would still be waiting when the
    // caller checks its log.
    input.touchEnded(finger);
    engine.runSteps(1);
  }
};

// Rect transform maths -------------------------------------------------------------------------

TEST_F(UiFixture, RectTransformLayoutTable) {
  // Each row gives the layout inputs and the expected screen corners. For equal anchors the
  // bottom-left is anchor point + position - pivot * size: "pivot off centre" gives 640 - 0.25 *
  // 100 = 615 and 360 - 0.75 * 100 = 285.
  struct Case {
    const char* name;
    Vec2 amin, amax, pivot, pos, size;
    float scale;    // constant canvas scale
    // When set, the scale comes from the screen size divided by this: by width at match 0, by
    // height at match 1. "reference by height" gives 720 / 1080 = 2/3, so a 90 x 30 rectangle
    // covers 60 x 20 pixels.
    Vec2 reference; // reference resolution (zero: none)
    float match;
    Vec2 bottomLeft, topRight, pivotWorld;
  };
  // In stretched rows the size delta adds to the anchored span: 1280 - 20 = 1260 wide, from 10 to
  // 1270. At scale 2 the canvas is 640 units wide, so a full-width bar of height 10 still covers
  // 1280 x 20 pixels.
  const Case cases[] = {
      {"centred",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {100, 50},
       1,
       {},
       0,
       {590, 335},
       {690, 385},
       {640, 360}},
      {"bottom-left corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 20},
       {100, 50},
       1,
       {},
       0,
       {10, 20},
       {110, 70},
       {10, 20}},
      {"bottom-right pivot",
       {1, 0},
       {1, 0},
       {1, 0},
       {-10, 0},
       {200, 200},
       1,
       {},
       0,
       {1070, 0},
       {1270, 200},
       {1270, 0}},
      {"pivot off centre",
       {.5f, .5f},
       {.5f, .5f},
       {.25f, .75f},
       {0, 0},
       {100, 100},
       1,
       {},
       0,
       {615, 285},
       {715, 385},
       {640, 360}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-20, -20},
       1,
       {},
       0,
       {10, 10},
       {1270, 710},
       {640, 360}},
      {"top bar",
       {0, 1},
       {1, 1},
       {.5f, 1},
       {0, -5},
       {0, 40},
       1,
       {},
       0,
       {0, 675},
       {1280, 715},
       {640, 715}},
      {"constant scale 2",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 10},
       {50, 50},
       2,
       {},
       0,
       {20, 20},
       {120, 120},
       {20, 20}},
      {"reference by width",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 10},
       {50, 50},
       1,
       {640, 600},
       0,
       {20, 20},
       {120, 120},
       {20, 20}},
      {"reference by height",
       {1, 1},
       {1, 1},
       {1, 1},
       {0, 0},
       {90, 30},
       1,
       {1000, 1080},
       1,
       {1220, 700},
       {1280, 720},
       {1280, 720}},
      {"stretched at scale 2",
       {0, 0},
       {1, 0},
       {0, 0},
       {0, 0},
       {0, 10},
       2,
       {},
       0,
       {0, 0},
       {1280, 20},
       {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.setScaleFactor(c.scale);
    // The canvas is shared by all rows, so the reference is set or dropped every time. Without the
    // clearing, the last row would keep the scale of the reference row before it.
    if (c.reference.x > 0)
      canvas.setReferenceResolution(c.reference, c.match);
    else
      canvas.clearReferenceResolution();
    auto& o = engine.createObject(c.name, &canvasObj);
    auto& rt = rect(o, c.amin, c.amax, c.pivot, c.pos, c.size);
    const auto corners = rt.worldCorners();
    expectNear(corners[0], c.bottomLeft, "bottom-left");
    // Corners run clockwise from the bottom-left: 0 bottom-left, 1 top-left, 2 top-right, 3
    // bottom-right. Other tests rely on 0 and 2 being opposite.
    expectNear(corners[1], {c.bottomLeft.x, c.topRight.y}, "top-left");
    expectNear(corners[2], c.topRight, "top-right");
    expectNear(corners[3], {c.topRight.x, c.bottomLeft.y}, "bottom-right");
    expectNear(rt.position(), c.pivotWorld, "pivot");
    // Screen to local: the origin is the pivot, the bottom-left corner is rect().min.
    auto local = rt.screenPointToLocal(c.bottomLeft);
    ASSERT_TRUE(local.has_value());
    // Local units are canvas units, so rect().min is minus pivot times size whatever the scale.
    // For "pivot off centre" that is (-25, -75).
    expectNear(*local, rt.rect().min, "local of bottom-left");
    local = rt.screenPointToLocal(c.pivotWorld);
    ASSERT_TRUE(local.has_value());
    expectNear(*local, {0, 0}, "local of pivot");
    EXPECT_TRUE(rt.containsScreenPoint((c.bottomLeft + c.topRight) * 0.5f));
    EXPECT_FALSE(rt.containsScreenPoint(c.topRight + Vec2{1, 1}));
    // Destruction is deferred, so the flush is what really removes the row's object before the
    // next one is built.
    engine.destroy(&o);
    engine.flushDestroys();
  }
}

TEST_F(UiFixture, NestedScaledAndTurnedRectangles) {
  auto& parentObj = engine.createObject("panel", &canvasObj);
  auto& parent = rect(parentObj, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
  auto& childObj = engine.createObject("corner", &parentObj);
  // Anchor and pivot are both the top-right corner, so the child's pivot sits on the panel's
  // corner at (300, 200) and its body reaches 50 back, to (250, 150).
  auto& child = rect(childObj, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  expectNear(child.worldCorners()[0], {250, 150}, "child in parent's top-right");
  expectNear(child.worldCorners()[2], {300, 200}, "");

  parentObj.setLocalScale({2, 2, 1}); // scales about the parent's pivot, children included
  // The pivot at (100, 100) stays put and the 200 x 100 size doubles: 100 + 400 = 500 and 100 +
  // 200 = 300.
  expectNear(parent.worldCorners()[2], {500, 300}, "scaled parent");
  expectNear(child.position(), {500, 300}, "child pivot follows");
  expectNear(child.worldCorners()[0], {400, 200}, "child scaled");

  // Placing the child at a world point rewrites its anchored position in the parent's units.
  child.setPosition({600, 400});
  expectNear(child.position(), {600, 400}, "placed");
  // The new pivot is (100, 100) pixels from the anchor at (500, 300). The parent's scale of 2
  // halves that to (50, 50).
  expectNear(child.anchoredPosition(), {50, 50}, "in parent units");

  childObj.setLocalRotation(90); // turns about the pivot
  const auto c = child.worldCorners();
  expectNear(c[2], {600, 400}, "pivot corner stays");
  // Before turning, this corner is (-100, -100) from the pivot in pixels. A quarter turn
  // counter-clockwise maps (x, y) to (-y, x), giving (100, -100) and so (700, 300).
  expectNear(c[0], {700, 300}, "opposite corner turned");
  auto local = child.screenPointToLocal({650, 350});
  ASSERT_TRUE(local.has_value());
  // Undoes both transforms: the offset (50, -50) turns back to (-50, -50), and the scale of 2
  // makes it (-25, -25).
  expectNear(*local, {-25, -25}, "centre in local space");
}

// The conversion returns an empty optional when no local point can be given: a zero scale that has
// no inverse, an object outside any canvas, or an inactive object.
TEST_F(UiFixture, ScreenPointToLocalFails) {
  auto& flat = engine.createObject("flat", &canvasObj);
  rect(flat, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  flat.setLocalScale({0, 1, 1});
  EXPECT_FALSE(flat.getComponent<CanvasRect>()->screenPointToLocal({5, 5}));

  auto& loose = engine.createObject("no canvas");
  rect(loose, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  EXPECT_FALSE(loose.getComponent<CanvasRect>()->screenPointToLocal({5, 5}));

  auto& hidden = engine.createObject("hidden", &canvasObj);
  auto& rt = rect(hidden, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  // Succeeds while active, so the failure after hiding comes from the inactive state and not from
  // the layout.
  EXPECT_TRUE(rt.screenPointToLocal({5, 5}));
  hidden.setActive(false);
  EXPECT_FALSE(rt.screenPointToLocal({5, 5}));
}

TEST_F(UiFixture, CanvasFollowsTheScreenSize) {
  auto& o = engine.createObject("right", &canvasObj);
  auto& rt = rect(o, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 100});
  input.setScreenSize(800, 600);
  expectNear(rt.position(), {800, 0}, "anchored to the right edge");
  canvas.setReferenceResolution({400, 300}, 0.5f);
  // Width and height agree here, 800 / 400 and 600 / 300, so the result is 2 for any match value.
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2);
  expectNear(canvas.size(), {400, 300}, "canvas units");
  expectNear(rt.worldCorners()[0], {600, 0}, "scaled size");
}

TEST_F(UiFixture, ACanvasWithAWorldCameraPlacesInWorldUnits) {
  auto& camObj = engine.createObject("camera");
  camObj.setPosition(Vec2{10, 0});
  auto& cam = camObj.addComponent<Camera>();
  // The orthographic size is half the visible height, so 10 world units span 720 pixels.
  cam.orthographicSize = 5; // 72 pixels a unit on a 720-pixel screen
  canvas.worldCamera = &cam;
  auto& o = engine.createObject("button", &canvasObj);
  auto& rt = rect(o, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {72, 72});
  expectNear(rt.position(), {10, 0}, "screen centre in the world");
  // The 72-pixel square is one world unit wide, so its corner lies half a unit from the centre at
  // (10, 0). On the screen the same corner is 36 pixels from (640, 360).
  expectNear(rt.worldCorners()[2], {10.5f, 0.5f}, "world corner");
  expectNear(rt.screenCorners()[2], {676, 396}, "screen corner unchanged");
  // A control placed at the world point under a screen point sits under it.
  rt.setPosition(cam.screenToWorld(Vec2{712, 432}).xy());
  // The point (712, 432) is 72 pixels right of and above the screen centre where the rectangle is
  // anchored, and the canvas scale is 1.
  expectNear(rt.anchoredPosition(), {72, 72}, "anchored position in canvas units");
  auto local = rt.screenPointToLocal({712, 432});
  ASSERT_TRUE(local.has_value());
  expectNear(*local, {0, 0}, "pivot under the point");
  // worldCamera is left as it was set, so the canvas has to notice that its target is gone.
  engine.destroy(&camObj); // camera gone: world is the screen again
  engine.flushDestroys();
  expectNear(rt.position(), {712, 432}, "screen pixels");
}

// A rectangle keeps its layout between queries: each change its layout reads, made after a
// query, still moves it. canvas -> panel (200 x 100 at (100, 100)) -> child (50 x 50 in the
// panel's top-right corner); canvas -> panel -> holder (no rectangle) -> loose (50 x 50 in the
// screen's top-right corner, since its parent has no rectangle). Screen 800 x 600.
TEST(CanvasLayout, AKeptLayoutFollowsEveryChangeItReads) {
  // Built afresh for each row, so one change can't affect the next. The references are initialised
  // in declaration order, each parent before its children.
  struct World {
    Engine engine;
    SceneObject& canvasObj = engine.createObject("canvas");
    Canvas& canvas = canvasObj.addComponent<Canvas>();
    SceneObject& panelObj = engine.createObject("panel", &canvasObj);
    CanvasRect& panel = panelObj.addComponent<CanvasRect>();
    SceneObject& childObj = engine.createObject("child", &panelObj);
    CanvasRect& child = childObj.addComponent<CanvasRect>();
    SceneObject& holder = engine.createObject("holder", &panelObj);
    SceneObject& looseObj = engine.createObject("loose", &holder);
    CanvasRect& loose = looseObj.addComponent<CanvasRect>();
    World() {
      engine.service<InputService>().setScreenSize(800, 600);
      // The arguments are anchor and pivot, then position and size. The child therefore starts at
      // (250, 150) to (300, 200), and loose at (750, 550) to (800, 600).
      panel.place({0, 0}, {0, 0}, {100, 100}, {200, 100});
      child.place({1, 1}, {1, 1}, {}, {50, 50});
      loose.place({1, 1}, {1, 1}, {}, {50, 50});
    }
  };
  struct Case {
    const char* name;
    bool ofLoose; // the row watches loose (else child)
    // Takes the world as an argument because it is built only after the table.
    std::function<void(World&)> change;
    Vec2 bottomLeft, topRight;
  };
  const Case cases[] = {
      {"panel moved",
       false,
       [](World& w) { w.panel.setAnchoredPosition({}); },
       {150, 50},
       {200, 100}},
      {"panel resized",
       false,
       [](World& w) {
         w.panel.setSizeDelta({100, 100});
       },
       {150, 150},
       {200, 200}},
      {"panel pivot",
       false,
       [](World& w) {
         // The panel's top-right corner now sits at (100, 100), and the child's with it.
         w.panel.setPivot({1, 1});
       },
       {50, 50},
       {100, 100}},
      {"panel anchors",
       false,
       [](World& w) {
         // The anchor moves to the screen centre (400, 300). With the position of (100, 100) the
         // panel starts at (500, 400) and ends at (700, 500), where the child's corner goes.
         w.panel.setAnchors({.5f, .5f}, {.5f, .5f});
       },
       {650, 450},
       {700, 500}},
      {"child resized",
       false,
       [](World& w) {
         w.child.setSizeDelta({20, 20});
       },
       {280, 180},
       {300, 200}},
      {"panel scaled",
       false,
       [](World& w) {
         // The turn in the next row is also about the pivot (100, 100): the child's far corner,
         // offset (200, 100), becomes (-100, 200) and lands on (0, 300).
         w.panelObj.setLocalScale({2, 2, 1});
       },
       {400, 200},
       {500, 300}},
      {"panel turned",
       false,
       [](World& w) { w.panelObj.setLocalRotation(90); },
       {50, 250},
       {0, 300}},
      {"child moved to the canvas",
       false,
       [](World& w) { w.childObj.setParent(&w.canvasObj, false); },
       {750, 550},
       {800, 600}},
      {"canvas scale", false, [](World& w) { w.canvas.setScaleFactor(2); }, {500, 300}, {600, 400}},
      {"canvas reference",
       false,
       [](World& w) {
         w.canvas.setReferenceResolution({400, 300});
       },
       {500, 300},
       {600, 400}},
      {"canvas reference dropped",
       false,
       [](World& w) {
         // Query between the two changes so that a layout at scale 2 is kept. Dropping the
         // reference then has to discard it and return to scale 1.
         w.canvas.setReferenceResolution({400, 300});
         (void)w.child.worldCorners();
         w.canvas.clearReferenceResolution();
       },
       {250, 150},
       {300, 200}},
      {"canvas gone",
       false,
       [](World& w) {
         w.canvas.setScaleFactor(2);
         (void)w.child.worldCorners();
         // Destroys only the Canvas component; the object and its children stay. The rectangles
         // then lay out against the screen at scale 1, as the expected corners show.
         w.engine.destroy(&w.canvas);
         w.engine.flushDestroys();
       },
       {250, 150},
       {300, 200}},
      {"canvas on the panel",
       false,
       [](World& w) { w.panelObj.addComponent<Canvas>(); },
       {750, 550},
       {800, 600}},
      {"panel's rectangle gone",
       false,
       [](World& w) {
         // With no rectangle on its parent, the child anchors to the whole screen, just as loose
         // does.
         w.engine.destroy(&w.panel);
         w.engine.flushDestroys();
       },
       {750, 550},
       {800, 600}},
      {"screen resized",
       true,
       [](World& w) { w.engine.service<InputService>().setScreenSize(1000, 800); },
       {950, 750},
       {1000, 800}},
      {"rectangle on the holder",
       true,
       [](World& w) {
         // The holder becomes a 100 x 100 area at the panel's corner, from (100, 100) to (200,
         // 200), so loose now sits in that area's top-right instead of the screen's.
         w.holder.addComponent<CanvasRect>().place({0, 0}, {0, 0}, {}, {100, 100});
       },
       {150, 150},
       {200, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    CanvasRect& rt = c.ofLoose ? w.loose : w.child;
    // The first query makes the layout that the change must then invalidate. Without it the row
    // would pass even if nothing followed the change.
    const auto before = rt.worldCorners();
    EXPECT_EQ(rt.worldCorners(), before) << "kept";
    c.change(w);
    const auto after = rt.worldCorners();
    expectNear(after[0], c.bottomLeft, "bottom-left");
    expectNear(after[2], c.topRight, "top-right");
  }
}

// Pointer dispatch ---------------------------------------------------------------------------

TEST_F(UiFixture, PointerGoesToTheTopEnabledImage) {
  auto& back = image("back", {0, 0}, {400, 400});
  back.object().addComponent<Recorder>(events);
  auto& front = image("front", {100, 100}, {100, 100});
  front.object().addComponent<Recorder>(events);

  // Rows build on each other: each change starts from the state the previous one left, so they
  // can't be reordered or run alone.
  struct Step {
    const char* name;
    std::function<void()> change;
    std::string expected; // receiver of a tap at (150, 150)
  };
  const Step steps[] = {
      {"front is drawn last", [] {}, "front"},
      {"a hidden image is passed through", [&] { front.setEnabled(false); }, "back"},
      {"so is one that is no raycast target",
       [&] {
         front.setEnabled(true);
         front.raycastTarget = false;
       },
       "back"},
      {"and one on an inactive object",
       [&] {
         front.raycastTarget = true;
         front.object().setActive(false);
       },
       "back"},
      {"a disabled handler does not take it, the image still blocks",
       [&] {
         front.object().setActive(true);
         // The image is still what the raycast hits, and nothing above it in the hierarchy handles
         // pointers yet, so the tap reaches no one.
         front.getComponent<Recorder>()->setEnabled(false);
       },
       ""},
      {"a handler on an ancestor receives it",
       [&] {
         // back starts at the origin at scale 1, so front stays under the tap at (150, 150) after
         // the move.
         front.object().setParent(&back.object());
         front.getComponent<Recorder>()->setEnabled(true);
         engine.destroy(front.getComponent<Recorder>());
         engine.flushDestroys();
       },
       "back"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    events.clear();
    swipe(0, {{150, 150}});
    // Takes the first word of the first event as the receiver's name, so object names here must
    // have no spaces.
    std::string got = events.empty() ? "" : events[0].substr(0, events[0].find(' '));
    EXPECT_EQ(got, s.expected);
  }
}

TEST_F(UiFixture, HigherSortOrderCanvasIsHitFirst) {
  auto& topObj = engine.createObject("top canvas");
  // The other canvas keeps its default order. Both images cover the same area, so only the
  // canvases decide which is hit.
  topObj.addComponent<Canvas>().sortOrder = 1;
  image("under", {0, 0}, {100, 100}).object().addComponent<Recorder>(events);
  image("over", {0, 0}, {100, 100}, &topObj).object().addComponent<Recorder>(events);
  swipe(0, {{50, 50}});
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0], "over down (50,50)");
  auto& es = engine.service<EventSystem>();
  EXPECT_EQ(&es.raycast({50, 50})->object(), es.handlerUnder({50, 50}));
  EXPECT_EQ(es.raycast({500, 500}), nullptr);
}

TEST_F(UiFixture, DragCarriesPositionAndDeltaAndStaysWithItsTarget) {
  image("pad", {0, 0}, {200, 200}).object().addComponent<Recorder>(events);
  // Each delta is measured from the previous point, such as (130 - 110, 105 - 100) = (20, 5). The
  // last point is outside the 200 x 200 pad, yet the pad still gets the drag and the up.
  swipe(3, {{100, 100}, {110, 100}, {130, 105}, {300, 300}});
  EXPECT_EQ(events, (std::vector<std::string>{"pad down (100,100)", "pad drag (110,100) d(10,0)",
                                              "pad drag (130,105) d(20,5)",
                                              "pad drag (300,300) d(170,195)", "pad up outside"}));
  events.clear();
  // Moves within one frame arrive as one drag with the whole movement.
  input.touchBegan(0, {10, 10});
  engine.runSteps(1);
  input.touchMoved(0, {20, 10});
  input.touchMoved(0, {40, 30});
  // The end arrives in the same frame as the moves, and the drag must still be delivered before
  // the up. Its delta runs from the press: (40 - 10, 30 - 10) = (30, 20).
  input.touchEnded(0);
  engine.runSteps(1);
  EXPECT_EQ(events, (std::vector<std::string>{"pad down (10,10)", "pad drag (40,30) d(30,20)",
                                              "pad up over"}));
}

// Shows a hidden image when a step sees a touch begin on it, as an on-screen joystick does.
struct ShowOnBegan : Component {
  Ref<ui::Image> target;
  // Works only if the touch is still in its Began phase when a step runs, even if frames without a
  // step came in between.
  void fixedUpdate() override {
    auto& in = engine().service<InputService>();
    for (const Touch& t : in.touches())
      if (t.phase == TouchPhase::Began) target->setEnabled(true);
  }
};

TEST_F(UiFixture, ImageShownByAStepOnBeganGetsThePointerDownInAFrameWithoutAStep) {
  auto& stick = image("stick", {0, 0}, {300, 300});
  stick.object().addComponent<Recorder>(events);
  stick.setEnabled(false);
  engine.createObject("placement").addComponent<ShowOnBegan>().target = &stick;

  input.touchBegan(0, {150, 150});
  noStepFrame(); // no step: the pointer down waits
  EXPECT_TRUE(events.empty());
  input.touchMoved(0, {160, 150});
  engine.runSteps(1); // the step shows the image, then the canvas dispatches
  // The down keeps the position where the touch began, and the later move comes as a drag of 10.
  // Had the down gone out in the earlier frame, the hidden image would have missed it.
  EXPECT_EQ(events,
            (std::vector<std::string>{"stick down (150,150)", "stick drag (160,150) d(10,0)"}));
  input.touchEnded(0);
  engine.runSteps(1);
  EXPECT_EQ(events.back(), "stick up over");

  // Paused: no step runs, the pointer is not held back, and the hidden image takes nothing.
  stick.setEnabled(false);
  events.clear();
  // At time scale 0 no step is ever due, so waiting for one would hold the pointer for good.
  engine.setTimeScale(0);
  input.touchBegan(1, {150, 150});
  engine.frame(0.02f);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(engine.service<EventSystem>().pressedTarget(1), nullptr);
}

TEST_F(UiFixture, KeyboardFingersPressTheControlsTheyArePointedAt) {
  auto& stick = image("stick", {100, 100}, {200, 200});
  stick.object().addComponent<Recorder>(events);
  auto& fire = image("fire", {1000, 100}, {80, 80});
  fire.object().addComponent<Recorder>(events);
  // Aims the keyboard joystick at the rectangle's centre, 100 + 200 / 2 = 200 on both axes.
  // Holding Right then drags from there to x = 224.
  pointKeyboardJoystickAt(*stick.rectTransform());
  pointKeyboardButtonAt(2, *fire.rectTransform());
  input.keyDown(Key::Right);
  input.keyDown(Key::Button2);
  engine.runSteps(1);
  input.keyUp(Key::Right);
  input.keyUp(Key::Button2);
  engine.runSteps(1);
  EXPECT_EQ(events,
            (std::vector<std::string>{"stick down (200,200)", "stick drag (224,200) d(24,0)",
                                      "fire down (1040,140)", "stick up over", "fire up over"}));
}

// Widgets ------------------------------------------------------------------------------------

struct Menu : Component {
  // Clicks, presses and releases share one list so that their order can be checked. The offsets of
  // 100 and 200 tell them apart: press(1) gives 101 and release(1) gives 201.
  std::vector<int> chosen;
  std::vector<float> zoom;
  void choose(int level) { chosen.push_back(level); }
  void press(int b) { chosen.push_back(100 + b); }
  void release(int b) { chosen.push_back(200 + b); }
  void camChange(float v) { zoom.push_back(v); }
};

TEST_F(UiFixture, ButtonCallsItsBoundMethodsWithTheirArgument) {
  auto& menu = engine.createObject("menu").addComponent<Menu>();
  auto& img = image("level 3", {0, 0}, {100, 100});
  auto& button = img.object().addComponent<ui::Button>();
  button.onClick.push_back(bind(menu, &Menu::choose, 3));
  button.onPress.push_back(bind(menu, &Menu::press, 1));
  button.onRelease.push_back(bind(menu, &Menu::release, 1));

  swipe(0, {{50, 50}});
  // The release is reported before the click. The click's 3 is the argument fixed when the method
  // was bound.
  EXPECT_EQ(menu.chosen, (std::vector<int>{101, 201, 3}));
  menu.chosen.clear();
  swipe(0, {{50, 50}, {500, 50}}); // released off the button: no click
  EXPECT_EQ(menu.chosen, (std::vector<int>{101, 201}));
  menu.chosen.clear();
  button.interactable = false;
  swipe(0, {{50, 50}});
  EXPECT_TRUE(menu.chosen.empty());
  button.interactable = true;

  // Hidden while held (a slot button when stamina runs out): the press still ends, once.
  input.touchBegan(0, {50, 50});
  engine.runSteps(1);
  // The touch ends while the button is inactive. The release 201 still comes, but no click, so a
  // handler that tracks a held state isn't left holding.
  img.object().setActive(false);
  input.touchEnded(0);
  engine.runSteps(1);
  EXPECT_EQ(menu.chosen, (std::vector<int>{101, 201}));
  img.object().setActive(true);

  // A destroyed target is skipped.
  menu.chosen.clear();
  // The button keeps its bound calls, which now point at a dead target. The tap has to pass over
  // them without calling into the destroyed menu.
  engine.destroy(&menu.object());
  engine.flushDestroys();
  swipe(0, {{50, 50}});
  EXPECT_TRUE(button.onClick[0].targetAlive() == false);
}

TEST_F(UiFixture, SliderFollowsThePointerAndReportsChanges) {
  auto& menu = engine.createObject("options").addComponent<Menu>();
  auto& track = image("zoom", {100, 0}, {200, 20});
  auto& fillObj = engine.createObject("fill", &track.object());
  auto& fill = rect(fillObj, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
  auto& handleObj = engine.createObject("handle", &track.object());
  auto& handle = rect(handleObj, {0, 0}, {0, 1}, {.5f, .5f}, {0, 0}, {10, 0});
  auto& slider = track.object().addComponent<ui::Slider>();
  slider.fillRect = &fill;
  slider.handleRect = &handle;
  slider.onValueChanged.push_back(bindArgs<float>(menu, &Menu::camChange));

  swipe(0, {{150, 10}, {400, 10}});
  // The track runs from x = 100 to 300. Pressing at 150 gives 50 / 200 = 0.25 at once, and
  // dragging to 400 is past the end, so the value is clamped to 1.
  EXPECT_EQ(menu.zoom, (std::vector<float>{0.25f, 1.0f}));
  EXPECT_FLOAT_EQ(slider.value(), 1);
  expectNear(fill.worldCorners()[2], {300, 20}, "fill reaches the value");

  slider.setValue(0.5f);
  expectNear(handle.position(), {200, 10}, "handle at the value");
  slider.setValue(0.5f); // unchanged: no call
  // Changes the value without a call, so the list gains just the 0.5 from the first setValue.
  slider.setValueWithoutNotify(0.1f);
  EXPECT_EQ(menu.zoom, (std::vector<float>{0.25f, 1.0f, 0.5f}));

  slider.minValue = 0;
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  slider.setValue(-4);
  // Below the minimum, so the value is clamped to 0.
  EXPECT_EQ(slider.value(), 0);
  swipe(0, {{160, 10}}); // 0.3 of the way: 3
  EXPECT_EQ(slider.value(), 3);
}

TEST_F(UiFixture, EventTriggerDragsAControlAboutTheScreen) {
  auto& control = image("joystick", {50, 50}, {100, 100});
  auto& rt = *control.rectTransform();
  auto& trigger = control.object().addComponent<ui::EventTrigger>();
  // Binds a lambda directly in place of a component method. It captures rt by reference, so the
  // rectangle has to outlive the trigger's calls.
  trigger.onDragged.push_back(
      Call<const PointerEvent&>([&](const PointerEvent& e) { rt.setPosition(e.position); }));
  swipe(0, {{60, 60}, {400, 300}});
  // The position is that of the pivot, here the bottom-left corner, so this corner and not the
  // middle lands on the finger. With the anchor at the origin and scale 1, the anchored position
  // has the same numbers.
  expectNear(rt.position(), {400, 300}, "placed under the finger");
  expectNear(rt.anchoredPosition(), {400, 300}, "stored as its anchored position");
}

TEST_F(UiFixture, CanvasDrawsThroughTheRenderer) {
  // Uses an engine of its own, so nothing from the fixture's canvas is drawn. The rect helper
  // still works, as it touches only the object it is given.
  Engine e;
  auto& renderer = e.service<Renderer>();
  auto& c = e.createObject("canvas");
  c.addComponent<Canvas>();
  auto& o = e.createObject("red", &c);
  rect(o, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 100});
  o.addComponent<ui::Image>().color = {1, 0, 0, 1};
  auto& hidden = e.createObject("hidden", &c);
  rect(hidden, {0, 0}, {0, 0}, {0, 0}, {200, 10}, {100, 100});
  auto& hiddenImg = hidden.addComponent<ui::Image>();
  hiddenImg.color = {0, 0, 1, 1};
  hiddenImg.setEnabled(false);

  Image shot = renderer.renderToImage(1280, 720);
  ASSERT_FALSE(shot.empty());
  // Layout counts y from the bottom while image rows count from the top, so a point 60 up is row
  // 660. It lies inside the red square, which covers 10 to 110 on both axes.
  const Color inside = shot.pixel(60, 720 - 60); // rows from the top
  EXPECT_GT(inside.r, 0.9f);
  EXPECT_LT(inside.g, 0.1f);
  // The point (250, 60) is inside the disabled blue square, so strong blue here would mean it had
  // been drawn.
  const Color hiddenPx = shot.pixel(250, 720 - 60);
  EXPECT_LT(hiddenPx.b, 0.9f);
}

} // namespace
