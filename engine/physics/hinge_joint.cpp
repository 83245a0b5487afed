/*
 * Keeps a Box2D revolute joint in step with a hinge component's settings. The settings live in the
 * component and outlast the joint: create() builds a joint from them once the component is live
 * and both bodies exist, and destroyJoint() takes it out again. Setters for motor and limits write
 * straight to an existing joint, while changes of body, anchor or collision go through
 * markDirty(), which rebuilds it. The world's lists and the two bodies' joints_ lists hold raw
 * pointers to the hinge, so each path that removes it has to clear them.
 */
#include "engine/physics/hinge_joint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"

namespace hb {

namespace {
// Box2D 2.4 keeps a revolute joint's local anchors protected, with no setter: a scale change
// moves them in place through member pointers named in a derived scope, so the joint (and its
// warm-start impulses) stays.
struct AnchorAccess : b2RevoluteJoint {
  static void set(b2RevoluteJoint& j, b2Vec2 a, b2Vec2 b) {
    j.*(&AnchorAccess::m_localAnchorA) = a;
    j.*(&AnchorAccess::m_localAnchorB) = b;
  }
};
} // namespace

HingeJoint::HingeJoint() = default;

HingeJoint::~HingeJoint() {
  destroyJoint();
  if (world_) std::erase(world_->impl_->joints, this);
}

RigidBody* HingeJoint::attachedRigidbody() const { return object().getComponent<RigidBody>(); }

void HingeJoint::configureFromPose() {
  RigidBody* own = attachedRigidbody();
  if (!own) return;
  RigidBody* c = connected_.get();
  Vec2 world = object().transformPoint(anchor_);
  // The reference angle below is retaken even when this is off and the connected anchor keeps its
  // set value.
  if (autoConfigure_) connectedAnchor_ = c ? c->object().inverseTransformPoint(world) : world;
  referenceAngle_ = (c ? c->rotation() : 0.0f) - own->rotation();
  configured_ = true;
}

void HingeJoint::create() {
  if (joint_ || broken_ || destroyed() || !live_ || !isActiveAndEnabled()) return;
  RigidBody* own = attachedRigidbody();
  if (!own) return; // waits for a RigidBody on its object (its awake creates the joint)
  own->ensureBody();
  RigidBody* c = connected_.get();
  // A null connected_ alone would read as a pin to the world; wantsConnected_ tells a lost body
  // from one never set.
  if (wantsConnected_ && !c) return; // the connected body is gone
  if (c == own) {
    log::warnOnce(log::concat("hinge-self:", object().name()), "physics: hinge on '",
                  object().name(), "' is connected to its own body; left out");
    return;
  }
  if (c) c->ensureBody();
  if (!own->body_ || (c && !c->body_)) return;
  if (!configured_) configureFromPose();
  world_ = own->world_;
  auto& m = *world_->impl_;
  // index_ serves as a registered mark here, so a rebuilt joint does not enter the list twice.
  if (index_ < 0) {
    index_ = int(m.joints.size());
    m.joints.push_back(this);
  }
  b2RevoluteJointDef d;
  d.bodyA = own->body_;
  // The anchor body stands unrotated at the origin, so a world point is also its local anchor.
  d.bodyB = c ? c->body_ : m.anchor;
  d.localAnchorA = ownAnchorInBody();
  d.localAnchorB = connectedAnchorInBody(c);
  d.referenceAngle = referenceAngle_ * kDegToRad;
  d.collideConnected = collideConnected_;
  d.enableLimit = useLimits_;
  // Box2D asserts lower <= upper; the limits are kept ordered.
  d.lowerAngle = std::min(limits_.min, limits_.max) * kDegToRad;
  d.upperAngle = std::max(limits_.min, limits_.max) * kDegToRad;
  d.enableMotor = useMotor_;
  d.motorSpeed = motor_.motorSpeed * kDegToRad;
  d.maxMotorTorque = std::max(motor_.maxMotorTorque, 0.0f);
  // SayGoodbye reads this to find the hinge and null joint_ when Box2D destroys the joint along
  // with a body.
  d.userData.pointer = reinterpret_cast<uintptr_t>(this);
  joint_ = static_cast<b2RevoluteJoint*>(m.world.CreateJoint(&d));
  // destroyJoint() unlinks from these two, because connected_ may already name another body by
  // then.
  own_ = own;
  linked_ = c;
  own->joints_.push_back(this);
  if (c) c->joints_.push_back(this);
  updateBreakable();
}

b2Vec2 HingeJoint::ownAnchorInBody() const {
  // Box2D bodies carry no scale, so it is multiplied in: anchor (0.5, 0) under scale (2, 1)
  // becomes (1, 0).
  Vec2 s = object().lossyScale();
  return {anchor_.x * s.x, anchor_.y * s.y};
}

b2Vec2 HingeJoint::connectedAnchorInBody(const RigidBody* c) const {
  if (!c) return toB2(connectedAnchor_);
  Vec2 s = c->object().lossyScale();
  return {connectedAnchor_.x * s.x, connectedAnchor_.y * s.y};
}

void HingeJoint::rescaleAnchors() {
  if (joint_) AnchorAccess::set(*joint_, ownAnchorInBody(), connectedAnchorInBody(linked_));
}

void HingeJoint::destroyJoint() {
  // Runs even when joint_ is already null, since SayGoodbye leaves the bodies' lists alone.
  if (own_) std::erase(own_->joints_, this);
  if (linked_) std::erase(linked_->joints_, this);
  if (joint_ && world_) {
    world_->impl_->world.DestroyJoint(joint_);
    std::erase(world_->impl_->breakable, this);
  }
  joint_ = nullptr;
  own_ = linked_ = nullptr;
}

void HingeJoint::markDirty() {
  if (!joint_) {
    create();
    return;
  }
  // A new joint starts without the old one's accumulated impulses.
  destroyJoint();
  create();
}

void HingeJoint::setBreakForce(float f) {
  // NaN counts as unbreakable.
  breakForce_ = std::isnan(f) ? std::numeric_limits<float>::infinity() : f;
  updateBreakable();
}

void HingeJoint::setBreakTorque(float t) {
  breakTorque_ = std::isnan(t) ? std::numeric_limits<float>::infinity() : t;
  updateBreakable();
}

// Only joints that can break are checked after each step.
void HingeJoint::updateBreakable() {
  if (!world_) return;
  auto& list = world_->impl_->breakable;
  // Erasing first keeps the hinge in the list at most once, however often a threshold is set.
  std::erase(list, this);
  if (joint_ && (std::isfinite(breakForce_) || std::isfinite(breakTorque_))) list.push_back(this);
}

void HingeJoint::onEnable() {
  // Must come before create(), which returns while live_ is false.
  live_ = true;
  create();
}
void HingeJoint::onDisable() {
  live_ = false;
  destroyJoint();
}

void HingeJoint::onDestroy() {
  destroyJoint();
  if (world_) std::erase(world_->impl_->joints, this);
  index_ = -1;
}

void HingeJoint::onTransformChanged(unsigned) {}

void HingeJoint::setConnectedBody(RigidBody* body) {
  connected_ = body;
  wantsConnected_ = body != nullptr;
  // Has to precede markDirty(), as create() skips this once configured_ is set.
  if (attachedRigidbody()) configureFromPose();
  if (live_) markDirty();
}

void HingeJoint::setAnchor(Vec2 local) {
  anchor_ = local;
  // Before the first configuration there is nothing to update: configureFromPose() will derive the
  // point from the new anchor.
  if (autoConfigure_ && configured_) {
    RigidBody* c = connected_.get();
    Vec2 world = object().transformPoint(anchor_);
    connectedAnchor_ = c ? c->object().inverseTransformPoint(world) : world;
  }
  if (joint_) markDirty();
}

void HingeJoint::setConnectedAnchor(Vec2 p) {
  connectedAnchor_ = p;
  autoConfigure_ = false;
  if (joint_) markDirty();
}

void HingeJoint::setAutoConfigureConnectedAnchor(bool on) { autoConfigure_ = on; }

void HingeJoint::setEnableCollision(bool on) {
  if (on == collideConnected_) return;
  collideConnected_ = on;
  if (joint_) markDirty();
}

void HingeJoint::setUseMotor(bool on) {
  useMotor_ = on;
  if (joint_) joint_->EnableMotor(on);
}

void HingeJoint::setMotor(JointMotor m) {
  // One non-finite value rejects the whole motor and the previous one stays.
  if (!std::isfinite(m.motorSpeed) || !std::isfinite(m.maxMotorTorque)) return;
  motor_ = m;
  if (joint_) {
    joint_->SetMotorSpeed(m.motorSpeed * kDegToRad);
    joint_->SetMaxMotorTorque(std::max(m.maxMotorTorque, 0.0f));
  }
}

void HingeJoint::setUseLimits(bool on) {
  useLimits_ = on;
  if (joint_) joint_->EnableLimit(on);
}

void HingeJoint::setLimits(JointAngleLimits l) {
  if (!std::isfinite(l.min) || !std::isfinite(l.max)) return;
  if (l.min > l.max) std::swap(l.min, l.max);
  limits_ = l;
  if (joint_) joint_->SetLimits(l.min * kDegToRad, l.max * kDegToRad);
}

float HingeJoint::jointAngle() const {
  // Without a joint, the same angle comes from the poses: connected at 30, own at 10 gives
  // reference 20; turning own to 25 gives 30 - 25 - 20 = -15.
  if (joint_) return joint_->GetJointAngle() * kRadToDeg;
  RigidBody* own = attachedRigidbody();
  RigidBody* c = connected_.get();
  if (!own) return 0;
  return (c ? c->rotation() : 0.0f) - own->rotation() - referenceAngle_;
}

float HingeJoint::jointSpeed() const { return joint_ ? joint_->GetJointSpeed() * kRadToDeg : 0.0f; }

namespace {
// Box2D multiplies the step's impulse by this to get a force: at a step of 0.02 s the factor is
// 50, so 0.1 N s reads as 5 N. A zero step yields zero, not a division by zero.
float invStep(const Component& c) {
  float dt = c.engine().time().fixedDeltaTime;
  return dt > 0 ? 1.0f / dt : 0.0f;
}
} // namespace

Vec2 HingeJoint::reactionForce() const {
  return joint_ ? fromB2(joint_->GetReactionForce(invStep(*this))) : Vec2{};
}
float HingeJoint::reactionTorque() const {
  return joint_ ? joint_->GetReactionTorque(invStep(*this)) : 0.0f;
}
float HingeJoint::motorTorque() const {
  return joint_ ? joint_->GetMotorTorque(invStep(*this)) : 0.0f;
}

} // namespace hb
