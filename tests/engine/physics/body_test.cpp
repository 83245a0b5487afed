// Rigid bodies: moves, velocities, constraints, teleports, activation, types.
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace hb::test {
namespace {

TEST_F(PhysicsTest, FallsUnderGravityAndWritesThePoseBack) {
  SceneObject& b = box({0, 10});
  steps(50);
  // One second of free fall under -9.81 (semi-implicit Euler lands a little lower).
  EXPECT_NEAR(b.position2().y, 10 - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(b.getComponent<RigidBody>()->velocity().y, -9.81f, 0.01f);
}

TEST_F(PhysicsTest, TheLaterMoveOfAStepWinsAndReadsBeforeTheStepSeeTheOldPose) {
  world.setGravity({0, 0});
  SceneObject& b = box({0, 0});
  auto& rb = *b.getComponent<RigidBody>();
  rb.movePosition({1, 0});
  rb.movePosition({0, 1}); // replaces the first
  rb.moveRotation(40);
  rb.moveRotation(20);
  EXPECT_EQ(rb.position(), Vec2(0, 0));
  EXPECT_EQ(rb.rotation(), 0);
  steps(1);
  EXPECT_NEAR(rb.position().x, 0, 1e-4f);
  EXPECT_NEAR(rb.position().y, 1, 1e-4f);
  EXPECT_NEAR(rb.rotation(), 20, 1e-3f);
  EXPECT_NEAR(b.position2().y, 1, 1e-4f);
  EXPECT_NEAR(b.rotation(), 20, 1e-3f);
}

TEST_F(PhysicsTest, AMovedBodyKeepsItsVelocityAndIgnoresGravityDuringTheMove) {
  SceneObject& b = box({0, 5});
  auto& rb = *b.getComponent<RigidBody>();
  rb.setAngularDrag(0);
  rb.setVelocity({3, 0});
  rb.setAngularVelocity(45);
  rb.movePosition({0.5f, 5.5f});
  steps(1);
  EXPECT_NEAR(rb.position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(rb.position().y, 5.5f, 1e-4f); // no gravity drop while moving
  EXPECT_NEAR(rb.velocity().x, 3, 1e-4f);
  EXPECT_NEAR(rb.velocity().y, 0, 1e-4f);
  EXPECT_NEAR(rb.angularVelocity(), 45, 1e-3f);
  // Velocity set by code after the request is the one restored.
  rb.movePosition({0.5f, 6});
  rb.setVelocity({0, 2});
  steps(1);
  EXPECT_NEAR(rb.velocity().y, 2, 1e-4f);
  // With no move pending, gravity acts again.
  steps(1);
  EXPECT_LT(rb.velocity().y, 2);
}

TEST_F(PhysicsTest, AMoveCollidesOnTheWay) {
  world.setGravity({0, 0});
  SceneObject& wall = engine.createObject("wall");
  wall.setPosition(Vec2{1.5f, 0});
  wall.addComponent<BoxCollider>(Vec2{1, 4});
  SceneObject& b = box({0, 0}, {0.5f, 0.5f});
  auto& rb = *b.getComponent<RigidBody>();
  for (int i = 0; i < 10; ++i) {
    rb.movePosition({rb.position().x + 0.4f, 0});
    steps(1);
  }
  // Stopped at the wall's face (x = 1) minus the half width.
  EXPECT_LT(rb.position().x, 0.76f);
  EXPECT_GT(rb.position().x, 0.6f);
}

TEST_F(PhysicsTest, RotationMovesTakeTheNearestEquivalentAngle) {
  world.setGravity({0, 0});
  SceneObject& b = box({0, 0});
  auto& rb = *b.getComponent<RigidBody>();
  b.setRotation(350);
  rb.moveRotation(-5); // same as 355, 5 degrees away
  steps(1);
  EXPECT_NEAR(rb.rotation(), 355, 1e-3f);
  // Farther than the solver's 90 degrees per step: taken at once.
  rb.moveRotation(355 + 170);
  steps(1);
  EXPECT_NEAR(rb.rotation(), 525, 1e-3f);
  EXPECT_NEAR(rb.angularVelocity(), 0, 1e-3f);
  // A long position move is a teleport rather than a clipped 2-unit step.
  rb.movePosition({10, 0});
  steps(1);
  EXPECT_NEAR(rb.position().x, 10, 1e-4f);
}

TEST_F(PhysicsTest, FreezePositionHoldsUnderGravityAndForces) {
  SceneObject& b = box({2, 3});
  auto& rb = *b.getComponent<RigidBody>();
  rb.setConstraints(kFreezePosition);
  for (int i = 0; i < 50; ++i) {
    rb.addForce({40, 25});
    rb.addForceAtPosition({0, 30}, rb.position() + Vec2{0.5f, 0});
    steps(1);
    ASSERT_EQ(rb.position(), Vec2(2, 3)) << "step " << i;
  }
  EXPECT_EQ(rb.velocity(), Vec2(0, 0));
  EXPECT_GT(std::fabs(rb.rotation()), 1.0f); // rotation stays free
  // One axis only: x held, y falls.
  rb.setConstraints(kFreezePositionX);
  steps(10);
  EXPECT_EQ(rb.position().x, 2);
  EXPECT_LT(rb.position().y, 3);
  // A teleport moves the pin.
  rb.setConstraints(kFreezeAll);
  b.setPosition(Vec2{-4, 7});
  steps(5);
  EXPECT_EQ(rb.position(), Vec2(-4, 7));
}

TEST_F(PhysicsTest, FreezeRotationKeepsTheAngleButARotationMoveStillTurns) {
  ground(0);
  SceneObject& b = box({0, 2});
  auto& rb = *b.getComponent<RigidBody>();
  rb.setFreezeRotation(true);
  rb.addTorque(500);
  steps(10);
  EXPECT_EQ(rb.rotation(), 0);
  rb.moveRotation(30);
  steps(1);
  EXPECT_NEAR(rb.rotation(), 30, 1e-3f);
  EXPECT_EQ(rb.angularVelocity(), 0);
  rb.setConstraints(kFreezeNone);
  EXPECT_FALSE(rb.freezeRotation());
}

TEST_F(PhysicsTest, ATransformWriteTeleportsTheBodyAndTheBodiesBelowIt) {
  world.setGravity({0, 0});
  SceneObject& parent = box({0, 0}, {1, 1}, 0, "parent");
  SceneObject& child = engine.createObject("child", &parent);
  child.setLocalPosition({2, 0, 0});
  child.addComponent<RigidBody>();
  child.addComponent<CircleCollider>(0.25f);
  auto& prb = *parent.getComponent<RigidBody>();
  auto& crb = *child.getComponent<RigidBody>();
  prb.setVelocity({1, 0});
  parent.setPosition(Vec2{5, 5});
  EXPECT_EQ(prb.position(), Vec2(5, 5));
  EXPECT_NEAR(crb.position().x, 7, 1e-5f);
  EXPECT_NEAR(crb.position().y, 5, 1e-5f);
  parent.setRotation(90);
  EXPECT_NEAR(crb.position().x, 5, 1e-4f);
  EXPECT_NEAR(crb.position().y, 7, 1e-4f);
  EXPECT_NEAR(crb.rotation(), 90, 1e-4f);
  EXPECT_EQ(prb.velocity(), Vec2(1, 0)); // a teleport keeps velocity
  // The child body is simulated on its own: it stays while the parent moves.
  steps(10);
  EXPECT_NEAR(crb.position().x, 5, 1e-3f);
  EXPECT_NEAR(child.position2().x, 5, 1e-3f);
  EXPECT_NEAR(parent.position2().x, 5.2f, 1e-3f);
}

TEST_F(PhysicsTest, DeactivationTakesBodiesOutAndActivationBringsThemBackAtTheTransform) {
  ground(0);
  SceneObject& b = box({0, 3});
  auto& rb = *b.getComponent<RigidBody>();
  steps(5);
  Vec2 v = rb.velocity();
  b.setActive(false);
  EXPECT_FALSE(rb.inWorld());
  EXPECT_TRUE(world.linecast({0, 10}, {0, 0.5f}).empty());
  b.setPosition(Vec2{3, 6});
  steps(20);
  EXPECT_EQ(b.position2(), Vec2(3, 6)); // not simulated while inactive
  b.setActive(true);
  EXPECT_TRUE(rb.inWorld());
  EXPECT_EQ(rb.position(), Vec2(3, 6));
  EXPECT_EQ(rb.velocity(), v); // velocity kept
  EXPECT_EQ(world.linecast({3, 10}, {3, 0.5f}).size(), 1u);
}

// A body made again while its object is off steps as a fresh one when it is back on: it starts
// at rest where the object stands, falls, and the object follows it.
TEST_F(PhysicsTest, ARenewedBodyStartsAfreshAndItsObjectFollowsIt) {
  SceneObject& b = box({0, 5});
  auto& rb = *b.getComponent<RigidBody>();
  steps(10);
  b.setActive(false);
  rb.renewBody();
  b.setPosition(Vec2{3, 5});
  b.setActive(true);
  EXPECT_EQ(rb.velocity(), Vec2(0, 0));
  steps(25);
  EXPECT_EQ(b.position2().x, 3.0f);
  EXPECT_LT(b.position2().y, 4.0f); // half a second of free fall
  EXPECT_EQ(b.position2(), rb.position());
}

TEST_F(PhysicsTest, ABodyCreatedInactiveJoinsAtItsFirstActivation) {
  SceneObject& o = engine.createObject("late");
  o.setActive(false);
  o.setPosition(Vec2{1, 1});
  auto& rb = o.addComponent<RigidBody>();
  o.addComponent<BoxCollider>();
  EXPECT_FALSE(rb.inWorld());
  o.setPosition(Vec2{2, 2});
  o.setActive(true);
  EXPECT_TRUE(rb.inWorld());
  EXPECT_EQ(rb.position(), Vec2(2, 2));
}

TEST_F(PhysicsTest, SimulatedOffLeavesTheWorldAndTypesChangeAtRunTime) {
  ground(0);
  SceneObject& b = box({0, 0.5f});
  auto& rb = *b.getComponent<RigidBody>();
  rb.setBodyType(BodyType::Static);
  b.setPosition(Vec2{0, 3});
  steps(10);
  EXPECT_EQ(rb.position(), Vec2(0, 3));
  rb.setVelocity({5, 5}); // ignored on a static body
  EXPECT_EQ(rb.velocity(), Vec2(0, 0));
  rb.setBodyType(BodyType::Dynamic);
  EXPECT_NEAR(rb.mass(), 1, 1e-6f);
  steps(50);
  EXPECT_NEAR(rb.position().y, 0.5f, 0.05f); // landed on the ground
  rb.setSimulated(false);
  EXPECT_FALSE(rb.inWorld());
  steps(10);
  EXPECT_NEAR(rb.position().y, 0.5f, 0.05f);
  rb.setSimulated(true);
  rb.setBodyType(BodyType::Kinematic);
  rb.setVelocity({1, 0});
  steps(50);
  EXPECT_NEAR(rb.position().x, 1, 1e-3f);
  EXPECT_NEAR(rb.position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, MassIsAuthoredAndTheCollidersGiveItsDistribution) {
  SceneObject& b = box({0, 0}, {2, 1});
  auto& rb = *b.getComponent<RigidBody>();
  rb.setMass(3);
  EXPECT_FLOAT_EQ(rb.mass(), 3);
  // A 2 x 1 box of 3 kg: I = m (w^2 + h^2) / 12.
  EXPECT_NEAR(rb.inertia(), 3 * 5 / 12.0f, 1e-4f);
  auto& extra = b.addComponent<CircleCollider>(0.5f);
  extra.setOffset({3, 0});
  EXPECT_FLOAT_EQ(rb.mass(), 3);
  EXPECT_GT(rb.worldCenterOfMass().x, 0.1f);
  rb.setMass(0); // clamped above zero
  EXPECT_GT(rb.mass(), 0);
}

TEST_F(PhysicsTest, ForcesAndImpulsesInWorldAndBodyAxes) {
  world.setGravity({0, 0});
  SceneObject& b = box({0, 0});
  auto& rb = *b.getComponent<RigidBody>();
  rb.setMass(2);
  rb.addForce({4, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb.velocity().x, 2, 1e-5f); // at once
  rb.setVelocity({});
  b.setRotation(90);
  rb.addRelativeForce({2, 0}, ForceMode::Impulse); // body x is world y now
  EXPECT_NEAR(rb.velocity().x, 0, 1e-5f);
  EXPECT_NEAR(rb.velocity().y, 1, 1e-5f);
  rb.setVelocity({});
  rb.addForce({100, 0}); // for one step
  steps(1);
  EXPECT_NEAR(rb.velocity().x, 100 / 2.0f * 0.02f, 1e-4f);
  steps(1);
  EXPECT_NEAR(rb.velocity().x, 1, 1e-4f);
  rb.addTorque(1, ForceMode::Impulse);
  EXPECT_NEAR(rb.angularVelocity(), 1 / rb.inertia() * kRadToDeg, 1e-2f);
}

TEST_F(PhysicsTest, DragAndGravityScale) {
  SceneObject& a = box({0, 0}, {1, 1}, 0, "a");
  SceneObject& b = box({3, 0}, {1, 1}, 0, "b");
  a.getComponent<RigidBody>()->setGravityScale(0);
  b.getComponent<RigidBody>()->setLinearDrag(5);
  b.getComponent<RigidBody>()->setVelocity({10, 0});
  steps(25);
  EXPECT_EQ(a.position2(), Vec2(0, 0));
  EXPECT_LT(b.getComponent<RigidBody>()->velocity().x, 1.0f);
}

} // namespace
} // namespace hb::test

namespace hb::test {
namespace {

TEST_F(PhysicsTest, CollidersFindTheirBodyWhateverTheOrderOfCreation) {
  ground(0);
  // Collider first, body added later: the collider moves from static ground to the body.
  SceneObject& parent = engine.createObject("parent");
  parent.setPosition(Vec2{0, 3});
  SceneObject& child = engine.createObject("child", &parent);
  auto& col = child.addComponent<BoxCollider>();
  EXPECT_EQ(col.attachedRigidbody(), nullptr);
  auto& rb = parent.addComponent<RigidBody>();
  EXPECT_EQ(col.attachedRigidbody(), &rb);
  steps(60);
  EXPECT_NEAR(parent.position2().y, 0.5f, 0.05f);
  // The body goes, the collider stays as static ground where it is.
  engine.destroy(&rb);
  steps(1);
  EXPECT_EQ(col.attachedRigidbody(), nullptr);
  EXPECT_TRUE(col.inWorld());
  EXPECT_EQ(world.overlapPoint({0, 0.5f}), &col);
  // Inside a build, the whole hierarchy joins once it wakes.
  SceneObject* root = nullptr;
  {
    Engine::BuildScope scope(engine);
    root = &engine.createObject("built");
    root->setPosition(Vec2{5, 3});
    SceneObject& limb = engine.createObject("limb", root);
    limb.addComponent<BoxCollider>();
    SceneObject& arm = engine.createObject("arm", root);
    arm.setLocalPosition({1, 0, 0});
    arm.addComponent<BoxCollider>();
    auto& j = arm.addComponent<HingeJoint>();
    auto& armBody = arm.addComponent<RigidBody>();
    auto& limbBody = limb.addComponent<RigidBody>();
    j.setConnectedBody(&limbBody);
    j.setAnchor({-0.5f, 0});
    EXPECT_FALSE(j.inWorld());
    (void)armBody;
  }
  auto* j = root->findChild("arm")->getComponent<HingeJoint>();
  EXPECT_TRUE(j->inWorld());
  EXPECT_EQ(root->findChild("limb")->getComponent<Collider>()->attachedRigidbody(),
            root->findChild("limb")->getComponent<RigidBody>());
  steps(60);
  EXPECT_NEAR(root->findChild("limb")->position2().y, 0.5f, 0.1f);
}

} // namespace
} // namespace hb::test
