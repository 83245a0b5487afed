// Renderer components keep their state headless: line points, terrain points, animator states.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/geometry.h"
#include "engine/render/line_strip.h"
#include "engine/render/terrain_shape.h"

namespace hb {
namespace {

TEST(LineStrip, PointsAreReadAndWrittenOneByOne) {
  Engine e;
  SceneObject& o = e.createObject("tether");
  o.setPosition(Vec2{1, 1});
  auto& l = o.addComponent<LineStrip>();
  l.setPositionCount(4);
  // Gives (0,0), (1,1), (2,4), (3,9): all distinct, so a mixed-up index changes the result.
  for (int i = 0; i < 4; ++i) l.setPosition(i, {float(i), float(i * i), 0});
  EXPECT_EQ(l.getPosition(3), (Vec3{3, 9, 0}));
  l.setPositionCount(6); // grows with copies of the last point
  EXPECT_EQ(l.getPosition(5), (Vec3{3, 9, 0}));
  l.useWorldSpace = false;
  // With useWorldSpace off, the stored point (1,1) is offset by the object's position (1,1),
  // giving (2,2).
  EXPECT_EQ(l.worldPoint(1), (Vec2{2, 2}));
  log::Capture cap;
  // Writing past the end neither grows the strip nor stops the program: the count stays 6. Reading
  // index -1 yields a zero vector.
  l.setPosition(9, {1, 1, 1});
  EXPECT_EQ(l.getPosition(-1), (Vec3{}));
  EXPECT_EQ(l.positionCount(), 6);
  EXPECT_TRUE(cap.contains("out of range"));
}

TEST(TerrainShape, SplinePointsMoveOneByOne) {
  Engine e;
  SceneObject& o = e.createObject("ground");
  o.setPosition(Vec2{10, 0});
  auto& t = o.addComponent<TerrainShape>();
  const Vec2 pts[] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
  t.setPoints(pts);
  EXPECT_EQ(t.pointCount(), 4);
  t.setPosition(2, {4, 3});
  EXPECT_EQ(t.getPosition(2), (Vec2{4, 3}));
  // getPosition returns the local point, while worldPoint adds the object's position: (4,3) +
  // (10,0) = (14,3).
  EXPECT_EQ(t.worldPoint(2), (Vec2{14, 3}));
  // An index equal to the point count is valid and appends.
  t.insertPoint(4, {-1, 1});
  EXPECT_EQ(t.pointCount(), 5);
  // Later points move down by one, so the former point 1, (4,0), is now point 0.
  t.removePoint(0);
  EXPECT_EQ(t.getPosition(0), (Vec2{4, 0}));
  EXPECT_TRUE(t.dirty());
}

TEST(Animator, NamedTriggersMoveBetweenStates) {
  Engine e;
  SceneObject& door = e.createObject("door");
  auto& a = door.addComponent<Animator>();
  std::vector<std::string> entered;
  auto hook = [&](Animator&, const std::string& s) { entered.push_back(s); };
  // The first state added is the starting one, and entering it calls the hook too, which is why
  // the entered list begins with "Closed".
  a.addState("Closed", hook);
  a.addState("Open", hook);
  a.addTransition("Closed", "DoorOpenTrigger", "Open");
  a.addTransition("Open", "DoorCloseTrigger", "Closed");
  e.runSteps(1);
  EXPECT_EQ(a.currentState(), "Closed");

  a.setTrigger("DoorOpenTrigger");
  EXPECT_EQ(a.currentState(), "Closed") << "consumed at the next update";
  e.runSteps(1);
  EXPECT_EQ(a.currentState(), "Open");
  EXPECT_FALSE(a.isTriggerSet("DoorOpenTrigger"));

  // A trigger with no transition from here waits until one applies.
  a.setTrigger("DoorOpenTrigger");
  e.runSteps(1);
  EXPECT_EQ(a.currentState(), "Open");
  EXPECT_TRUE(a.isTriggerSet("DoorOpenTrigger"));
  a.setTrigger("DoorCloseTrigger");
  e.runSteps(1);
  // Close, then the waiting open trigger fires from Closed.
  EXPECT_EQ(a.currentState(), "Open");
  // The state reads "Open" both before and after the last step, so only this list proves that one
  // step took both transitions, through "Closed" and back.
  EXPECT_EQ(entered, (std::vector<std::string>{"Closed", "Open", "Closed", "Open"}));
}

} // namespace
} // namespace hb

namespace hb {
namespace {

// Sums half the absolute cross product of two edges per triangle, so winding does not matter.
// Overlapping triangles count twice and gaps are left out, so the total differs from the outline's
// area if the fill has either fault alone.
float trianglesArea(std::span<const Vec2> p, const std::vector<int>& tris) {
  float a = 0;
  // Adding 2 to i, rather than subtracting it from size(), keeps the unsigned arithmetic from
  // wrapping when the list is empty.
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    a += std::abs(cross(p[size_t(tris[i + 1])] - p[size_t(tris[i])],
                        p[size_t(tris[i + 2])] - p[size_t(tris[i])])) *
         0.5f;
  return a;
}

TEST(Triangulate, FillsConcaveOutlinesExactlyOnce) {
  struct Case {
    const char* name;
    std::vector<Vec2> pts;
    float area;
  };
  // Expected areas are worked out by hand. The L is 3 * 1 + 1 * 2 = 5. The ground is measured in
  // strips down to y = -1: 7 + 3 + 5 + 10.5 = 25.5, and the stretch up the wall at x = 8 from 2.5
  // to 6 adds nothing.
  const Case cases[] = {
      {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
      {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4},
      {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5},
      // A ground profile closed down to a bottom, with collinear points and a zero-width spike
      // where the outline runs up a wall and back down it.
      {"ground with spike",
       {{-6, 8},
        {-6, 0},
        {1, 0},
        {1, 0.5f},
        {3, 0.5f},
        {5, 2.5f},
        {8, 2.5f},
        {8, 6},
        {8, -1},
        {-6, -1}},
       7 * 1 + 2 * 1.5f + 2 * (1.5f + 3.5f) / 2 + 3 * 3.5f},
      {"degenerate line", {{0, 0}, {1, 1}, {2, 2}}, 0},
  };
  for (const Case& c : cases) {
    std::vector<int> tris;
    geom::triangulate(c.pts, tris);
    EXPECT_EQ(tris.size() % 3, 0u) << c.name;
    // For the degenerate line, either no triangles or only flat ones satisfy the expected 0.
    EXPECT_NEAR(trianglesArea(c.pts, tris), c.area, 1e-3f) << c.name;
  }
}

TEST(TerrainShape, RebuildsItsEdgeColliderOnRequest) {
  Engine e;
  SceneObject& o = e.createObject("terrain");
  auto& t = o.addComponent<TerrainShape>();
  const Vec2 pts[] = {{0, 0}, {10, 0}, {10, -5}, {0, -5}};
  t.setPoints(pts);
  EXPECT_EQ(o.getComponent<EdgeCollider>(), nullptr) << "only on request";
  ASSERT_TRUE(t.rebuildCollider());
  auto* edge = o.getComponent<EdgeCollider>();
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->points().size(), 5u) << "closed: back to the first point";
  EXPECT_FALSE(t.dirty());

  t.setPosition(1, {10, 2});
  // The collider keeps its own copy of the points, so moving a terrain point leaves it unchanged.
  EXPECT_EQ(edge->points()[1], (Vec2{10, 0})) << "the collider waits for the next rebuild";
  ASSERT_TRUE(t.rebuildCollider());
  // The rebuild updates the existing collider instead of adding a second one, so the edge pointer
  // fetched earlier is still the one to read.
  EXPECT_EQ(o.getComponents<EdgeCollider>().size(), 1u);
  EXPECT_EQ(edge->points()[1], (Vec2{10, 2}));

  // A terrain that was never given points cannot form an edge: the rebuild returns false and logs
  // the reason.
  TerrainShape& empty = e.createObject("empty").addComponent<TerrainShape>();
  log::Capture cap;
  EXPECT_FALSE(empty.rebuildCollider());
  EXPECT_TRUE(cap.contains("fewer than two points"));
}

} // namespace
} // namespace hb
