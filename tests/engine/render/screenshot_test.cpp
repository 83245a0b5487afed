// Offscreen frames of a known scene, read back at a few pixels: draw order, culling behind the
// camera, shapes, outlines, lines, text, overlays; and the PNG files they are saved to.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/line_strip.h"
#include "engine/render/mesh_view.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_view.h"
#include "engine/render/text_label.h"
#include "engine/render/tilemap.h"

namespace hb {
namespace {

constexpr Color kBg{0.2f, 0.2f, 0.2f, 1};
constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kYellow{1, 1, 0, 1};

// 320 x 180 pixels over a 10-unit-tall view: 18 pixels per unit, world origin at (160, 90).
constexpr int kW = 320, kH = 180;

// Pixel under a world point (image rows run from the top).
Color at(const Image& img, Vec2 world) {
  int x = int(160 + world.x * 18), y = int(90 - world.y * 18);
  return img.pixel(x, y);
}

::testing::AssertionResult near(Color got, Color want) {
  auto d = [](float a, float b) { return std::abs(a - b) < 0.02f; };
  if (d(got.r, want.r) && d(got.g, want.g) && d(got.b, want.b) && d(got.a, want.a))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << ") want ("
         << want.r << ", " << want.g << ", " << want.b << ", " << want.a << ")";
}

SpriteView& sprite(Engine& e, const char* name, Vec3 pos, SpritePtr s, Color c, int order = 0) {
  SceneObject& o = e.createObject(name);
  o.setPosition(pos);
  auto& r = o.addComponent<SpriteView>();
  r.sprite = std::move(s);
  r.color = c;
  r.sortingOrder = order;
  return r;
}

class KnownScene : public ::testing::Test {
protected:
  void SetUp() override {
    SceneObject& cam = e.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition(Vec3{0, 0, -10});
    auto& c = cam.addComponent<Camera>();
    c.orthographicSize = 5;
    c.backgroundColor = kBg;
    sprite(e, "red box", {0, 0, 0}, Sprite::box({2, 2}), kRed);
    sprite(e, "blue circle", {4, 0, 0}, Sprite::circle(2), kBlue);
    // Behind the camera: never drawn.
    sprite(e, "hidden", {-4, 0, -15}, Sprite::box({2, 2}), kGreen);
    // Higher order on top of the red box's right half.
    sprite(e, "yellow", {1, 0, 0}, Sprite::box({1, 1}), kYellow, 1);
    // Same layer and order: the larger z is farther and drawn first.
    sprite(e, "far", {-4, 3, 5}, Sprite::box({2, 2}), kBlue);
    sprite(e, "near", {-3, 3, 1}, Sprite::box({2, 2}), kGreen);
  }
  Engine e;
};

TEST_F(KnownScene, HeadlessRenderDrawsNothingButAnOffscreenFrameDrawsTheScene) {
  Renderer& r = e.service<Renderer>();
  e.frame(0.02f); // render() hook without a window
  EXPECT_EQ(r.lastFrameDrawCalls(), 0);
  EXPECT_FALSE(r.hasWindow());

  Image img = r.renderToImage(kW, kH);
  ASSERT_EQ(img.width, kW);
  ASSERT_EQ(img.height, kH);
  EXPECT_GT(r.lastFrameDrawCalls(), 0);
  EXPECT_TRUE(near(img.pixel(2, 2), kBg));
  EXPECT_TRUE(near(at(img, {-0.5f, 0.5f}), kRed));
  EXPECT_TRUE(near(at(img, {1.2f, 0.2f}), kYellow)) << "higher order drawn over";
  EXPECT_TRUE(near(at(img, {4, 0}), kBlue));
  EXPECT_TRUE(near(at(img, {4.9f, 0.9f}), kBg)) << "circle, not box";
  EXPECT_TRUE(near(at(img, {-4, 0}), kBg)) << "behind the camera";
  EXPECT_TRUE(near(at(img, {-3.5f, 3}), kGreen)) << "nearer z over farther z";
  EXPECT_TRUE(near(at(img, {-4.7f, 3}), kBlue));
}

TEST_F(KnownScene, DisabledRendererAndInactiveObjectAreNotDrawn) {
  e.findByName("red box")->getComponent<SpriteView>()->setEnabled(false);
  e.findByName("blue circle")->setActive(false);
  Image img = e.service<Renderer>().renderToImage(kW, kH);
  EXPECT_TRUE(near(at(img, {-0.5f, 0.5f}), kBg));
  EXPECT_TRUE(near(at(img, {4, 0}), kBg));
}

TEST_F(KnownScene, ScreenshotFileReadsBackPixelForPixel) {
  auto path = std::filesystem::temp_directory_path() / "hb_render_screenshot_test.png";
  Renderer& r = e.service<Renderer>();
  ASSERT_TRUE(r.saveScreenshot(path.string(), kW, kH));
  Image fromFile = readPng(path.string());
  Image direct = r.renderToImage(kW, kH);
  ASSERT_EQ(fromFile.width, kW);
  EXPECT_EQ(fromFile.rgba, direct.rgba);
  std::filesystem::remove(path);
}

TEST_F(KnownScene, OverlaysDrawAfterTheWorldInOrder) {
  Renderer& r = e.service<Renderer>();
  std::vector<int> calls;
  r.addOverlay(
      [&](Renderer& rr) {
        calls.push_back(2);
        rr.fillRect({150, 80}, {20, 20}, kGreen); // over the red box at the centre
      },
      10);
  int first = r.addOverlay([&](Renderer& rr) {
    calls.push_back(1);
    rr.fillRect({0, 0}, {10, 10}, kYellow); // bottom-left corner, y up
  });
  Image img = r.renderToImage(kW, kH);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_TRUE(near(img.pixel(160, 90), kGreen));
  EXPECT_TRUE(near(img.pixel(5, kH - 5), kYellow));
  EXPECT_TRUE(near(img.pixel(5, 5), kBg));
  // Outside a frame the immediate calls do nothing.
  EXPECT_FALSE(r.drawing());
  r.fillRect({0, 0}, {10, 10}, kRed);
  r.removeOverlay(first);
  calls.clear();
  r.renderToImage(kW, kH);
  EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST(Render, OutlinedLimbsLinesMeshesAndTiles) {
  Engine e;
  SceneObject& cam = e.createObject("cam");
  cam.setPosition(Vec3{0, 0, -10});
  cam.addComponent<Camera>().backgroundColor = kBg;
  // A rotated capsule limb with a black outline.
  auto& limb = sprite(e, "limb", {0, 0, 0}, Sprite::capsule({1, 4}), kRed);
  limb.outlineWidth = 0.2f;
  limb.object().setRotation(90); // now lies along x: 4 long, 1 tall
  // A line from (-4, -3) to (4, -3), red to blue.
  SceneObject& lo = e.createObject("line");
  auto& line = lo.addComponent<LineStrip>();
  line.setPositionCount(2);
  line.setPosition(0, {-4, -3, 0});
  line.setPosition(1, {4, -3, 0});
  line.setWidth(0.5f);
  line.startColor = kRed;
  line.endColor = kBlue;
  // A mesh triangle and a tile.
  SceneObject& mo = e.createObject("mesh");
  mo.setPosition(Vec2{-6, 3});
  ASSERT_TRUE(mo.addComponent<MeshView>().setMesh(
      {{{-1, -1}, kGreen, {}}, {{1, -1}, kGreen, {}}, {{0, 1}, kGreen, {}}}, {0, 1, 2}));
  SceneObject& to = e.createObject("tiles");
  auto& tiles = to.addComponent<Tilemap>();
  tiles.setTile({5, 2}, Tile{kYellow, nullptr}); // cell spans (5..6, 2..3)
  tiles.color = {0.5f, 0.5f, 0.5f, 1};

  Image img = e.service<Renderer>().renderToImage(kW, kH);
  EXPECT_TRUE(near(at(img, {1.5f, 0}), kRed));
  EXPECT_TRUE(near(at(img, {0, 0.6f}), Color::black())) << "outline outside the fill";
  EXPECT_TRUE(near(at(img, {0, 1.0f}), kBg));
  EXPECT_TRUE(near(at(img, {2.1f, 0}), Color::black()));
  Color left = at(img, {-3.8f, -3}), right = at(img, {3.8f, -3});
  EXPECT_GT(left.r, 0.9f);
  EXPECT_GT(right.b, 0.9f);
  EXPECT_TRUE(near(at(img, {-6, 2.5f}), kGreen));
  EXPECT_TRUE(near(at(img, {5.5f, 2.5f}), (Color{0.5f, 0.5f, 0, 1})));
  EXPECT_TRUE(tiles.hasTile({5, 2}));
  EXPECT_EQ(tiles.worldToCell({5.5f, 2.5f}), (CellPos{5, 2}));
}

// A black view with one world label at the origin.
TextLabel& worldLabel(Engine& e, const char* text, float characterSize) {
  SceneObject& cam = e.createObject("cam");
  cam.setPosition(Vec3{0, 0, -10});
  cam.addComponent<Camera>().backgroundColor = Color::black();
  auto& label = e.createObject("label").addComponent<TextLabel>();
  label.text = text;
  label.characterSize = characterSize;
  return label;
}

// The first and last lit columns of a frame (last -1 when nothing is lit).
std::pair<int, int> litColumns(const Image& img) {
  int first = kW, last = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (img.pixel(x, y).r > 0.5f) first = std::min(first, x), last = std::max(last, x);
  return {first, last};
}

TEST(Render, TextIsDrawnWithTheFontAndSkippedWithoutOne) {
  Engine e;
  worldLabel(e, "HINGEBORN", 2);
  Renderer& r = e.service<Renderer>();
  if (!r.fontAvailable()) GTEST_SKIP() << "font not installed: " << r.fontPath();
  auto lit = [](const Image& img) {
    int n = 0;
    for (int y = 70; y < 110; ++y)
      for (int x = 60; x < 260; ++x) n += img.pixel(x, y).r > 0.5f;
    return n;
  };
  EXPECT_GT(lit(r.renderToImage(kW, kH)), 200);
  EXPECT_GT(r.measureText("HINGEBORN", 36).x, 100);

  log::Capture cap;
  r.setFontPath("/nonexistent/font.ttf");
  Image img = r.renderToImage(kW, kH);
  EXPECT_EQ(lit(img), 0);
  EXPECT_TRUE(cap.contains("/nonexistent/font.ttf"));
  EXPECT_EQ(r.measureText("x", 12).x, 0);
}

TEST(Render, ObjectsOutsideTheViewCostNoDrawCall) {
  Engine e;
  SceneObject& cam = e.createObject("cam");
  cam.setPosition(Vec3{0, 0, -10});
  cam.addComponent<Camera>();
  auto& far = sprite(e, "far away", {100, 0, 0}, Sprite::box({1, 1}), kRed);
  Renderer& r = e.service<Renderer>();
  r.renderToImage(kW, kH);
  EXPECT_EQ(r.lastFrameDrawCalls(), 0);
  far.object().setPosition(Vec2{9.2f, 0}); // half of it inside the right edge (8.9 units)
  Image img = r.renderToImage(kW, kH);
  EXPECT_EQ(r.lastFrameDrawCalls(), 1);
  EXPECT_TRUE(near(img.pixel(kW - 1, 90), kRed));
}

TEST(Png, RoundTripKeepsEveryPixel) {
  Image img(37, 11);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      img.setPixel(x, y, {x / 36.0f, y / 10.0f, (x * y % 7) / 6.0f, (x % 2) ? 1.0f : 0.5f});
  auto path = std::filesystem::temp_directory_path() / "hb_png_roundtrip.png";
  ASSERT_TRUE(writePng(path.string(), img));
  Image back = readPng(path.string());
  EXPECT_EQ(back.width, 37);
  EXPECT_EQ(back.rgba, img.rgba);
  // A damaged file is refused with a message, not a crash.
  {
    std::FILE* f = std::fopen(path.string().c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 40, SEEK_SET);
    std::fputc(0x55, f);
    std::fclose(f);
  }
  log::Capture cap;
  EXPECT_TRUE(readPng(path.string()).empty());
  EXPECT_TRUE(cap.contains("png"));
  std::filesystem::remove(path);
}

// A sign whose point is on the screen near an edge slides in to be read whole; once its point
// has left the screen it slides out with it.
TEST(Render, AWorldLabelNearTheEdgeSlidesInsideTheScreen) {
  Engine e;
  SceneObject& sign = worldLabel(e, "JUMP OVER THE LEDGE", 1).object();
  Renderer& r = e.service<Renderer>();
  if (!r.fontAvailable()) GTEST_SKIP() << "font not installed: " << r.fontPath();
  struct Case {
    const char* what;
    float screenX; // where the label's point is
    bool whole;
  } cases[] = {{"near the right edge", 310, true},
               {"near the left edge", 10, true},
               {"centred", 160, true},
               {"well past the right edge", 600, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sign.setPosition(Vec3{(c.screenX - 160) / 18, 0, 0});
    const auto [first, last] = litColumns(r.renderToImage(kW, kH));
    if (c.whole) {
      ASSERT_GE(last, 0) << "nothing drawn";
      EXPECT_GT(first, 0);
      EXPECT_LT(last, kW - 1);
    } else {
      EXPECT_EQ(last, -1) << "drawn although its point is far off the screen";
    }
  }
}

} // namespace
} // namespace hb

namespace hb {
namespace {

// The frame of a scene load shows only the background: nothing of the new scene has started.
TEST(Render, TheLoadFrameShowsOnlyTheBackground) {
  Registry::get().addScene("render_test_load", -1, [](Engine& e) {
    SceneObject& cam = e.createObject("Main Camera");
    cam.setPosition(Vec3{0, 0, -10});
    auto& c = cam.addComponent<Camera>();
    c.orthographicSize = 5;
    c.backgroundColor = kBg;
    sprite(e, "red box", {0, 0, 0}, Sprite::box({2, 2}), kRed);
  });
  Engine e;
  ASSERT_TRUE(e.loadSceneNow("render_test_load"));
  Renderer& r = e.service<Renderer>();
  EXPECT_TRUE(near(at(r.renderToImage(kW, kH), {0, 0}), kBg));
  e.frame(0.02f);
  EXPECT_TRUE(near(at(r.renderToImage(kW, kH), {0, 0}), kRed));
}

// A world label too long for the screen is drawn smaller, inside it.
TEST(Render, ALongWorldLabelStaysInsideTheScreen) {
  Engine e;
  worldLabel(e, "A LABEL FAR TOO LONG FOR THIS SCREEN", 2);
  Renderer& r = e.service<Renderer>();
  if (!r.fontAvailable()) GTEST_SKIP() << "font not installed: " << r.fontPath();
  const auto [first, last] = litColumns(r.renderToImage(kW, kH));
  ASSERT_GE(last, 0) << "nothing drawn";
  EXPECT_GT(first, 0);
  EXPECT_LT(last, kW - 1);
}

} // namespace
} // namespace hb
