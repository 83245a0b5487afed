// Queries, effectors and shapes.
#include <cmath>
#include <limits>

#include "tests/engine/physics/physics_fixture.h"

namespace hb::test {
namespace {

// No RigidBody is added, so the box is static: queries find it, but neither gravity nor a hit
// moves it off the position a test computes with.
SceneObject& staticBox(Engine& e, const char* name, Vec2 p, int layer, Vec2 size = {1, 1}) {
  SceneObject& o = e.createObject(name);
  o.setLayer(layer);
  o.setPosition(p);
  o.addComponent<BoxCollider>(size);
  return o;
}

// A trigger box of the given size on o and an area field pushing up by 10.
AreaForceField& upwardField(SceneObject& o, Vec2 size) {
  // A trigger, so that bodies can overlap the field's area; a solid box would shove them out of
  // it.
  o.addComponent<BoxCollider>(size).setTrigger(true);
  auto& ae = o.addComponent<AreaForceField>();
  ae.forceAngle = 90;
  ae.forceMagnitude = 10;
  return ae;
}

TEST_F(PhysicsTest, LinecastReturnsEveryHitNearestFirstWithALayerMask) {
  // Created far to near so the order cannot come from creation.
  staticBox(engine, "far", {9, 0}, 10);
  staticBox(engine, "mid", {6, 0}, 9);
  staticBox(engine, "near", {3, 0}, 10);
  auto hits = world.linecast({0, 0}, {12, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->object().name(), "near");
  EXPECT_EQ(hits[1].collider->object().name(), "mid");
  EXPECT_EQ(hits[2].collider->object().name(), "far");
  // near spans x 2.5 to 3.5, so the line from 0 enters it at 3 - 0.5 = 2.5, and the normal points
  // back towards the line's start.
  EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
  // mid is the one box on layer 9, so this mask drops it while the other two keep their order.
  auto only10 = world.linecast({0, 0}, {12, 0}, layerBit(10));
  ASSERT_EQ(only10.size(), 2u);
  EXPECT_EQ(only10[0].collider->object().name(), "near");
  EXPECT_EQ(only10[1].collider->object().name(), "far");
  world.setLayerName(9, "Sight");
  auto sight = world.linecast({0, 0}, {12, 0}, world.layerMask({"Sight"}));
  ASSERT_EQ(sight.size(), 1u);
  EXPECT_EQ(sight[0].collider->object().name(), "mid");
  // Backwards, the order reverses.
  auto back = world.linecast({12, 0}, {0, 0});
  EXPECT_EQ(back[0].collider->object().name(), "far");
  // Zero length: no hit (Box2D's tree asserts on it).
  EXPECT_TRUE(world.linecast({3, 0}, {3, 0}).empty());
  EXPECT_FALSE(world.linecastFirst({6, 0}, {6, 0}).has_value());
  // A zero direction gives no line to follow, so the length of 5 does not help.
  EXPECT_TRUE(world.raycast({0, 0}, {0, 0}, 5).empty());
  EXPECT_EQ(world.linecastFirst({0, 0}, {12, 0})->collider->object().name(), "near");
}

TEST_F(PhysicsTest, LinecastSkipsTriggersOnRequestAndSeesLayerChangesAtOnce) {
  SceneObject& t = staticBox(engine, "trigger", {3, 0}, 0);
  t.getComponent<Collider>()->setTrigger(true);
  SceneObject& s = staticBox(engine, "solid", {6, 0}, 0);
  EXPECT_EQ(world.linecast({0, 0}, {12, 0}).size(), 2u);
  EXPECT_EQ(world.linecast({0, 0}, {12, 0}, kAllLayers, false).size(), 1u);
  s.setLayer(5);
  // No step runs between setLayer and this query. The flag already rules out the trigger, so 0
  // hits means that solid was filtered by its new layer 5 rather than its old layer 0.
  EXPECT_EQ(world.linecast({0, 0}, {12, 0}, ~layerBit(5), false).size(), 0u);
}

TEST_F(PhysicsTest, OverlapCircleAndBox) {
  staticBox(engine, "a", {0, 0}, 1);
  staticBox(engine, "b", {3, 0}, 2);
  SceneObject& c = box({0, 3}, {1, 1}, 1, "c");
  // a reaches out to 0.5, while b begins at x = 2.5 and c at y = 2.5, both beyond the radius of
  // 0.6.
  auto near = world.overlapCircle({0, 0}, 0.6f);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0]->object().name(), "a");
  // 5 by 4 around (1.5, 1.5) covers x -1 to 4 and y -0.5 to 3.5, which takes in part of all three
  // boxes.
  auto wide = world.overlapBox({1.5f, 1.5f}, {5, 4}, 0);
  EXPECT_EQ(wide.size(), 3u);
  auto masked = world.overlapBox({1.5f, 1.5f}, {5, 4}, 0, layerBit(1));
  ASSERT_EQ(masked.size(), 2u);
  EXPECT_EQ(masked[0]->object().name(), "a");
  EXPECT_EQ(masked[1], c.getComponent<Collider>());
  // A thin box turned 90 degrees reaches c above a.
  EXPECT_EQ(world.overlapBox({0, 1.5f}, {0.2f, 4}, 0).size(), 2u);
  // Turned, the box lies along x from -2 to 2 at y 1.4 to 1.6, in the gap between a's top at 0.5
  // and c's bottom at 2.5. Unturned it spans y -0.5 to 3.5 and touches both.
  EXPECT_EQ(world.overlapBox({0, 1.5f}, {0.2f, 4}, 90).size(), 0u);
  EXPECT_EQ(world.overlapPoint({3, 0})->object().name(), "b");
  // x = 1.5 lies between a, which ends at 0.5, and b, which starts at 2.5; a miss gives a null
  // pointer.
  EXPECT_EQ(world.overlapPoint({1.5f, 0}), nullptr);
}

TEST_F(PhysicsTest, AnAreaEffectorPushesOnlyTheLayersOfItsMask) {
  world.setGravity({0, 0});
  SceneObject& field = engine.createObject("field");
  auto& ae = upwardField(field, {10, 10});
  ae.colliderMask = layerBit(9) | layerBit(11);
  SceneObject& player = box({-2, 0}, {0.5f, 0.5f}, 9, "player");
  SceneObject& enemy = box({2, 0}, {0.5f, 0.5f}, 10, "enemy");
  steps(20);
  EXPECT_GT(player.getComponent<RigidBody>()->velocity().y, 2);
  EXPECT_NEAR(player.getComponent<RigidBody>()->velocity().x, 0, 1e-4f);
  EXPECT_EQ(enemy.getComponent<RigidBody>()->velocity(), Vec2(0, 0));
  // The mask is read every step: flip the pair.
  ae.colliderMask = layerBit(10);
  // With gravity off and the push gone, nothing should change this speed: leaving the mask ends
  // the force but does not brake the body.
  float vy = player.getComponent<RigidBody>()->velocity().y;
  steps(10);
  EXPECT_NEAR(player.getComponent<RigidBody>()->velocity().y, vy, 1e-4f);
  EXPECT_GT(enemy.getComponent<RigidBody>()->velocity().y, 0.5f);
  // Inactive effector objects push nothing.
  field.setActive(false);
  vy = enemy.getComponent<RigidBody>()->velocity().y;
  steps(5);
  EXPECT_NEAR(enemy.getComponent<RigidBody>()->velocity().y, vy, 1e-4f);
}

// The effector pushes through the colliders its object has now: one added after it started
// pushes too, one destroyed stops pushing.
TEST_F(PhysicsTest, AnEffectorPushesThroughTheCollidersItsObjectHasNow) {
  world.setGravity({0, 0});
  SceneObject& field = engine.createObject("field");
  upwardField(field, {2, 2});
  // Fetched while this is the field's only box, so that the destroy further down hits this one and
  // not the box added later.
  auto* near = field.getComponent<BoxCollider>();
  auto* inNear = box({0, 0}, {0.5f, 0.5f}, 0, "in near").getComponent<RigidBody>();
  auto* farOff = box({6, 0}, {0.5f, 0.5f}, 0, "far off").getComponent<RigidBody>();
  steps(5);
  EXPECT_GT(inNear->velocity().y, 0.5f);
  EXPECT_EQ(farOff->velocity(), Vec2(0, 0));

  auto& wide = field.addComponent<BoxCollider>(Vec2{2, 2});
  // The first box covers x -1 to 1. The offset puts the second over x 5 to 7, around the body at
  // 6, without moving the field object.
  wide.setOffset({6, 0});
  wide.setTrigger(true);
  steps(5);
  EXPECT_GT(farOff->velocity().y, 0.5f);

  engine.destroy(near);
  steps(1); // the collider goes at the end of this frame
  // Read after the frame that removes the collider, because that frame's own step may still have
  // pushed the body.
  const float vy = inNear->velocity().y;
  steps(5);
  EXPECT_NEAR(inNear->velocity().y, vy, 1e-4f);
  EXPECT_GT(farOff->velocity().y, 1.0f);
}

// A field's drag takes k v from a body's speeds each second, k capped at one step's worth: a
// drag beyond 50 stops the body in one step and never sends it back.
TEST_F(PhysicsTest, AFieldsDragSlowsABodyInsideWithoutReversingIt) {
  struct Row {
    float drag, angularDrag;
    float keptSpeed, keptSpin; // after one step, of what the body had
  };
  // A step lasts 0.02 s, so it takes k / 50 of the speed: drag 2 keeps 0.96, angular drag 10 keeps
  // 0.8 of the spin. Both 100 and 500 exceed the cap of 50 and keep 0, where an uncapped 100 would
  // give 1 - 2 = -1, a full reversal.
  const Row rows[] = {
      {2, 1, 1 - 2 / 50.0f, 1 - 1 / 50.0f},
      {0, 10, 1, 1 - 10 / 50.0f},
      {100, 500, 0, 0},
  };
  world.setGravity({0, 0});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.drag);
    SceneObject& water = engine.createObject("water");
    water.addComponent<BoxCollider>(Vec2{20, 20}).setTrigger(true);
    auto& field = water.addComponent<AreaForceField>();
    field.drag = r.drag;
    field.angularDrag = r.angularDrag;
    SceneObject& b = box({0, 0}, {0.5f, 1}, 0, "wader");
    auto& rb = *b.getComponent<RigidBody>();
    // The expected speeds have no mass in them. If the drag were a plain force, a mass of 3 would
    // lose only 0.04 / 3 of its speed in the first row instead of 0.04, and the check would fail.
    rb.setMass(3);
    // The body's own angular drag would slow the spin as well and blur what the field takes.
    rb.setAngularDrag(0);
    steps(1); // in the water from this step's touches on
    // Speeds are set only once the touch exists, so exactly one step of drag lies between these
    // values and the checks: in the first row 4 becomes 3.84 and -2 becomes -1.92.
    rb.setVelocity({4, -2});
    rb.setAngularVelocity(90);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 4 * r.keptSpeed, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, -2 * r.keptSpeed, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity(), 90 * r.keptSpin, 1e-3f);
    engine.destroy(&water);
    engine.destroy(&b);
    // Destruction waits for the end of a frame; this step clears the old water and body before the
    // next row builds its own.
    steps(1);
  }
}

TEST_F(PhysicsTest, APointEffectorRepelsOrAttractsAlongTheLineToEachBody) {
  world.setGravity({0, 0});
  SceneObject& shield = engine.createObject("shield");
  shield.addComponent<CircleCollider>(5.0f).setTrigger(true);
  auto& pe = shield.addComponent<PointForceField>();
  pe.forceMagnitude = 20;
  pe.colliderMask = layerBit(10);
  SceneObject& right = box({2, 0}, {0.5f, 0.5f}, 10, "right");
  // Sits below the centre in spite of its name, so being repelled means a negative y speed.
  SceneObject& up = box({0, -2}, {0.5f, 0.5f}, 10, "up");
  SceneObject& ally = box({-2, 0}, {0.5f, 0.5f}, 9, "ally");
  steps(10);
  EXPECT_GT(right.getComponent<RigidBody>()->velocity().x, 1);
  EXPECT_LT(up.getComponent<RigidBody>()->velocity().y, -1);
  EXPECT_EQ(ally.getComponent<RigidBody>()->velocity(), Vec2(0, 0));
  // A negative magnitude attracts. It has to cancel the outward speed already gained before x can
  // turn negative, hence the stronger force and the longer run.
  pe.forceMagnitude = -40;
  steps(20);
  EXPECT_LT(right.getComponent<RigidBody>()->velocity().x, 0);
}

TEST_F(PhysicsTest, EveryShapeKindCollides) {
  SceneObject& g = engine.createObject("terrain");
  g.addComponent<EdgeCollider>(std::vector<Vec2>{{-10, 0}, {0, 0}, {10, 0}});
  // Shapes drop at x = -8, -5.5, -3, -0.5 and 2: far enough apart to land without touching each
  // other, and all within the terrain's -10 to 10. The fourth comes down across the inner vertex
  // at x = 0.
  float x = -8;
  auto drop = [&](auto add) {
    SceneObject& o = engine.createObject("s");
    o.setPosition(Vec2{x, 2});
    x += 2.5f;
    o.addComponent<RigidBody>();
    add(o);
    return &o;
  };
  std::vector<SceneObject*> all;
  all.push_back(drop([](SceneObject& o) { o.addComponent<BoxCollider>(); }));
  all.push_back(drop([](SceneObject& o) { o.addComponent<CircleCollider>(); }));
  all.push_back(drop([](SceneObject& o) {
    o.addComponent<CapsuleCollider>(Vec2{0.5f, 1}, CapsuleDirection::Horizontal);
  }));
  all.push_back(drop([](SceneObject& o) {
    // Concave "L" outline.
    o.addComponent<PolygonCollider>(
        std::vector<Vec2>{{0, 0}, {1, 0}, {1, 0.3f}, {0.3f, 0.3f}, {0.3f, 1}, {0, 1}});
  }));
  all.push_back(drop([](SceneObject& o) {
    // A 12-sided polygon: more vertices than Box2D takes in one shape.
    std::vector<Vec2> pts;
    // Steps of 30 degrees go once round counter-clockwise, 12 * 30 = 360, without repeating the
    // first point.
    for (int i = 0; i < 12; ++i) pts.push_back(rotate({0.5f, 0}, i * 30.0f));
    o.addComponent<PolygonCollider>(pts);
  }));
  steps(100);
  for (SceneObject* o : all) {
    // The lower bound catches a fall through the edge, the upper one a shape still hanging near
    // its start at y = 2. The L's origin is its corner, not its middle, so it may rest at about 0.
    EXPECT_GT(o->position2().y, -0.01f) << o->getComponent<Collider>()->object().name();
    EXPECT_LT(o->position2().y, 0.6f);
  }
  // An edge is two-sided: a body below it stays below.
  SceneObject& under = box({5, -1.5f}, {0.5f, 0.5f});
  // Without the edge, 0.4 s of flight would carry it to about -1.5 + 4 - 0.8 = 1.7, well above 0.
  under.getComponent<RigidBody>()->setVelocity({0, 10});
  steps(20);
  EXPECT_LT(under.position2().y, 0);
}

TEST_F(PhysicsTest, DegenerateShapesNeverReachBox2D) {
  // Each of these would trip one of Box2D's polygon or chain asserts.
  SceneObject& o = engine.createObject("odd");
  o.addComponent<RigidBody>();
  // Three points on one line enclose no area.
  auto& line = o.addComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}});
  auto& dup = o.addComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {0, 0}, {0, 0.001f}});
  auto& two = o.addComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 1}});
  // Four distinct corners, but only 1e-7 high: counting the points is not enough to catch it.
  auto& sliver =
      o.addComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1e-7f}, {0, 1e-7f}});
  auto& flatBox = o.addComponent<BoxCollider>(Vec2{0, 0});
  auto& tiny = o.addComponent<CircleCollider>(0.0f);
  auto& edge1 = o.addComponent<EdgeCollider>(std::vector<Vec2>{{1, 1}});
  auto& edgeDup = o.addComponent<EdgeCollider>(std::vector<Vec2>{{0, 0}, {0.001f, 0}, {0.002f, 0}});
  // Its outline crosses itself. The test does not fix whether it gets into the world, only that
  // adding it and stepping with it does no harm.
  auto& bowtie = o.addComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 1}, {1, 0}, {0, 1}});
  EXPECT_FALSE(line.inWorld());
  EXPECT_FALSE(dup.inWorld());
  EXPECT_FALSE(two.inWorld());
  EXPECT_FALSE(sliver.inWorld());
  EXPECT_TRUE(flatBox.inWorld()); // clamped to a small box
  EXPECT_TRUE(tiny.inWorld());
  EXPECT_FALSE(edge1.inWorld());
  EXPECT_FALSE(edgeDup.inWorld());
  (void)bowtie;
  // A collider that was left out stays usable: real corners bring it into the world at once,
  // without a step.
  line.setPoints(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}});
  EXPECT_TRUE(line.inWorld());
  // Both scales come after the shapes exist, so they go through the resizing path, with zero, tiny
  // and negative factors.
  o.setLocalScale({0, 0, 0});
  o.setLocalScale({1e-9f, -3, 0});
  steps(5);
  // The mass must stay positive even with every shape scaled down to almost nothing.
  EXPECT_GT(o.getComponent<RigidBody>()->mass(), 0);
  // Non-finite sizes and poses are refused or left out, never handed over.
  const float nan = std::nanf("");
  // These two are non-finite from creation, while the setters below hand bad values to shapes and
  // a body already in the world.
  o.addComponent<BoxCollider>(Vec2{nan, 1});
  o.addComponent<CircleCollider>(nan);
  flatBox.setSize({nan, nan});
  tiny.setRadius(std::numeric_limits<float>::infinity());
  o.getComponent<RigidBody>()->setLinearDrag(nan);
  o.getComponent<RigidBody>()->setVelocity({nan, 0});
  o.setPosition(Vec2{nan, 0});
  steps(5);
  // NaN spreads through any sum it enters, so a finite position after five steps shows that
  // neither the bad pose nor the bad velocity reached the simulation.
  EXPECT_TRUE(std::isfinite(o.getComponent<RigidBody>()->position().x));
}

} // namespace
} // namespace hb::test
