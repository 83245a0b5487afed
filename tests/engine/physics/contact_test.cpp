// Contacts: recording, dispatch, normals, triggers, layers, enable/disable, resizing.
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace hb::test {
namespace {

TEST_F(PhysicsTest, FlatGroundGivesAFootTheNormalUpAndTheVelocityAtFirstTouch) {
  SceneObject& g = ground(0);
  auto& groundLog = g.addComponent<ContactLog>();
  SceneObject& foot = box({0, 3.5f}, {0.4f, 0.12f});
  auto& log = foot.addComponent<ContactLog>();
  steps(60);
  const auto* enter = log.first("enter");
  ASSERT_NE(enter, nullptr);
  EXPECT_NEAR(enter->col.normal.x, 0, 1e-4f);
  EXPECT_NEAR(enter->col.normal.y, 1, 1e-4f);
  EXPECT_EQ(enter->col.collider, g.getComponent<Collider>());
  EXPECT_EQ(enter->col.rigidbody, nullptr); // static ground
  EXPECT_EQ(enter->col.thisCollider, foot.getComponent<Collider>());
  EXPECT_EQ(enter->col.thisRigidbody, foot.getComponent<RigidBody>());
  ASSERT_GE(enter->col.pointCount, 1);
  EXPECT_NEAR(enter->col.point().y, 0, 0.05f);
  // Dropped 3.44 units: about sqrt(2 g h) = 8.2 u/s at the touch, before the solver stops it.
  EXPECT_GT(enter->col.relativeVelocity.y, 7.5f);
  EXPECT_NEAR(enter->col.relativeVelocity.x, 0, 1e-3f);
  // The ground sees the mirror image.
  const auto* genter = groundLog.first("enter");
  ASSERT_NE(genter, nullptr);
  EXPECT_NEAR(genter->col.normal.y, -1, 1e-4f);
  EXPECT_LT(genter->col.relativeVelocity.y, -7.5f);
  EXPECT_EQ(genter->col.rigidbody, foot.getComponent<RigidBody>());
  // Resting: stays every step, with the same normal.
  EXPECT_GT(log.count("stay"), 10);
  EXPECT_NEAR(log.entries.back().col.normal.y, 1, 1e-3f);
  EXPECT_EQ(log.count("enter"), 1);
  EXPECT_EQ(log.count("exit"), 0);
}

TEST_F(PhysicsTest, AContactOfAStepIsSeenAfterThatStepNotInsideIt) {
  ground(0);
  SceneObject& b = box({0, 0.6f});
  auto& log = b.addComponent<ContactLog>();
  long long seenAt = -1;
  log.onEvent = [&](const std::string& k, Collider*) {
    if (k == "enter" && seenAt < 0) seenAt = engine.time().stepCount;
  };
  steps(10);
  EXPECT_GE(seenAt, 1);
  EXPECT_EQ(log.count("enter"), 1);
}

TEST_F(PhysicsTest, ContactsReachADisabledComponentButNeverAnInactiveObject) {
  ground(0);
  SceneObject& a = box({-2, 0.6f}, {1, 1}, 0, "a");
  SceneObject& b = box({2, 0.6f}, {1, 1}, 0, "b");
  auto& la = a.addComponent<ContactLog>();
  auto& lb = b.addComponent<ContactLog>();
  la.setEnabled(false);
  // Whichever of the two hears its landing first switches the other object off.
  la.onEvent = [&](const std::string& k, Collider*) {
    if (k == "enter") b.setActive(false);
  };
  lb.onEvent = [&](const std::string& k, Collider*) {
    if (k == "enter") a.setActive(false);
  };
  steps(20);
  EXPECT_EQ(la.count("enter") + lb.count("enter"), 1);
  SceneObject& off = la.count("enter") ? b : a;
  EXPECT_FALSE(off.activeInHierarchy());
  // The inactive one hears nothing more, the other keeps hearing the ground.
  size_t before = (la.count("enter") ? lb : la).entries.size();
  steps(10);
  EXPECT_EQ((la.count("enter") ? lb : la).entries.size(), before);
  EXPECT_GT((la.count("enter") ? la : lb).count("stay"), 3);
}

TEST_F(PhysicsTest, ADispatchDeliversToAColliderAnEarlierHandlerDisabled) {
  ground(0);
  // Both land in the same step: their enters are in one dispatch.
  SceneObject& a = box({-2, 0.6f}, {1, 1}, 0, "a");
  SceneObject& b = box({2, 0.6f}, {1, 1}, 0, "b");
  auto& la = a.addComponent<ContactLog>();
  auto& lb = b.addComponent<ContactLog>();
  std::vector<std::string> order;
  la.onEvent = [&](const std::string& k, Collider*) {
    order.push_back("a:" + k);
    if (k == "enter") b.getComponent<Collider>()->setEnabled(false);
  };
  lb.onEvent = [&](const std::string& k, Collider*) {
    order.push_back("b:" + k);
    if (k == "enter") a.getComponent<Collider>()->setEnabled(false);
  };
  steps(10);
  EXPECT_EQ(la.count("enter"), 1);
  EXPECT_EQ(lb.count("enter"), 1);
  // Switched off by the other's handler: each then leaves the ground.
  EXPECT_EQ(la.count("exit"), 1);
  EXPECT_EQ(lb.count("exit"), 1);
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(order[0].substr(2), "enter");
  EXPECT_EQ(order[1].substr(2), "enter");
}

namespace {
// A body at (0, 2) whose only collider is a foot box on a child object 1 below it.
BoxCollider& footedBody(Engine& engine) {
  SceneObject& body = engine.createObject("body");
  body.setPosition(Vec2{0, 2});
  body.addComponent<RigidBody>();
  SceneObject& foot = engine.createObject("foot", &body);
  foot.setLocalPosition({0, -1, 0});
  return foot.addComponent<BoxCollider>(Vec2{0.5f, 0.2f});
}
} // namespace

// A closed outline is rock inside and pushes only from outside: a limb that slipped into the
// rock (a shin past a corner) is let out rather than held behind the edge for good, while the
// rock still stops what comes from outside and holds nothing rising past its corner.
TEST_F(PhysicsTest, AClosedOutlineIsSolidInsideAndHoldsNothingAtItsCorners) {
  SceneObject& rock = engine.createObject("rock");
  rock.addComponent<EdgeCollider>(std::vector<Vec2>{{0, 0}, {0, 4}, {4, 4}, {4, 0}, {0, 0}});
  // Thrown from start at velocity, without gravity, for half a second.
  auto thrown = [&](Vec2 start, Vec2 velocity) {
    SceneObject& b = box(start, {0.2f, 0.2f});
    auto& rb = *b.getComponent<RigidBody>();
    rb.setGravityScale(0);
    rb.setVelocity(velocity);
    steps(25);
    const Vec2 end = rb.position();
    engine.destroy(&b);
    steps(1);
    return end;
  };
  // Rising along the left face, its side a hair into the rock: on past the corner to y = 6.6.
  EXPECT_GT(thrown({-0.09f, 3.6f}, {0, 6}).y, 5.5f);
  // Inside, moving left: out through the face to x = -3.
  EXPECT_LT(thrown({1, 2}, {-8, 0}).x, -2);
  // From outside, the rock still stops it.
  EXPECT_LT(thrown({-2, 2}, {8, 0}).x, 0);
}

TEST_F(PhysicsTest, ContactsGoToTheColliderObjectAndToTheBodyObject) {
  ground(0);
  auto& footCol = footedBody(engine);
  SceneObject& body = *footCol.object().parent();
  auto& bodyLog = body.addComponent<ContactLog>();
  auto& footLog = footCol.object().addComponent<ContactLog>();
  EXPECT_EQ(footCol.attachedRigidbody(), body.getComponent<RigidBody>());
  EXPECT_EQ(&footCol.bodyObject(), &body);
  steps(50);
  EXPECT_EQ(footLog.count("enter"), 1);
  EXPECT_EQ(bodyLog.count("enter"), 1);
  EXPECT_EQ(bodyLog.first("enter")->col.thisCollider, &footCol);
  // The child collider carries the body: it rests with the foot on the ground.
  EXPECT_NEAR(body.position2().y, 1.1f, 0.03f);
}

// A collider's contacts follow it from body to body: to a body of its own added on its object,
// back to the body above when that one goes, and to its object alone once it is static ground.
TEST_F(PhysicsTest, AColliderMovedToAnotherBodyTakesItsContactsThere) {
  ground(0);
  auto& footCol = footedBody(engine);
  SceneObject& foot = footCol.object();
  SceneObject& body = *foot.parent();
  body.setPosition(Vec2{0, 5});
  auto& bodyRb = *body.getComponent<RigidBody>();
  bodyRb.setGravityScale(0);
  auto& bodyLog = body.addComponent<ContactLog>();
  auto& footLog = foot.addComponent<ContactLog>();
  // Its own body: it falls to the ground alone, and only the foot hears the touch.
  auto& footRb = foot.addComponent<RigidBody>();
  EXPECT_EQ(&footCol.bodyObject(), &foot);
  steps(60);
  EXPECT_EQ(footLog.count("enter"), 1);
  EXPECT_EQ(bodyLog.count("enter"), 0);
  // Back on the body above, resting where it fell: the body hears the new touch.
  engine.destroy(&footRb);
  steps(2);
  EXPECT_EQ(&footCol.bodyObject(), &body);
  EXPECT_EQ(bodyLog.count("enter"), 1);
  EXPECT_EQ(bodyLog.entries.back().col.thisCollider, &footCol);
  // Static ground: its touches are its object's alone.
  engine.destroy(&bodyRb);
  steps(1);
  EXPECT_EQ(&footCol.bodyObject(), &foot);
  const size_t bodyHeard = bodyLog.entries.size();
  const int footEnters = footLog.count("enter");
  SceneObject& dropped = box({0.1f, 0.6f}, {0.3f, 0.3f});
  steps(30);
  EXPECT_EQ(footLog.count("enter"), footEnters + 1);
  EXPECT_EQ(footLog.entries.back().other, dropped.getComponent<Collider>());
  EXPECT_EQ(bodyLog.entries.size(), bodyHeard);
}

// A component taking only stays, on the body's object while the collider's own object has no
// listener, hears every stay with its contact points.
TEST_F(PhysicsTest, AComponentTakingOnlyStaysHearsThemWithTheirPoints) {
  struct StayOnly : Component {
    int stays = 0;
    Collision last;
    void onCollisionStay(const Collision& c) override {
      ++stays;
      last = c;
    }
  };
  ground(0);
  auto& stay = footedBody(engine).object().parent()->addComponent<StayOnly>();
  steps(50);
  EXPECT_GT(stay.stays, 20);
  EXPECT_GT(stay.last.pointCount, 0);
  EXPECT_NEAR(stay.last.normal.y, 1, 1e-3f);
}

// Stays follow the listeners an object has now: one added mid-touch hears the next step's
// stay, and once it is destroyed the pair is heard by no one.
TEST_F(PhysicsTest, AStayListenerAddedOrDestroyedMidTouchIsHeardFromTheNextStepOn) {
  struct StayCount : Component {
    int* stays = nullptr;
    void onCollisionStay(const Collision&) override { ++*stays; }
  };
  ground(0);
  SceneObject& body = *footedBody(engine).object().parent();
  steps(50); // resting on its foot, nobody listening
  int stays = 0;
  auto& listener = body.addComponent<StayCount>();
  listener.stays = &stays;
  steps(5);
  EXPECT_EQ(stays, 5);
  engine.destroy(&listener); // at the end of the next frame, after its step's stay
  steps(5);
  EXPECT_EQ(stays, 6);
}

TEST_F(PhysicsTest, ALayerChangeStopsContactsAtOnce) {
  world.setLayerCollision(8, 9, false);
  ground(0, 8);
  SceneObject& b = box({0, 0.5f}, {1, 1}, 8);
  auto& log = b.addComponent<ContactLog>();
  steps(10);
  ASSERT_EQ(log.count("enter"), 1);
  float restY = b.position2().y;
  b.setLayer(9);
  steps(1);
  EXPECT_EQ(log.count("exit"), 1);
  // No support in that very step: one step of free fall.
  EXPECT_NEAR(b.getComponent<RigidBody>()->velocity().y, -9.81f * 0.02f, 1e-3f);
  EXPECT_LT(b.position2().y, restY - 0.003f);
  steps(10);
  EXPECT_LT(b.position2().y, 0.3f);
  // Back on a colliding layer over an overlap: a new touch.
  b.setLayer(8);
  steps(2);
  EXPECT_EQ(log.count("enter"), 2);
}

TEST_F(PhysicsTest, TheMatrixIsSymmetricAndRefiltersAtOnce) {
  EXPECT_TRUE(world.layersCollide(3, 4));
  world.setLayerCollision(4, 3, false);
  EXPECT_FALSE(world.layersCollide(3, 4));
  EXPECT_EQ(world.layerCollisionMask(3), kAllLayers & ~layerBit(4));
  // Two bodies resting on each other part as soon as the pair is switched off.
  ground(0, 3);
  SceneObject& a = box({0, 0.5f}, {1, 1}, 3, "a");
  SceneObject& b = box({0, 1.5f}, {1, 1}, 4, "b");
  world.setLayerCollision(3, 4, true);
  steps(10);
  EXPECT_NEAR(b.position2().y, 1.5f, 0.03f);
  world.setLayerCollision(3, 4, false);
  steps(10);
  EXPECT_LT(b.position2().y, 1.35f); // falling through a
  EXPECT_NEAR(a.position2().y, 0.5f, 0.03f);
  world.setLayerName(9, "PlayerSide");
  EXPECT_EQ(world.layerFromName("PlayerSide"), 9);
  EXPECT_EQ(world.layerName(0), "Default");
  EXPECT_EQ(world.layerFromName("Nowhere"), -1);
  EXPECT_EQ(world.layerMask({"PlayerSide", "Default"}), layerBit(9) | layerBit(0));
}

TEST_F(PhysicsTest, AReEnabledColliderOverAnOverlapGivesANewEnter) {
  world.setGravity({0, 0});
  SceneObject& zone = engine.createObject("zone");
  auto& zc = zone.addComponent<BoxCollider>(Vec2{4, 4});
  zc.setTrigger(true);
  auto& zoneLog = zone.addComponent<ContactLog>();
  SceneObject& b = box({0, 0});
  auto& log = b.addComponent<ContactLog>();
  steps(2);
  EXPECT_EQ(log.count("tenter"), 1);
  EXPECT_EQ(zoneLog.count("tenter"), 1);
  auto& col = *b.getComponent<BoxCollider>();
  col.setEnabled(false);
  EXPECT_FALSE(col.inWorld());
  steps(2);
  EXPECT_EQ(log.count("texit"), 1);
  EXPECT_EQ(zoneLog.count("texit"), 1);
  col.setEnabled(true);
  steps(2);
  EXPECT_EQ(log.count("tenter"), 2);
  // Off and on again between two steps: an exit and a new enter.
  col.setEnabled(false);
  col.setEnabled(true);
  steps(1);
  EXPECT_EQ(log.count("texit"), 2);
  EXPECT_EQ(log.count("tenter"), 3);
  EXPECT_EQ(log.entries.back().kind, "tenter");
}

TEST_F(PhysicsTest, AGrowingTriggerKeepsItsContactsWithoutANewEnter) {
  world.setGravity({0, 0});
  SceneObject& blast = engine.createObject("blast");
  blast.addComponent<RigidBody>();
  auto& circle = blast.addComponent<CircleCollider>(0.5f);
  circle.setTrigger(true);
  auto& log = blast.addComponent<ContactLog>();
  SceneObject& wall = engine.createObject("wall");
  wall.setPosition(Vec2{0.9f, 0});
  wall.addComponent<BoxCollider>(Vec2{1, 1});
  steps(2);
  ASSERT_EQ(log.count("tenter"), 1);
  for (int i = 0; i < 20; ++i) {
    circle.setRadius(circle.radius() * 1.05f);
    steps(1);
  }
  blast.setLocalScale({1.5f, 1.5f, 1});
  steps(2);
  EXPECT_EQ(log.count("tenter"), 1);
  EXPECT_EQ(log.count("texit"), 0);
  EXPECT_GT(log.count("tstay"), 20);
  EXPECT_NEAR(circle.bounds().size().x, 2 * 0.5f * std::pow(1.05f, 20.0f) * 1.5f, 1e-3f);
  // A newly covered collider does give an enter.
  SceneObject& far = engine.createObject("far");
  far.setPosition(Vec2{0, 2});
  far.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
  steps(1);
  EXPECT_EQ(log.count("tenter"), 2);
}

TEST_F(PhysicsTest, ScalingABodyResizesItsShapesInPlaceAndKeepsItsContacts) {
  ground(0);
  SceneObject& b = box({0, 0.5f});
  auto& log = b.addComponent<ContactLog>();
  SceneObject& hand = engine.createObject("hand", &b);
  hand.setLocalPosition({1, 0, 0});
  auto& handCol = hand.addComponent<BoxCollider>(Vec2{0.2f, 0.2f});
  steps(10);
  ASSERT_EQ(log.count("enter"), 1);
  b.setLocalScale({1.5f, 1.5f, 1});
  // Bounds include Box2D's polygon skin of 0.01 on each side.
  EXPECT_NEAR(b.getComponent<BoxCollider>()->bounds().size().x, 1.52f, 1e-3f);
  EXPECT_NEAR(handCol.bounds().center().x, 1.5f, 1e-3f); // the child moved with the scale
  EXPECT_NEAR(handCol.bounds().size().x, 0.32f, 1e-3f);
  steps(30);
  EXPECT_EQ(log.count("enter"), 1);
  EXPECT_EQ(log.count("exit"), 0);
  EXPECT_NEAR(b.position2().y, 0.75f, 0.03f);
  // Zero and negative scales are clamped, never degenerate.
  b.setLocalScale({0, -1, 0});
  steps(2);
  EXPECT_GT(b.getComponent<BoxCollider>()->bounds().size().x, 0);
}

TEST_F(PhysicsTest, TriggerAgainstTriggerReports) {
  world.setGravity({0, 0});
  SceneObject& a = box({0, 0}, {1, 1}, 0, "a");
  SceneObject& b = box({0.5f, 0}, {1, 1}, 0, "b");
  a.getComponent<BoxCollider>()->setTrigger(true);
  b.getComponent<BoxCollider>()->setTrigger(true);
  auto& la = a.addComponent<ContactLog>();
  auto& lb = b.addComponent<ContactLog>();
  steps(2);
  EXPECT_EQ(la.count("tenter"), 1);
  EXPECT_EQ(lb.count("tenter"), 1);
  EXPECT_EQ(la.first("tenter")->other, b.getComponent<Collider>());
  EXPECT_EQ(la.count("enter"), 0);
}

TEST_F(PhysicsTest, CollisionGroupsAndTheSameBodyNeverTouch) {
  ground(0);
  SceneObject& a = box({0, 0.5f}, {1, 1}, 0, "a");
  SceneObject& b = box({0, 1.5f}, {1, 1}, 0, "b");
  a.getComponent<Collider>()->setCollisionGroup(-1);
  b.getComponent<Collider>()->setCollisionGroup(-1);
  auto& capsule = a.addComponent<CapsuleCollider>(Vec2{0.5f, 1.2f}, CapsuleDirection::Vertical);
  capsule.setCollisionGroup(-1);
  auto& lb = b.addComponent<ContactLog>();
  auto& la = a.addComponent<ContactLog>();
  steps(30);
  // b falls into a (same negative group) and through to the ground.
  EXPECT_EQ(lb.count("enter"), 1);
  EXPECT_EQ(lb.first("enter")->other->object().name(), "ground");
  for (auto& e : la.entries) EXPECT_NE(e.other, &capsule);
  EXPECT_NEAR(b.position2().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, TriggerFlagChangesRestartTheContacts) {
  ground(0);
  SceneObject& b = box({0, 0.5f});
  auto& log = b.addComponent<ContactLog>();
  steps(5);
  ASSERT_EQ(log.count("enter"), 1);
  b.getComponent<Collider>()->setTrigger(true);
  steps(2);
  EXPECT_EQ(log.count("exit"), 1);
  EXPECT_EQ(log.count("tenter"), 1);
  steps(20);
  EXPECT_LT(b.position2().y, 0); // a trigger falls through
}

TEST_F(PhysicsTest, HandlersMayChangeTheWorldDuringDispatch) {
  // Without buffering, each of these would hit Box2D's locked-world asserts.
  ground(0);
  SceneObject& a = box({0, 0.6f}, {1, 1}, 0, "a");
  SceneObject& other = box({5, 5}, {1, 1}, 0, "other");
  auto& log = a.addComponent<ContactLog>();
  bool done = false;
  log.onEvent = [&](const std::string& k, Collider*) {
    if (k != "enter" || done) return;
    done = true;
    a.setLayer(3);
    a.getComponent<RigidBody>()->setBodyType(BodyType::Kinematic);
    a.getComponent<RigidBody>()->setBodyType(BodyType::Dynamic);
    a.getComponent<BoxCollider>()->setSize({2, 2});
    a.getComponent<BoxCollider>()->setEnabled(false);
    a.getComponent<BoxCollider>()->setEnabled(true);
    auto& j = a.addComponent<HingeJoint>();
    j.setConnectedBody(other.getComponent<RigidBody>());
    SceneObject& extra = engine.createObject("extra");
    extra.addComponent<RigidBody>();
    extra.addComponent<CircleCollider>();
    engine.destroy(&other);
    other.setActive(false);
  };
  steps(10);
  EXPECT_TRUE(done);
  EXPECT_GE(log.count("enter"), 2); // the re-enabled collider touched again
}

TEST_F(PhysicsTest, DestroyedCollidersAreForgotten) {
  ground(0);
  SceneObject& b = box({0, 0.5f});
  auto& log = b.addComponent<ContactLog>();
  steps(5);
  SceneObject& c = box({0, 1.5f}, {1, 1}, 0, "c");
  steps(5);
  EXPECT_EQ(log.count("enter"), 2);
  engine.destroy(&c);
  steps(5);
  EXPECT_EQ(world.touchingPairCount(), 1u);
  for (size_t i = log.entries.size() - 3; i < log.entries.size(); ++i)
    EXPECT_EQ(log.entries[i].other->object().name(), "ground");
}

} // namespace
} // namespace hb::test
