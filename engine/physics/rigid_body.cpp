/*
 * Ties one scene object to one Box2D body that is made on demand and can be destroyed and built
 * again. Settings such as drag, mass and constraints live in fields, so they can be set before a
 * body exists and are copied in when it is created; calls that move or push the body create it
 * first. Transform changes on the object are copied to the body, while the pose setters here write
 * both sides. The body also has entries in the world's shared lists, held as raw pointers, so
 * creating and destroying it must keep those lists in step. Box2D works in radians, the rest of
 * the code in degrees.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"

namespace hb {

namespace {
b2BodyType bodyTypeToB2(BodyType t) {
  switch (t) {
  case BodyType::Kinematic:
    return b2_kinematicBody;
  case BodyType::Static:
    return b2_staticBody;
  default:
    return b2_dynamicBody;
  }
}

// Counts the ancestors: an object without a parent gives 0, its grandchild gives 2.
int depthOf(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}
} // namespace

RigidBody::RigidBody() = default;

// After onDestroy has run, body_ is already null and this call returns at once.
RigidBody::~RigidBody() { destroyBody(); }

// May leave body_ null when the component is destroyed, which is why callers test body_ again
// afterwards.
void RigidBody::ensureBody() {
  if (body_ || destroyed()) return;
  world_ = &engine().service<PhysicsWorld>();
  auto& m = *world_->impl_;
  b2BodyDef d;
  d.type = bodyTypeToB2(type_);
  d.position = hb::toB2(object().position2());
  d.angle = object().rotation() * kDegToRad;
  d.linearDamping = linearDrag_;
  d.angularDamping = angularDrag_;
  d.gravityScale = gravityScale_;
  d.fixedRotation = freezeRotation();
  d.bullet = bullet_;
  // An inactive or unsimulated object still gets a body, only a disabled one, so its settings and
  // velocity have somewhere to live.
  d.enabled = simulated_ && object().activeInHierarchy() && !object().destroyPending();
  d.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = m.world.CreateBody(&d);
  frozenPos_ = object().position2();
  depth_ = depthOf(object());
  // index_ is this body's position in m.bodies, so it must be read before the push and renumbered
  // after any erase.
  index_ = int(m.bodies.size());
  m.bodies.push_back({this, body_, &object()});
  if (constraints_ & kFreezePosition) m.frozen.push_back(this);
  if (bullet_) m.sweeps.push_back({this, body_->GetTransform()});
  m.bodiesDirty = true;
  colliders_.reserve(4);
  applyMass();
}

void RigidBody::awake() {
  ensureBody();
  teleportToObject();
  syncEnabled();
  // Colliders below that found another body (or none) before this one existed move here.
  std::vector<Collider*> below;
  object().getComponentsInChildren(below, false);
  // Only colliders whose nearest body is now this one move; those under a nested body keep theirs.
  for (Collider* c : below)
    if (c->isActiveAndEnabled() && c->body_ != this &&
        c->object().getComponentInParent<RigidBody>() == this) {
      c->detach();
      c->attach();
    }
  // Joints on this object waiting for their body.
  for (HingeJoint* j : object().getComponents<HingeJoint>())
    if (j->isActiveAndEnabled() && !j->joint_) j->create();
}

// Takes the body apart in a fixed order: joints, then colliders, then the body itself, because
// Box2D frees a body's remaining joints and fixtures with it and would leave their owners with
// dangling pointers.
void RigidBody::destroyBody() {
  if (!body_ || !world_) {
    body_ = nullptr;
    return;
  }
  auto& m = *world_->impl_;
  // Each joint and collider takes itself off these lists as it goes.
  while (!joints_.empty()) {
    HingeJoint* j = joints_.back();
    j->destroyJoint();
    // Drops the joint if destroyJoint left it on the list, so the loop always ends.
    if (!joints_.empty() && joints_.back() == j) joints_.pop_back();
  }
  // The list is moved to a local first, since detach and attach change colliders_ while these
  // loops run.
  std::vector<Collider*> cols;
  cols.swap(colliders_);
  for (Collider* c : cols) c->detach();
  m.world.DestroyBody(body_);
  body_ = nullptr;
  std::erase_if(m.bodies, [this](const PhysicsWorld::Impl::BodyEntry& e) { return e.rb == this; });
  std::erase_if(m.movers, [this](const PhysicsWorld::Impl::Mover& mv) { return mv.rb == this; });
  std::erase(m.requests, this);
  std::erase(m.frozen, this);
  std::erase_if(m.sweeps, [this](const PhysicsWorld::Impl::Sweep& s) { return s.body == this; });
  // Closes the gap left by the erase: with entry 1 of 0, 1, 2, 3 gone, the old 2 and 3 become 1
  // and 2.
  for (size_t i = 0; i < m.bodies.size(); ++i) m.bodies[i].rb->index_ = int(i);
  // Colliders that stay (this component alone went) find their next body.
  for (Collider* c : cols)
    if (!c->destroyed() && c->isActiveAndEnabled() && !c->object().destroyPending()) c->attach();
  if (colliders_.empty()) { // none came back: the list keeps its room for the next body
    cols.clear();
    colliders_.swap(cols);
  }
}

void RigidBody::onDestroy() { destroyBody(); }

// Swaps the body of an inactive object for a fresh one built from the stored fields. Velocity is
// not carried over, and the new body goes to the end of the world's list.
void RigidBody::renewBody() {
  if (!body_ || object().activeInHierarchy()) return;
  destroyBody();
  ensureBody();
}

void RigidBody::syncEnabled() {
  if (!body_) return;
  bool want = simulated_ && object().activeInHierarchy() && !destroyed();
  if (body_->IsEnabled() == want) return;
  // Placed before enabling, so the body enters the broad phase at the object's pose and not at an
  // old one.
  if (want) teleportToObject();
  body_->SetEnabled(want);
}

void RigidBody::teleportToObject() {
  if (!body_) return;
  Vec2 p = object().position2();
  float r = object().rotation();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(r)) {
    log::warnOnce(log::concat("body-nan:", object().name()), "physics: '", object().name(),
                  "' has a non-finite transform; its body stays where it was");
    return;
  }
  body_->SetTransform(hb::toB2(p), r * kDegToRad);
  // The pin follows the teleport; otherwise a position-frozen body would be held at its old place.
  frozenPos_ = p;
}

void RigidBody::onTransformChanged(unsigned mask) {
  if (!body_) return;
  if (mask & kParentChanged) {
    depth_ = depthOf(object());
    world_->impl_->bodiesDirty = true;
  }
  // An ancestor's scale moves this object too: every write re-places the body.
  teleportToObject();
  if (mask & kScaleChanged)
    for (HingeJoint* j : joints_) j->rescaleAnchors();
}

void RigidBody::onActivationChanged(bool active) {
  // Deactivation keeps the body and only disables it; activation creates one if there is none yet.
  if (active) ensureBody();
  syncEnabled();
}

// Box2D derives mass from the fixtures' density; this rescales the result to mass_ while keeping
// the centre and the shape's mass distribution. It must run again after anything that makes Box2D
// recompute the mass.
void RigidBody::applyMass() {
  if (!body_ || type_ != BodyType::Dynamic) return;
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  float c2 = b2Dot(md.center, md.center);
  if (md.mass > 0) {
    float k = mass_ / md.mass;
    float ic = (md.I - md.mass * c2) * k;
    // A fixed rotation leaves ic at about zero; passing exactly 0 then avoids Box2D's assertion
    // that the central inertia is positive.
    md.I = ic > 1e-9f ? ic + mass_ * c2 : 0;
  } else {
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = mass_;
  body_->SetMassData(&md);
}

// Settings -------------------------------------------------------------------------------------

void RigidBody::setBodyType(BodyType t) {
  if (t == type_) return;
  type_ = t;
  if (!body_) return;
  body_->SetType(bodyTypeToB2(t));
  // SetType recomputes the mass from the fixtures, so mass_ has to be put back.
  applyMass();
}

void RigidBody::setSimulated(bool on) {
  simulated_ = on;
  syncEnabled();
}

void RigidBody::setMass(float kg) {
  if (!std::isfinite(kg)) return;
  // Zero and negative values become 0.0001, because Box2D would turn a mass of zero into 1 kg.
  mass_ = std::max(kg, 1e-4f);
  applyMass();
}

// Inertia about the centre of mass, not the origin that Box2D reports: I 15, mass 6 and a centre
// at distance 1 give 9.
float RigidBody::inertia() const {
  if (!body_) return 0;
  return body_->GetInertia() -
         body_->GetMass() * b2Dot(body_->GetLocalCenter(), body_->GetLocalCenter());
}

Vec2 RigidBody::worldCenterOfMass() const {
  return body_ ? fromB2(body_->GetWorldCenter()) : object().position2();
}

void RigidBody::setLinearDrag(float d) {
  if (!std::isfinite(d)) return;
  linearDrag_ = std::max(d, 0.0f);
  if (body_) body_->SetLinearDamping(linearDrag_);
}

void RigidBody::setAngularDrag(float d) {
  if (!std::isfinite(d)) return;
  angularDrag_ = std::max(d, 0.0f);
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void RigidBody::setGravityScale(float s) {
  if (!std::isfinite(s)) return;
  gravityScale_ = s;
  if (body_) body_->SetGravityScale(s);
}

void RigidBody::setBullet(bool on) {
  if (on == bullet_) return;
  bullet_ = on;
  if (!body_) return;
  body_->SetBullet(on);
  auto& sweeps = world_->impl_->sweeps;
  if (on)
    sweeps.push_back({this, body_->GetTransform()});
  else
    std::erase_if(sweeps, [this](const PhysicsWorld::Impl::Sweep& s) { return s.body == this; });
}

void RigidBody::setConstraints(unsigned c) {
  c &= kFreezeAll;
  unsigned was = constraints_;
  constraints_ = c;
  if (!body_) return;
  auto& frozen = world_->impl_->frozen;
  // Erased before it is added, so the body is never listed twice however often the constraints
  // change.
  std::erase(frozen, this);
  if (c & kFreezePosition) frozen.push_back(this);
  if ((c & kFreezeRotation) != (was & kFreezeRotation)) {
    body_->SetFixedRotation((c & kFreezeRotation) != 0);
    // SetFixedRotation also resets the mass data.
    applyMass();
  }
  // A new pin is taken only when the frozen axes change, so setting the same flags again does not
  // shift it. Adding X while Y is already frozen pins both axes at the current position.
  if ((c & kFreezePosition) && (c & kFreezePosition) != (was & kFreezePosition)) {
    frozenPos_ = fromB2(body_->GetPosition());
    b2Vec2 v = body_->GetLinearVelocity();
    if (c & kFreezePositionX) v.x = 0;
    if (c & kFreezePositionY) v.y = 0;
    body_->SetLinearVelocity(v);
  }
}

void RigidBody::setFreezeRotation(bool on) {
  setConstraints(on ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

// Pose and motion ------------------------------------------------------------------------------

Vec2 RigidBody::position() const {
  return body_ ? fromB2(body_->GetPosition()) : object().position2();
}

float RigidBody::rotation() const {
  return body_ ? body_->GetAngle() * kRadToDeg : object().rotation();
}

void RigidBody::setPosition(Vec2 p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  ensureBody();
  if (!body_) return;
  body_->SetTransform(hb::toB2(p), body_->GetAngle());
  // Without this, a frozen body would keep its former pin after an explicit move.
  frozenPos_ = p;
  object().setWorldPoseFromPhysics(p, rotation());
}

void RigidBody::setRotation(float deg) {
  if (!std::isfinite(deg)) return;
  ensureBody();
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), deg * kDegToRad);
  object().setWorldPoseFromPhysics(position(), deg);
}

Vec2 RigidBody::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : Vec2{}; }

void RigidBody::setVelocity(Vec2 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
  ensureBody();
  if (!body_) return;
  // Frozen axes drop their part: with X frozen, (3, 4) is set as (0, 4).
  if (constraints_ & kFreezePositionX) v.x = 0;
  if (constraints_ & kFreezePositionY) v.y = 0;
  body_->SetLinearVelocity(hb::toB2(v));
}

float RigidBody::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0;
}

void RigidBody::setAngularVelocity(float degPerSec) {
  if (!std::isfinite(degPerSec) || freezeRotation()) return;
  ensureBody();
  if (!body_) return;
  body_->SetAngularVelocity(degPerSec * kDegToRad);
}

Vec2 RigidBody::pointVelocity(Vec2 worldPoint) const {
  return body_ ? fromB2(body_->GetLinearVelocityFromWorldPoint(hb::toB2(worldPoint))) : Vec2{};
}

namespace {
bool finiteVec(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
} // namespace

// An impulse changes velocity at once, so 6 on a mass of 2 adds 3; a force accumulates and acts
// over the next world step. Both wake the body.
void RigidBody::addForce(Vec2 f, ForceMode mode) {
  if (!finiteVec(f)) return;
  ensureBody();
  if (!body_) return;
  if (mode == ForceMode::Impulse)
    body_->ApplyLinearImpulseToCenter(hb::toB2(f), true);
  else
    body_->ApplyForceToCenter(hb::toB2(f), true);
}

void RigidBody::addRelativeForce(Vec2 f, ForceMode mode) {
  ensureBody();
  if (!body_) return;
  // The vector turns with the body: (1, 0) on a body at 90 degrees pushes along (0, 1). addForce
  // then rejects a non-finite result.
  addForce(fromB2(body_->GetWorldVector(hb::toB2(f))), mode);
}

void RigidBody::addForceAtPosition(Vec2 f, Vec2 worldPoint, ForceMode mode) {
  if (!finiteVec(f) || !finiteVec(worldPoint)) return;
  ensureBody();
  if (!body_) return;
  if (mode == ForceMode::Impulse)
    body_->ApplyLinearImpulse(hb::toB2(f), hb::toB2(worldPoint), true);
  else
    body_->ApplyForce(hb::toB2(f), hb::toB2(worldPoint), true);
}

void RigidBody::addTorque(float torque, ForceMode mode) {
  if (!std::isfinite(torque)) return;
  ensureBody();
  if (!body_) return;
  if (mode == ForceMode::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

// Needs an existing body and a dt above zero; neither is checked here.
void RigidBody::addDrag(float drag, float angularDrag, float dt) {
  // The same values as addForce(velocity() * (-k * mass())) and its torque match, without their
  // per-call body checks: an effector's body is in the world.
  if (drag > 0) {
    // The cap lets one step remove at most the whole velocity, never reverse it. With dt 0.02 and
    // drag 100, k is 50, and 50 * 0.02 takes away exactly the current speed.
    const float k = std::min(drag, 1.0f / dt);
    const Vec2 f = velocity() * (-k * mass_);
    if (finiteVec(f)) body_->ApplyForceToCenter(hb::toB2(f), true);
  }
  if (angularDrag > 0) {
    const float k = std::min(angularDrag, 1.0f / dt);
    const float torque = -k * inertia() * angularVelocity() * kDegToRad;
    if (std::isfinite(torque)) body_->ApplyTorque(torque, true);
  }
}

void RigidBody::queueMove() {
  if (hasPendingMove()) return;
  ensureBody();
  if (world_) world_->impl_->requests.push_back(this);
}

void RigidBody::movePosition(Vec2 target) {
  if (!finiteVec(target)) return;
  queueMove();
  movePos_ = true;
  // A second call before the move is carried out replaces the target, so the last one wins.
  moveTarget_ = target;
}

void RigidBody::moveRotation(float deg) {
  if (!std::isfinite(deg)) return;
  queueMove();
  moveRot_ = true;
  moveAngle_ = deg;
}

bool RigidBody::isAwake() const { return body_ && body_->IsAwake(); }
void RigidBody::wakeUp() {
  if (body_) body_->SetAwake(true);
}
bool RigidBody::inWorld() const { return body_ && body_->IsEnabled(); }

// Walks a copy because detach shortens colliders_; the body and its joints stay.
void RigidBody::detachAll() {
  std::vector<Collider*> cols = colliders_;
  for (Collider* c : cols) c->detach();
}

} // namespace hb
