// Strands on the real engine: the smoothing step against the critically damped spring it
// approximates, the points laid along the anchor's axis (rotated, scaled, reversed, zero
// spacing), the start from the origin, the frozen strand, the wiggle, and the rope that keeps
// its spacing in the way it lies.
#include <cmath>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/line_strip.h"
#include "game/core/body/strand.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;
using hb::Vec3;

TEST(SmoothDamp, FollowsTheCriticallyDampedSpringWithoutOvershoot) {
  for (float smoothTime : {0.1f, 0.5f, 1.0f}) {
    SCOPED_TRACE(smoothTime);
    const float dt = 0.02f, omega = 2 / smoothTime;
    Vec3 p{}, v{};
    float last = 0;
    for (int k = 1; k <= 200; ++k) {
      p = strand::smoothDamp(p, {1, 0, 0}, v, smoothTime, dt);
      const float t = float(k) * dt;
      const float spring = 1 - (1 + omega * t) * std::exp(-omega * t);
      ASSERT_NEAR(p.x, spring, 0.01f) << "step " << k;
      ASSERT_GE(p.x, last) << "it only closes in";
      ASSERT_LE(p.x, 1.0f);
      EXPECT_EQ(p.y, 0);
      last = p.x;
    }
  }
}

TEST(SmoothDamp, AnInfiniteSmoothingTimeKeepsTheMotionItHas) {
  const float inf = std::numeric_limits<float>::infinity();
  Vec3 v{};
  Vec3 p = strand::smoothDamp({2, 3, 0}, {0, 0, 0}, v, inf, 0.02f);
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, 3);
  v = {1, 0, 0};
  p = strand::smoothDamp({-2, 0, 0}, {5, 0, 0}, v, inf, 0.02f);
  EXPECT_NEAR(p.x, -2 + 0.02f, 1e-5f);
  EXPECT_FLOAT_EQ(v.x, 1);
  // A zero smoothing time is a very short one, not a division by zero.
  v = {};
  p = strand::smoothDamp({0, 0, 0}, {1, 0, 0}, v, 0, 0.02f);
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(v.x));
  EXPECT_NEAR(p.x, 1, 1e-3f);
}

class StrandWorld : public ::testing::Test {
protected:
  // An anchor at `at` with rotation and scale, and a strand object carrying the line.
  template <class S>
  S& strand(int points, float spacing, Vec2 at = {5, 3}, float rot = 0, float scale = 1) {
    hb::SceneObject& a = w.engine.createObject("Anchor");
    a.setPosition(at);
    a.setRotation(rot);
    a.setLocalScale({scale, scale, 1});
    anchor = &a;
    hb::SceneObject& o = w.engine.createObject("Strand");
    line = &o.addComponent<hb::LineStrip>();
    auto& s = o.addComponent<S>();
    s.lenght = points;
    s.lineRend = line;
    s.targetDir = &a;
    s.targetDist = spacing;
    s.smoothSpeed = 0.05f;
    return s;
  }

  hbtest::FighterWorld w{3};
  hb::SceneObject* anchor = nullptr;
  hb::LineStrip* line = nullptr;
};

TEST_F(StrandWorld, PointsStartAtTheOriginAndSettleAlongTheAnchorsAxis) {
  struct Case {
    float rot, spacing, scale;
    Vec2 step; // expected offset from one point to the next
  };
  const Case cases[] = {
      {0, 0.5f, 1, {0, 0.5f}},     {0, -0.5f, 1, {0, -0.5f}},     {90, 0.5f, 1, {-0.5f, 0}},
      {-90, -0.4f, 1, {-0.4f, 0}}, {0, -2.5f, 0.1f, {0, -0.25f}}, {30, 0, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "rot " << c.rot << " spacing " << c.spacing << " scale " << c.scale);
    auto& s = strand<jiggletesst>(6, c.spacing, {5, 3}, c.rot, c.scale);
    EXPECT_TRUE(s.segmentPoses.empty()) << "made at the first enable, when it is built";
    // The first step starts every point at the origin: the drawn-in points are still near it.
    s.trailSpeed = 0.5f;
    w.step(1);
    ASSERT_EQ(s.segmentPoses.size(), 6u);
    ASSERT_EQ(line->positionCount(), 6);
    EXPECT_EQ(s.segmentPoses[0], (Vec3{5, 3, 0})) << "point 0 sits on the anchor at once";
    EXPECT_LT(std::fabs(s.segmentPoses[5].x) + std::fabs(s.segmentPoses[5].y), 1)
        << "the others are drawn in from the origin";
    s.trailSpeed = 20;
    w.step(150);
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(s.segmentPoses[size_t(i)].x, 5 + c.step.x * float(i), 1e-3f) << i;
      EXPECT_NEAR(s.segmentPoses[size_t(i)].y, 3 + c.step.y * float(i), 1e-3f) << i;
      EXPECT_EQ(line->getPosition(i), s.segmentPoses[size_t(i)]) << "the line is redrawn";
    }
    w.engine.destroy(&s.object());
    w.engine.destroy(anchor);
  }
}

TEST_F(StrandWorld, TheStrandLagsBehindAMovingAnchor) {
  auto& s = strand<jiggletesst>(5, -0.5f, {0, 0});
  s.trailSpeed = 10; // smoothing time 0.15 s
  w.step(150);
  anchor->setPosition(Vec2{2, 0});
  w.step(1);
  EXPECT_FLOAT_EQ(s.segmentPoses[0].x, 2);
  // Each point chases the already moved one before it, so the lag grows down the strand.
  for (size_t i = 1; i < 5; ++i) {
    EXPECT_GT(s.segmentPoses[i].x, 0) << i;
    EXPECT_LT(s.segmentPoses[i].x, s.segmentPoses[i - 1].x) << i;
  }
  w.step(100);
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(s.segmentPoses[i].x, 2, 1e-3f) << i;
}

TEST_F(StrandWorld, AZeroTrailSpeedFreezesThePoints) {
  auto& s = strand<jiggletesst>(4, -0.5f);
  s.trailSpeed = 0;
  w.step(50);
  EXPECT_EQ(s.segmentPoses[0], (Vec3{5, 3, 0}));
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(s.segmentPoses[i], Vec3{}) << i;
}

TEST_F(StrandWorld, TheWiggleTurnsItsPartBySineOfGameTime) {
  auto& s = strand<jiggletesst>(4, -0.5f);
  s.trailSpeed = 20;
  hb::SceneObject& part = w.engine.createObject("Wiggled", anchor);
  s.wiggleDir = &part;
  s.wiggleSpeed = 3;
  s.wiggleMagnetude = 20;
  float seen = 0;
  double at = 0;
  w.probe([&] {
    seen = part.localRotation();
    at = w.engine.time().now();
  });
  for (int i = 0; i < 30; ++i) {
    w.step(1);
    EXPECT_NEAR(seen, std::sin(float(at) * 3) * 20, 1e-3f);
  }
}

TEST_F(StrandWorld, TheRopeKeepsItsSpacingInTheWayItLies) {
  auto& s = strand<jiggletesst1>(5, 0.5f, {0, 0});
  // Every point on the anchor: no way to lie, so each target is the previous point.
  for (int i = 0; i < 20; ++i) w.engine.frame(0.02f);
  for (const Vec3& p : s.segmentPoses) EXPECT_EQ(p, Vec3{});
  ASSERT_EQ(s.segmentPoses.size(), 5u);
  // Moved right, the anchor leaves the rest behind it on its left: the rope trails there.
  anchor->setPosition(Vec2{3, 0});
  for (int i = 0; i < 200; ++i) w.engine.frame(0.02f);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(s.segmentPoses[i].x, 3 - 0.5f * float(i), 1e-3f) << i;
    EXPECT_NEAR(s.segmentPoses[i].y, 0, 1e-4f) << i;
  }
  // Then up: the rope swings round to hang below it, one spacing apart.
  anchor->setPosition(Vec2{3, 4});
  for (int i = 0; i < 300; ++i) w.engine.frame(0.02f);
  for (size_t i = 1; i < 5; ++i) {
    const Vec3 d = s.segmentPoses[i - 1] - s.segmentPoses[i];
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 0.5f, 1e-2f) << i;
    EXPECT_LT(s.segmentPoses[i].y, s.segmentPoses[i - 1].y) << i;
  }
}

} // namespace
