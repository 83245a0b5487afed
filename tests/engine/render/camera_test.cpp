// The camera's mapping between world and screen: known points and round trips.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace hb {
namespace {

// One camera setup. size is half the view's height in world units, and width and height are the
// virtual screen in pixels.
struct CamCase {
  const char* name;
  Vec3 camPos;
  float rotation;
  float size;
  int width, height;
};

class CameraRoundTrip : public ::testing::TestWithParam<CamCase> {};

// Maps points both ways, world to screen to world and back again, so an error in only one
// direction shows up as a shifted point.
TEST_P(CameraRoundTrip, ScreenWorldScreenKeepsThePoint) {
  const CamCase& c = GetParam();
  Engine e;
  e.service<Renderer>().setVirtualScreenSize(c.width, c.height);
  SceneObject& o = e.createObject("Main Camera");
  o.setPosition(c.camPos);
  o.setRotation(c.rotation);
  auto& cam = o.addComponent<Camera>();
  cam.orthographicSize = c.size;

  // The view's centre is the camera position, whatever the rotation.
  Vec3 centre = cam.screenToWorld({c.width * 0.5f, c.height * 0.5f});
  EXPECT_NEAR(centre.x, c.camPos.x, 1e-4f);
  EXPECT_NEAR(centre.y, c.camPos.y, 1e-4f);
  // The camera sits at z = -10, yet the result has z = 0: screenToWorld returns points on the
  // world plane z = 0.
  EXPECT_EQ(centre.z, 0.0f);

  // Some points lie far outside the view, so the mapping must not clamp. In "tiny size" a unit is
  // 180 / 0.02 = 9000 pixels, which puts x = -100 some 900,000 pixels away.
  for (Vec2 w : {Vec2{0, 0}, Vec2{3.5f, -2}, Vec2{-100, 40}, Vec2{c.camPos.x + 1, c.camPos.y}}) {
    Vec2 s = cam.worldToScreen(w);
    Vec3 back = cam.screenToWorld(s);
    EXPECT_NEAR(back.x, w.x, 1e-3f) << c.name;
    EXPECT_NEAR(back.y, w.y, 1e-3f) << c.name;
  }
  // The tolerance here is in pixels, not world units. The corners test the full extent, and {17,
  // 301} falls above the 180-pixel screen of "tiny size".
  for (Vec2 s : {Vec2{0, 0}, Vec2{float(c.width), float(c.height)}, Vec2{17, 301}}) {
    Vec2 again = cam.worldToScreen(cam.screenToWorld(s).xy());
    EXPECT_NEAR(again.x, s.x, 1e-2f) << c.name;
    EXPECT_NEAR(again.y, s.y, 1e-2f) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraRoundTrip,
                         ::testing::Values(CamCase{"origin", {0, 0, -10}, 0, 5, 1280, 720},
                                           CamCase{"offset", {12.5f, -3, -10}, 0, 13, 1280, 720},
                                           CamCase{"rotated", {2, 1, -10}, 30, 8, 1280, 720},
                                           CamCase{"tall window", {-4, 9, -10}, 0, 2.5f, 600, 1000},
                                           CamCase{"tiny size", {0, 0, -10}, -90, 0.01f, 320, 180}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "tall window" becomes "tall_window".
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST(Camera, EdgesOfTheViewAreSizeAndAspectAway) {
  Engine e;
  e.service<Renderer>().setVirtualScreenSize(1280, 720);
  SceneObject& o = e.createObject("cam");
  o.setPosition(Vec3{10, 5, -10});
  auto& cam = o.addComponent<Camera>();
  cam.orthographicSize = 13;
  // Screen origin is the bottom-left corner, y up.
  Vec3 bl = cam.screenToWorld({0, 0});
  Vec3 tr = cam.screenToWorld({1280, 720});
  EXPECT_NEAR(bl.y, 5 - 13, 1e-4f);
  EXPECT_NEAR(tr.y, 5 + 13, 1e-4f);
  // Half the width is 13 * 1280 / 720, about 23.11 units, which puts the right edge near x =
  // 33.11.
  EXPECT_NEAR(tr.x - 10, 13 * 1280.0f / 720.0f, 1e-3f);
  // The 720 pixels span the full height of 2 * 13 = 26 units, about 27.69 pixels per unit.
  EXPECT_NEAR(cam.pixelsPerUnit(), 720.0f / 26.0f, 1e-4f);
  Vec2 vp = cam.worldToViewport({10, 5 + 13});
  EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
  EXPECT_NEAR(vp.y, 1.0f, 1e-5f);
  // Behind the camera: z below its z.
  EXPECT_FALSE(cam.inFront(-15));
  // The camera's own z counts as in front, so the limit is inclusive.
  EXPECT_TRUE(cam.inFront(-10));
  EXPECT_TRUE(cam.inFront(15));
}

} // namespace
} // namespace hb
