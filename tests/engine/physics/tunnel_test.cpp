// Fighters thrown at the highest speeds the game gives a body (a knock sets the torso to 100
// units/s) never pass through the ground or a wall: every body of the rig stays on the near
// side, whether the bodies around it were slow or fast the step before.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/rigid_body.h"
#include "game/core/body/player_direction.h"
#include "tests/support/fighter_fixture.h"

namespace {

constexpr float kHighestSpeed = 100; // units/s: a knock's speed
constexpr float kWallX = 40;
constexpr float kSlack = 0.3f; // a body's origin may sit this far into a surface it rests on

struct Throw {
  const char* what;
  hb::Vec2 start;    // the fighter's ankles
  hb::Vec2 velocity; // given to every body of the rig
  float spin;        // deg/s, given to every body
};

TEST(NoTunnelling, RigsThrownAtTheHighestSpeedsStayOnTheNearSide) {
  const Throw throws[] = {
      {"dropped straight down", {0, 30}, {0, -kHighestSpeed}, 0},
      {"thrown down at a slant", {-20, 12}, {0.7f * kHighestSpeed, -0.7f * kHighestSpeed}, 0},
      {"thrown into the wall", {kWallX - 8, 1}, {kHighestSpeed, 0}, 0},
      {"thrown down spinning", {10, 10}, {0, -kHighestSpeed}, 3000},
      {"a still fighter knocked into the ground", {0, 0}, {0, -kHighestSpeed}, 0},
  };
  for (const Throw& t : throws) {
    SCOPED_TRACE(t.what);
    hbtest::FighterWorld w;
    w.ground({{-100, 0}, {kWallX, 0}, {kWallX, 60}});
    PlayerDirection& f = w.fighter("enemy", t.start);
    w.step(25); // standing (or falling) slowly first
    std::vector<hb::RigidBody*> bodies;
    f.object().getComponentsInChildren(bodies, false);
    ASSERT_GE(bodies.size(), 10u);
    for (hb::RigidBody* b : bodies) {
      b->setVelocity(t.velocity);
      b->setAngularVelocity(t.spin);
    }
    for (int step = 0; step < 150; ++step) {
      w.step(1);
      for (hb::RigidBody* b : bodies) {
        const hb::Vec2 p = b->position();
        ASSERT_GT(p.y, -kSlack) << b->object().name() << " went through the ground at step "
                                << step;
        ASSERT_LT(p.x, kWallX + kSlack)
            << b->object().name() << " went through the wall at step " << step;
      }
    }
  }
}

} // namespace
