// Fighters thrown at the highest speeds the game gives a body (a knock sets the torso to 100
// units/s) never pass through the ground or a wall: every body of the rig stays on the near
// side, whether the bodies around it were slow or fast the step before, against an open ground
// line as against a closed rock outline (solid on one side only). Shots (bullet bodies
// with a trigger) at that speed still meet a limb thinner than one step of their flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/effects/projectile.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "tests/engine/physics/physics_fixture.h"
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
  const std::vector<hb::Vec2> grounds[] = {
      {{-100, 0}, {kWallX, 0}, {kWallX, 60}},
      {{-100, 0},
       {kWallX, 0},
       {kWallX, 60},
       {kWallX + 20, 60},
       {kWallX + 20, -20},
       {-100, -20},
       {-100, 0}},
  };
  for (const auto& ground : grounds)
    for (const Throw& t : throws) {
      SCOPED_TRACE(t.what + std::string(ground.size() > 3 ? " (rock outline)" : " (ground line)"));
      hbtest::FighterWorld w;
      w.ground(ground);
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

// A crowd of fighters standing into each other, knocked into the ground together: every body
// stays above it, and the world's contacts stay whole (the fighters go, their contacts with
// them, and none is left).
TEST(NoTunnelling, ACrowdKnockedIntoTheGroundTogetherStaysAboveIt) {
  hbtest::FighterWorld w;
  w.ground();
  std::vector<PlayerDirection*> crowd;
  for (int i = 0; i < 8; ++i) crowd.push_back(&w.fighter("enemy", {float(i) * 0.5f - 2, 0}));
  w.step(25);
  std::vector<hb::RigidBody*> bodies;
  for (PlayerDirection* f : crowd) {
    std::vector<hb::RigidBody*> own;
    f->object().getComponentsInChildren(own, false);
    for (size_t i = 0; i < own.size(); ++i) {
      own[i]->setVelocity({i % 2 ? 30.0f : -30.0f, -kHighestSpeed});
      own[i]->setAngularVelocity(i % 3 ? 2000.0f : -2000.0f);
    }
    bodies.insert(bodies.end(), own.begin(), own.end());
  }
  ASSERT_GE(bodies.size(), 80u);
  size_t most = 0;
  for (int step = 0; step < 100; ++step) {
    w.step(1);
    for (hb::RigidBody* b : bodies)
      ASSERT_GT(b->position().y, -kSlack)
          << b->object().name() << " went through the ground at step " << step;
    most = std::max(most, w.physics().contactCount());
  }
  EXPECT_GT(most, 1000u) << "the crowd should be packed";
  for (PlayerDirection* f : crowd) w.engine.destroy(&f->object());
  w.step(2);
  EXPECT_EQ(w.physics().contactCount(), 0u);
}

// A shot crossing a real fighter's forearm (0.1 thick) in one step at the highest speed: it
// starts a step 1 unit before the limb and ends it 1 unit past, so neither end overlaps it.
// A bullet shot meets it (enter, then exit); the same shot without the bullet flag flies
// through, which shows the gap the sweep closes.
TEST(FastShots, MeetAThinLimbOfARealFighterAtTheHighestSpeed) {
  for (bool bullet : {true, false}) {
    SCOPED_TRACE(bullet ? "bullet" : "not a bullet");
    hbtest::FighterWorld w;
    w.ground();
    PlayerDirection& f = w.fighter("enemy", {0, 0});
    w.step(25);
    hb::RigidBody* forearm = f.main_1.get();
    ASSERT_TRUE(forearm);
    ASSERT_FALSE(forearm->attachedColliders().empty());
    hb::Collider* limb = forearm->attachedColliders().front();

    hb::SceneObject* shot = w.engine.instantiate(content::ProjectileTemplate, {0, 0});
    ASSERT_TRUE(shot);
    auto* body = shot->getComponent<hb::RigidBody>();
    ASSERT_TRUE(body && body->isBullet());
    body->setBullet(bullet);
    auto& log = shot->addComponent<hb::test::ContactLog>();
    // Across the forearm's long axis, through its middle.
    const float a = forearm->rotation() * hb::kDegToRad;
    const hb::Vec2 across{std::cos(a), std::sin(a)};
    const hb::Vec2 mid = limb->bounds().center();
    shot->setLayer(PlayerSideHitboxLayer);
    shot->setPosition(hb::Vec3{mid - across, 0});
    body->setVelocity(across * kHighestSpeed);
    w.step(1);

    int met = 0;
    for (const auto& e : log.entries) met += e.other == limb && e.kind == "tenter";
    EXPECT_EQ(met, bullet ? 1 : 0);
    EXPECT_GT(hb::distance(body->position(), mid), 0.5f) << "the shot should be past the limb";
  }
}

// The sweep against a thin bar (0.1 thick) for a trigger circle of radius 0.15 flying along x
// from x = 0: what each side hears over a few steps.
TEST(FastShots, ASweptTouchIsOneEnterAndOneExitOnBothSides) {
  struct Case {
    const char* what;
    float barX;        // the bar's centre
    float barY;        // the bar is 1 tall
    float speed;       // units/s along x
    bool apart;        // the shot's layer does not collide with the bar's
    bool barIsDynamic; // a weightless body, or static ground
    int enters;        // tenter heard by each side (tstay/texit follow Box2D's own rules)
  };
  const Case cases[] = {
      {"a dynamic bar between two steps", 1, 0, kHighestSpeed, false, true, 1},
      {"static ground between two steps", 1, 0, kHighestSpeed, false, false, 1},
      {"a bar the matrix keeps apart", 1, 0, kHighestSpeed, true, true, 0},
      {"a bar passed close by", 1, 0.7f, kHighestSpeed, false, true, 0},
      {"a bar where a step ends (Box2D's own touch)", 2, 0, kHighestSpeed, false, true, 1},
      {"a slow shot reaching the bar", 0.5f, 0, 10, false, true, 1},
  };
  constexpr int kApartLayer = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hb::Engine e;
    auto& world = e.service<hb::PhysicsWorld>();
    world.setGravity({0, 0});
    world.setLayerCollision(kApartLayer, 0, false);

    hb::SceneObject& bar = e.createObject("bar");
    bar.setPosition(hb::Vec2{c.barX, c.barY});
    if (c.barIsDynamic) bar.addComponent<hb::RigidBody>();
    bar.addComponent<hb::BoxCollider>(hb::Vec2{0.1f, 1});
    auto& barLog = bar.addComponent<hb::test::ContactLog>();

    hb::SceneObject& shot = e.createObject("shot");
    if (c.apart) shot.setLayer(kApartLayer);
    auto& body = shot.addComponent<hb::RigidBody>();
    body.setMass(0.1f);
    body.setBullet(true);
    shot.addComponent<hb::CircleCollider>(0.15f).setTrigger(true);
    auto& shotLog = shot.addComponent<hb::test::ContactLog>();
    body.setVelocity({c.speed, 0});
    e.runSteps(8);

    EXPECT_EQ(shotLog.count("tenter"), c.enters);
    EXPECT_EQ(barLog.count("tenter"), c.enters);
    EXPECT_EQ(shotLog.count("texit"), shotLog.count("tenter"));
    EXPECT_EQ(barLog.count("texit"), barLog.count("tenter"));
  }
}

} // namespace
