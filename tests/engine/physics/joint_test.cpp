// Hinge joints.
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace hb::test {
namespace {

class HingeTest : public PhysicsTest {
protected:
  // Two bars side by side, hinged at x = 0.5 (own on the left, connected on the right).
  SceneObject* own = nullptr;
  SceneObject* other = nullptr;
  HingeJoint* joint = nullptr;
  void SetUp() override {
    world.setGravity({0, 0});
    own = &box({0, 0}, {1, 0.2f}, 0, "own");
    other = &box({1, 0}, {1, 0.2f}, 0, "other");
    joint = &own->addComponent<HingeJoint>();
    joint->setAnchor({0.5f, 0});
    joint->setConnectedBody(other->getComponent<RigidBody>());
  }
};

TEST_F(HingeTest, AngleIsConnectedMinusOwnMinusReference) {
  ASSERT_TRUE(joint->inWorld());
  EXPECT_NEAR(joint->connectedAnchor().x, -0.5f, 1e-5f);
  EXPECT_NEAR(joint->referenceAngle(), 0, 1e-5f);
  other->getComponent<RigidBody>()->setAngularVelocity(90);
  steps(10);
  EXPECT_GT(joint->jointAngle(), 10); // counter-clockwise turn of the connected body
  EXPECT_NEAR(joint->jointAngle(), other->rotation() - own->rotation() - joint->referenceAngle(),
              1e-2f);
  // The anchor holds the two together.
  Vec2 a = own->transformPoint({0.5f, 0});
  Vec2 b = other->transformPoint(joint->connectedAnchor());
  EXPECT_LT(distance(a, b), 0.01f);
}

TEST_F(HingeTest, LimitsInDegreesAreSwappedWhenReversed) {
  joint->setLimits({20, -20}); // would abort inside Box2D unswapped
  EXPECT_EQ(joint->limits().min, -20);
  EXPECT_EQ(joint->limits().max, 20);
  joint->setUseLimits(true);
  joint->setUseMotor(true);
  joint->setMotor({180, 1000});
  steps(60);
  EXPECT_NEAR(joint->jointAngle(), 20, 2.0f);
  EXPECT_TRUE(joint->useMotor());
  // Limits rewritten without touching the motor or the flag.
  joint->setLimits({-5, -40});
  EXPECT_TRUE(joint->useLimits());
  EXPECT_EQ(joint->motor().motorSpeed, 180);
  joint->setMotor({-180, 1000});
  steps(60);
  EXPECT_NEAR(joint->jointAngle(), -40, 2.0f);
  joint->setUseLimits(false);
  steps(60);
  EXPECT_LT(joint->jointAngle(), -60);
}

TEST_F(HingeTest, AJointCreatedWithReversedLimitsDoesNotAbort) {
  SceneObject& c = box({3, 0}, {1, 0.2f}, 0, "c");
  auto& j = c.addComponent<HingeJoint>();
  j.setLimits({30, 10});
  j.setUseLimits(true);
  j.setConnectedBody(other->getComponent<RigidBody>());
  EXPECT_TRUE(j.inWorld());
  EXPECT_EQ(j.limits().min, 10);
}

TEST_F(HingeTest, MotorSpeedInDegreesPerSecond) {
  joint->setUseMotor(true);
  joint->setMotor({90, 10000});
  steps(25);
  EXPECT_NEAR(joint->jointSpeed(), 90, 1.0f);
  EXPECT_NEAR(joint->jointAngle(), 45, 2.0f);
}

TEST_F(HingeTest, DisableAndReEnableKeepsTheAnchors) {
  other->getComponent<RigidBody>()->setVelocity({0, 2});
  joint->setEnabled(false);
  EXPECT_FALSE(joint->inWorld());
  steps(10);
  Vec2 before = joint->connectedAnchor();
  EXPECT_GT(other->position2().y, 0.3f); // flew free
  joint->setEnabled(true);
  EXPECT_TRUE(joint->inWorld());
  EXPECT_EQ(joint->connectedAnchor(), before);
  other->getComponent<RigidBody>()->setVelocity({});
  steps(50);
  Vec2 a = own->transformPoint({0.5f, 0});
  Vec2 b = other->transformPoint(joint->connectedAnchor());
  EXPECT_LT(distance(a, b), 0.02f); // pulled back together at the original anchors
}

TEST_F(HingeTest, TheConnectedBodyChangesAtRunTimeFromTheCurrentPose) {
  SceneObject& weapon = box({0.5f, 2}, {0.2f, 1}, 0, "weapon");
  weapon.setRotation(30);
  joint->setConnectedBody(weapon.getComponent<RigidBody>());
  EXPECT_EQ(joint->connectedBody(), weapon.getComponent<RigidBody>());
  EXPECT_NEAR(joint->referenceAngle(), 30, 1e-4f);
  EXPECT_NEAR(joint->jointAngle(), 0, 1e-3f);
  Vec2 w = weapon.transformPoint(joint->connectedAnchor());
  EXPECT_NEAR(w.x, 0.5f, 1e-4f);
  EXPECT_NEAR(w.y, 0, 1e-4f);
  // Destroying the connected body leaves the joint idle rather than pinned to the world.
  engine.destroy(&weapon);
  steps(1);
  EXPECT_FALSE(joint->inWorld());
  EXPECT_EQ(joint->connectedBody(), nullptr);
  // A null connected body pins the own body to the world.
  joint->setConnectedBody(nullptr);
  EXPECT_TRUE(joint->inWorld());
  own->getComponent<RigidBody>()->setVelocity({3, 0});
  steps(20);
  EXPECT_NEAR(own->transformPoint({0.5f, 0}).x, 0.5f, 0.02f);
}

TEST_F(HingeTest, BreakForce) {
  joint->setBreakForce(10);
  Ref<HingeJoint> ref(joint);
  other->getComponent<RigidBody>()->addForce({0, 5}, ForceMode::Impulse);
  world.step(0.02f); // the step alone: the component stays until the frame ends
  EXPECT_TRUE(joint->broken());
  EXPECT_FALSE(joint->inWorld());
  steps(1);
  EXPECT_FALSE(ref); // destroyed at the frame end
  EXPECT_EQ(own->getComponent<HingeJoint>(), nullptr);
  // Without a joint the bar flies off.
  steps(10);
  EXPECT_GT(other->position2().y, 0.5f);
}

TEST_F(HingeTest, ScalingTheBodyMovesTheAnchor) {
  own->setLocalScale({2, 1, 1});
  EXPECT_TRUE(joint->inWorld());
  steps(30);
  Vec2 a = own->transformPoint({0.5f, 0});
  EXPECT_NEAR(a.x, own->position2().x + 1, 1e-3f);
  Vec2 b = other->transformPoint(joint->connectedAnchor());
  EXPECT_LT(distance(a, b), 0.02f);
}

TEST_F(PhysicsTest, ScalingARigRootMovesAndResizesEveryBodyAndKeepsItsJoints) {
  world.setGravity({0, 0});
  SceneObject& root = engine.createObject("fighter");
  SceneObject& left = engine.createObject("left", &root);
  left.setLocalPosition({-0.5f, 0, 0});
  left.addComponent<RigidBody>();
  left.addComponent<BoxCollider>(Vec2{1, 0.2f});
  SceneObject& right = engine.createObject("right", &root);
  right.setLocalPosition({0.5f, 0, 0});
  right.addComponent<RigidBody>();
  right.addComponent<BoxCollider>(Vec2{1, 0.2f});
  auto& j = left.addComponent<HingeJoint>();
  j.setAnchor({0.5f, 0});
  j.setConnectedBody(right.getComponent<RigidBody>());
  root.setLocalScale({1.5f, 1.5f, 0}); // z scale 0 is carried, never used
  EXPECT_NEAR(right.getComponent<RigidBody>()->position().x, 0.75f, 1e-5f);
  EXPECT_NEAR(right.getComponent<BoxCollider>()->bounds().size().x, 1.52f, 1e-3f);
  EXPECT_TRUE(j.inWorld());
  right.getComponent<RigidBody>()->setAngularVelocity(60);
  steps(20);
  // The hinge point scaled with the rig: still at the middle, both bars attached.
  Vec2 a = left.transformPoint({0.5f, 0});
  Vec2 b = right.transformPoint(j.connectedAnchor());
  EXPECT_LT(distance(a, b), 0.02f);
  EXPECT_NEAR(a.x, 0, 0.05f);
  root.setLocalScale({1 / 1.5f, 1 / 1.5f, 1});
  EXPECT_NEAR(left.getComponent<BoxCollider>()->bounds().size().y, 0.22f, 0.05f);
}

TEST_F(HingeTest, DeactivatingTheObjectTakesTheJointOut) {
  own->setActive(false);
  EXPECT_FALSE(joint->inWorld());
  own->setActive(true);
  EXPECT_TRUE(joint->inWorld());
}

} // namespace
} // namespace hb::test
