// Renderer components keep their state headless: line points, terrain points, animator states.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/terrain_shape.h"

namespace hb {
namespace {

TEST(LineRenderer, PointsAreReadAndWrittenOneByOne) {
  Engine e;
  SceneObject& o = e.createObject("tether");
  o.setPosition(Vec2{1, 1});
  auto& l = o.addComponent<LineRenderer>();
  l.setPositionCount(4);
  for (int i = 0; i < 4; ++i) l.setPosition(i, {float(i), float(i * i), 0});
  EXPECT_EQ(l.getPosition(3), (Vec3{3, 9, 0}));
  l.setPositionCount(6); // grows with copies of the last point
  EXPECT_EQ(l.getPosition(5), (Vec3{3, 9, 0}));
  l.useWorldSpace = false;
  EXPECT_EQ(l.worldPoint(1), (Vec2{2, 2}));
  log::Capture cap;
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
  EXPECT_EQ(t.worldPoint(2), (Vec2{14, 3}));
  t.insertPoint(4, {-1, 1});
  EXPECT_EQ(t.pointCount(), 5);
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
  EXPECT_EQ(entered, (std::vector<std::string>{"Closed", "Open", "Closed", "Open"}));
}

} // namespace
} // namespace hb
