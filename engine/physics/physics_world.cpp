#include "engine/physics/physics_world.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_time_step.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"

namespace {
// Puts count blocks of size bytes in Box2D's free lists (see "Box2D's memory" below).
void keepBox2dBlocks(int32 size, int count);
} // namespace

namespace hb {

SceneObject& Collision::object() const { return collider->object(); }

// Impl -----------------------------------------------------------------------------------------

namespace {
// Box2D's block allocator takes memory in chunks of this size (contacts, fixtures, proxies...).
constexpr int32 kBox2dChunk = 16 * 1024;
// Chunks kept ready from the first world on: a crowd's new peak of contacts mid-fight (about
// 78 contacts a chunk) takes them from there, not from the heap.
constexpr int kReadyChunks = 64;
// Solver iterations of a step.
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// Below this many contacts the time-of-impact pass runs on the whole list: a floor's few fighters
// give it few events, and cutting the list would cost more than the walks it saves.
constexpr int32 kToiCutContacts = 256;
} // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& w) : owner(w) {
  matrix.fill(kAllLayers);
  names[0] = "Default";
  world.SetContactListener(this);
  world.SetContactFilter(this);
  world.SetDestructionListener(this);
  world.SetAllowSleeping(false);
  // The step runs the time-of-impact pass itself (solveTimeOfImpact).
  world.SetContinuousPhysics(false);
  b2BodyDef d;
  d.type = b2_staticBody;
  anchor = world.CreateBody(&d);
  static const bool ready = (keepBox2dBlocks(kBox2dChunk, kReadyChunks), true);
  (void)ready;
  bodies.reserve(1024);
  colliders.reserve(2048);
  joints.reserve(1024);
  events.reserve(4096);
  pairs.reserve(2048);
  dispatching.reserve(4096);
  movers.reserve(256);
  requests.reserve(256);
  frozen.reserve(64);
  effectorSeen.reserve(256);
  sweeps.reserve(256);
  swept.reserve(16);
  toiList.reserve(8192);
  breaking.reserve(16);
  hits.reserve(64);
  candidates.reserve(64);
}

PhysicsWorld::Impl::~Impl() {
  world.SetContactListener(nullptr);
  world.SetDestructionListener(nullptr);
}

void PhysicsWorld::Impl::record(b2Contact* c, ContactEvent::Kind kind) {
  Collider* a = colliderOf(c->GetFixtureA());
  Collider* b = colliderOf(c->GetFixtureB());
  if (!a || !b || a == b) return;
  ContactEvent e{};
  e.kind = kind;
  e.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
  e.a = a;
  e.b = b;
  if (kind == ContactEvent::Begin) {
    const b2Body* ba = c->GetFixtureA()->GetBody();
    const b2Body* bb = c->GetFixtureB()->GetBody();
    e.va = ba->GetLinearVelocity();
    e.vb = bb->GetLinearVelocity();
    if (!e.trigger) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      e.pointCount = c->GetManifold()->pointCount;
      e.normal = wm.normal;
      for (int i = 0; i < e.pointCount && i < 2; ++i) {
        e.points[size_t(i)] = wm.points[i];
        e.separations[size_t(i)] = wm.separations[i];
      }
    }
  }
  events.push_back(e);
}

void PhysicsWorld::Impl::BeginContact(b2Contact* c) { record(c, ContactEvent::Begin); }
void PhysicsWorld::Impl::EndContact(b2Contact* c) { record(c, ContactEvent::End); }

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const b2Filter& a = fa->GetFilterData();
  const b2Filter& b = fb->GetFilterData();
  if (a.maskBits == 0 || b.maskBits == 0) return false; // a collider switched off
  if (a.groupIndex != 0 && a.groupIndex == b.groupIndex) return a.groupIndex > 0;
  return (matrix[a.categoryBits & 31u] & (1u << (b.categoryBits & 31u))) != 0;
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* j) {
  // Only reached when a body goes with joints still on it; the joint forgets its pointer.
  auto* hj = reinterpret_cast<HingeJoint*>(j->GetUserData().pointer);
  if (hj && static_cast<b2Joint*>(hj->joint_) == j) {
    hj->joint_ = nullptr;
    std::erase(breakable, hj);
  }
}

void PhysicsWorld::Impl::SayGoodbye(b2Fixture* f) {
  if (Collider* c = colliderOf(f)) std::erase(c->fixtures_, f);
}

void PhysicsWorld::Impl::forget(Collider& c) {
  std::erase_if(events, [&](const ContactEvent& e) { return e.a == &c || e.b == &c; });
  std::erase_if(pairs, [&](const Pair& p) { return p.a == &c || p.b == &c; });
  for (auto& t : c.touching_)
    std::erase_if(t.other->touching_, [&](const Collider::Touch& o) { return o.other == &c; });
  c.touching_.clear();
}

void PhysicsWorld::Impl::refilterAll() {
  // Content writes the matrix pair by pair: the fixtures are refiltered once, before the next
  // step or query.
  matrixDirty = true;
}

void PhysicsWorld::Impl::applyMatrix() {
  if (!matrixDirty) return;
  matrixDirty = false;
  for (Collider* c : colliders)
    for (b2Fixture* f : c->fixtures_) f->Refilter();
}

void PhysicsWorld::Impl::sortBodies() {
  if (!bodiesDirty) return;
  // Stable insertion sort: the list is nearly sorted (new bodies come last) and, unlike
  // std::stable_sort, it needs no buffer.
  for (size_t i = 1; i < bodies.size(); ++i) {
    BodyEntry b = bodies[i];
    size_t j = i;
    for (; j > 0 && bodies[j - 1].rb->depth_ > b.rb->depth_; --j) bodies[j] = bodies[j - 1];
    bodies[j] = b;
  }
  for (size_t i = 0; i < bodies.size(); ++i) bodies[i].rb->index_ = int(i);
  bodiesDirty = false;
}

// Contact dispatch -------------------------------------------------------------------------------

namespace {
enum Phase { kEnter, kStay, kExit };

bool reachable(const SceneObject& o) { return !o.destroyPending() && o.activeInHierarchy(); }

uint16_t hookOf(int phase, bool trigger) {
  static constexpr uint16_t kCollision[] = {kCollisionEnterHook, kCollisionStayHook,
                                            kCollisionExitHook};
  static constexpr uint16_t kTrigger[] = {kTriggerEnterHook, kTriggerStayHook, kTriggerExitHook};
  return trigger ? kTrigger[phase] : kCollision[phase];
}

// Whether some component of o takes the hook.
bool listens(const SceneObject& o, uint16_t hook) {
  return (o.componentHooks() & hook) && reachable(o);
}

// Whether a contact hook of this collider's side reaches anyone (its object, its body's).
bool listens(const Collider& self, uint16_t hook) {
  const SceneObject& own = self.object();
  const SceneObject& body = self.bodyObject();
  return listens(own, hook) || (&body != &own && listens(body, hook));
}

void callHook(SceneObject& o, int phase, bool trigger, Collider& other, const Collision* col) {
  const uint16_t hook = hookOf(phase, trigger);
  if (!listens(o, hook)) return;
  const auto& comps = o.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->destroyed() || !(c->hooks() & hook)) continue;
    if (!reachable(o)) return;
    if (trigger) {
      if (phase == kEnter)
        c->onTriggerEnter(other);
      else if (phase == kStay)
        c->onTriggerStay(other);
      else
        c->onTriggerExit(other);
    } else {
      if (phase == kEnter)
        c->onCollisionEnter(*col);
      else if (phase == kStay)
        c->onCollisionStay(*col);
      else
        c->onCollisionExit(*col);
    }
  }
}
} // namespace

void PhysicsWorld::Impl::deliver(Collider& self, Collider& other, int phase, const Collision* col) {
  bool trigger = col == nullptr;
  SceneObject& own = self.object();
  callHook(own, phase, trigger, other, col);
  SceneObject& bodyObj = self.bodyObject();
  if (&bodyObj != &own) callHook(bodyObj, phase, trigger, other, col);
}

bool PhysicsWorld::Impl::fillFromContact(Collider& self, Collider& other, Collision& out) {
  // Walk the shorter contact list: ground carries the contacts of every body on it.
  b2Body* host = self.hostBody();
  b2Body* otherHost = other.hostBody();
  if (!host || (otherHost && host->GetType() == b2_staticBody)) host = otherHost;
  if (!host) return false;
  for (b2ContactEdge* ce = host->GetContactList(); ce; ce = ce->next) {
    b2Contact* c = ce->contact;
    if (!c->IsTouching()) continue;
    Collider* a = colliderOf(c->GetFixtureA());
    Collider* b = colliderOf(c->GetFixtureB());
    bool selfIsA = a == &self && b == &other;
    if (!selfIsA && !(b == &self && a == &other)) continue;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    int n = std::min(c->GetManifold()->pointCount, 2);
    Vec2 normal = fromB2(selfIsA ? -wm.normal : wm.normal);
    out.pointCount = n;
    out.normal = normal;
    for (int i = 0; i < n; ++i)
      out.points[size_t(i)] = ContactPoint{fromB2(wm.points[i]), normal, wm.separations[i]};
    return true;
  }
  return false;
}

// Both sides of one pair event: `a` sees the Collision as built, `b` its mirror image. A pair
// whose sides take no hook of this phase is skipped, contact points and all.
void PhysicsWorld::Impl::dispatchPair(Collider& a, Collider& b, const ContactEvent* e, int phase,
                                      bool trigger) {
  const uint16_t hook = hookOf(phase, trigger);
  if (!listens(a, hook) && !listens(b, hook)) return;
  if (trigger) {
    deliver(a, b, phase, nullptr);
    deliver(b, a, phase, nullptr);
    return;
  }
  Collision col;
  col.collider = &b;
  col.rigidbody = b.attachedRigidbody();
  col.thisCollider = &a;
  col.thisRigidbody = a.attachedRigidbody();
  if (e && phase == kEnter) {
    // e's normal points from A (= a) to B: into a it is reversed.
    Vec2 n = -fromB2(e->normal);
    col.normal = n;
    col.pointCount = e->pointCount;
    for (int i = 0; i < e->pointCount; ++i)
      col.points[size_t(i)] =
          ContactPoint{fromB2(e->points[size_t(i)]), n, e->separations[size_t(i)]};
    col.relativeVelocity = fromB2(e->vb - e->va);
  } else {
    if (phase == kStay) fillFromContact(a, b, col);
    Vec2 va = a.hostBody() ? fromB2(a.hostBody()->GetLinearVelocity()) : Vec2{};
    Vec2 vb = b.hostBody() ? fromB2(b.hostBody()->GetLinearVelocity()) : Vec2{};
    col.relativeVelocity = vb - va;
  }
  if (col.pointCount == 0) col.points[0].point = (a.bounds().center() + b.bounds().center()) * 0.5f;
  deliver(a, b, phase, &col);
  std::swap(col.collider, col.thisCollider);
  std::swap(col.rigidbody, col.thisRigidbody);
  col.normal = -col.normal;
  for (auto& p : col.points) p.normal = -p.normal;
  col.relativeVelocity = -col.relativeVelocity;
  deliver(b, a, phase, &col);
}

void PhysicsWorld::Impl::dispatch() {
  dispatching.clear();
  dispatching.swap(events);
  const uint64_t firstNew = touchSeq;
  for (size_t i = 0; i < dispatching.size(); ++i) {
    const ContactEvent& e = dispatching[i];
    Collider& a = *e.a;
    Collider& b = *e.b;
    auto it = std::find_if(a.touching_.begin(), a.touching_.end(),
                           [&](const Collider::Touch& t) { return t.other == &b; });
    if (e.kind == ContactEvent::Begin) {
      if (it != a.touching_.end()) {
        ++it->count;
        for (auto& t : b.touching_)
          if (t.other == &a) ++t.count;
        continue;
      }
      uint64_t s = touchSeq++;
      a.touching_.push_back({&b, 1, e.trigger, s});
      b.touching_.push_back({&a, 1, e.trigger, s});
      pairs.push_back({&a, &b, e.trigger, s});
      dispatchPair(a, b, &e, kEnter, e.trigger);
    } else {
      if (it == a.touching_.end()) continue;
      if (--it->count > 0) {
        for (auto& t : b.touching_)
          if (t.other == &a) --t.count;
        continue;
      }
      bool trigger = it->trigger;
      a.touching_.erase(it);
      std::erase_if(b.touching_, [&](const Collider::Touch& t) { return t.other == &a; });
      for (size_t k = 0; k < pairs.size(); ++k)
        if ((pairs[k].a == &a && pairs[k].b == &b) || (pairs[k].a == &b && pairs[k].b == &a)) {
          pairs.erase(pairs.begin() + long(k));
          break;
        }
      dispatchPair(a, b, &e, kExit, trigger);
    }
  }
  // Stays: every pair touching since before this dispatch, in the order they began.
  for (size_t k = 0; k < pairs.size(); ++k) {
    Pair p = pairs[k];
    if (p.since >= firstNew) continue;
    dispatchPair(*p.a, *p.b, nullptr, kStay, p.trigger);
  }
  dispatching.clear();
}

// Effectors ------------------------------------------------------------------------------------

void PhysicsWorld::Impl::applyEffectors(float dt) {
  for (size_t i = 0; i < effectors.size(); ++i) {
    ForceField* ef = effectors[i];
    if (!ef->isActiveAndEnabled()) continue;
    effectorSeen.clear();
    if (ef->collidersSeen_ != colliderChanges) {
      ef->colliders_.clear();
      for (const auto& comp : ef->object().components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_)
          ef->colliders_.push_back(c);
      ef->collidersSeen_ = colliderChanges;
    }
    for (Collider* own : ef->colliders_) {
      if (own->destroyed() || !own->inWorld()) continue;
      for (auto& t : own->touching_) {
        Collider* other = t.other;
        RigidBody* rb = other->attachedRigidbody();
        if (!rb || !rb->inWorld() || rb->bodyType() != BodyType::Dynamic) continue;
        if (!ef->affects(other->layer_)) continue;
        if (&rb->object() == &ef->object()) continue;
        if (std::find(effectorSeen.begin(), effectorSeen.end(), rb) != effectorSeen.end()) continue;
        effectorSeen.push_back(rb);
        ef->apply(*rb, *other, dt);
      }
    }
  }
}

// Swept triggers -------------------------------------------------------------------------------
//
// Box2D's time-of-impact pass leaves sensors out, and a trigger's touches are taken where the
// bodies stand at the start of each step: a fast trigger (a shot) can pass a thin limb between
// two steps. A bullet body's triggers are therefore swept from where the step started to where
// it ended, whenever they moved farther than their own radius. What the sweep meets, and Box2D
// neither has touching now nor will find overlapping at the next step, is reported as a touch
// that began and ended within the step: an enter and then an exit, through the same events as
// Box2D's own touches.

namespace {
// Box2D members the time-of-impact pass below needs and its headers keep private: the pass
// itself, a contact's links in the world's list and its two edges (each naming the other body).
// An explicit instantiation may name them and hands them out through these friends.
using SolveToi = void (b2World::*)(const b2TimeStep&);
using ContactLink = b2Contact* b2Contact::*;
using ContactEdge = b2ContactEdge b2Contact::*;
SolveToi solveToiMember();
ContactLink nextMember();
ContactLink prevMember();
ContactEdge edgeAMember();
ContactEdge edgeBMember();
template <SolveToi M> struct SolveToiAccess {
  friend SolveToi solveToiMember() { return M; }
};
template <ContactLink Next, ContactLink Prev> struct ContactLinkAccess {
  friend ContactLink nextMember() { return Next; }
  friend ContactLink prevMember() { return Prev; }
};
template <ContactEdge A, ContactEdge B> struct ContactEdgeAccess {
  friend ContactEdge edgeAMember() { return A; }
  friend ContactEdge edgeBMember() { return B; }
};
template struct SolveToiAccess<&b2World::SolveTOI>;
template struct ContactLinkAccess<&b2Contact::m_next, &b2Contact::m_prev>;
template struct ContactEdgeAccess<&b2Contact::m_nodeA, &b2Contact::m_nodeB>;

bool dynamicNotBullet(const b2Body& b) { return b.GetType() == b2_dynamicBody && !b.IsBullet(); }

// Contacts the time-of-impact pass always passes over: two dynamic bodies' where neither is a
// bullet, or a sensor's. Neither fact changes during the pass. The bodies are read through the
// contact's edges, which spares the fixtures' memory for most contacts of a crowd.
bool idleForTimeOfImpact(const b2Contact& c, ContactEdge edgeA, ContactEdge edgeB) {
  if (dynamicNotBullet(*(c.*edgeB).other) && dynamicNotBullet(*(c.*edgeA).other)) return true;
  return c.GetFixtureA()->IsSensor() || c.GetFixtureB()->IsSensor();
}
} // namespace

// Box2D's own step would run this pass, which finds its next event by walking the whole contact
// list again after each one, looking through each contact's fixtures and bodies. In a crowd
// most contacts are between two fighters' limbs, which the pass passes over, and walking them
// is the bulk of its time. Here the world's list holds only the other contacts during the pass
// and is put back whole after it, so the pass does exactly what it did: it meets the same
// contacts in the same order. Contacts it makes are put at the list's head, as ever; it destroys
// none.
void PhysicsWorld::Impl::solveTimeOfImpact(float dt) {
  if (dt <= 0) return;
  b2TimeStep step;
  step.dt = dt;
  step.inv_dt = 1.0f / dt;
  step.dtRatio = 1.0f;
  step.velocityIterations = kVelocityIterations;
  step.positionIterations = kPositionIterations;
  step.warmStarting = world.GetWarmStarting();
  if (world.GetContactCount() < kToiCutContacts) {
    (world.*solveToiMember())(step);
    return;
  }
  const ContactLink next = nextMember();
  const ContactLink prev = prevMember();
  const ContactEdge edgeA = edgeAMember();
  const ContactEdge edgeB = edgeBMember();
  auto& manager = const_cast<b2ContactManager&>(world.GetContactManager());
  toiList.clear();
  b2Contact* head = nullptr;
  b2Contact* tail = nullptr;
  for (b2Contact* c = manager.m_contactList; c; c = c->*next) {
    toiList.push_back(c);
    if (idleForTimeOfImpact(*c, edgeA, edgeB)) continue;
    if (tail)
      tail->*next = c;
    else
      head = c;
    tail = c;
  }
  if (tail) tail->*next = nullptr;
  manager.m_contactList = head;

  (world.*solveToiMember())(step);

  // The list now is the contacts the pass made, then the ones it walked: relink the old order
  // after the new ones.
  b2Contact* made = nullptr;
  for (b2Contact* c = manager.m_contactList; c != head; c = c->*next) made = c;
  b2Contact* before = made;
  for (b2Contact* c : toiList) {
    c->*prev = before;
    if (before) before->*next = c;
    before = c;
  }
  if (before) before->*next = nullptr;
  if (!made) manager.m_contactList = toiList.empty() ? nullptr : toiList.front();
}

void PhysicsWorld::Impl::markSweeps() {
  for (Sweep& s : sweeps)
    if (b2Body* b = s.body->body_) s.from = b->GetTransform();
}

void PhysicsWorld::Impl::sweepTriggers() {
  for (const Sweep& s : sweeps) {
    RigidBody& rb = *s.body;
    b2Body* b = rb.body_;
    if (!b || !b->IsEnabled() || b->GetType() != b2_dynamicBody) continue;
    for (Collider* c : rb.colliders_) {
      if (!c->trigger_ || c->off_) continue;
      swept.clear();
      for (b2Fixture* f : c->fixtures_) sweepFixture(*c, *f, s.from);
    }
  }
}

namespace {
struct AabbCollector : b2QueryCallback {
  std::vector<b2Fixture*>& out;
  explicit AabbCollector(std::vector<b2Fixture*>& o) : out(o) {}
  bool ReportFixture(b2Fixture* f) override {
    out.push_back(f);
    return true;
  }
};

// A joint between the two bodies keeps them from touching (as Box2D keeps jointed bodies).
bool jointedApart(const b2Body& a, const b2Body* b) {
  for (const b2JointEdge* je = a.GetJointList(); je; je = je->next)
    if (je->other == b && !je->joint->GetCollideConnected()) return true;
  return false;
}

bool touchingNow(const b2Fixture& f, const b2Fixture& g) {
  for (const b2ContactEdge* ce = f.GetBody()->GetContactList(); ce; ce = ce->next) {
    const b2Contact* c = ce->contact;
    if (((c->GetFixtureA() == &f && c->GetFixtureB() == &g) ||
         (c->GetFixtureA() == &g && c->GetFixtureB() == &f)) &&
        c->IsTouching())
      return true;
  }
  return false;
}
} // namespace

void PhysicsWorld::Impl::sweepFixture(Collider& trigger, b2Fixture& f, const b2Transform& from) {
  const b2Shape& shape = *f.GetShape();
  b2Body& body = *f.GetBody();
  const b2Transform& to = body.GetTransform();
  const b2Vec2 move = to.p - from.p;
  // A circle tested at both ends misses nothing when it moved less than its radius; other
  // shapes are swept on any move.
  if (move.LengthSquared() <= shape.m_radius * shape.m_radius) return;
  b2AABB start, end;
  shape.ComputeAABB(&start, from, 0);
  shape.ComputeAABB(&end, to, 0);
  b2AABB box;
  box.Combine(start, end);
  candidates.clear();
  AabbCollector collect(candidates);
  world.QueryAABB(&collect, box);
  for (b2Fixture* g : candidates) {
    Collider* other = colliderOf(g);
    if (!other || other == &trigger || g->GetBody() == &body) continue;
    if (!ShouldCollide(&f, g) || jointedApart(body, g->GetBody())) continue;
    if (std::find(swept.begin(), swept.end(), other) != swept.end()) continue;
    if (touchingNow(f, *g)) continue;
    const b2Shape& os = *g->GetShape();
    const b2Transform& ox = g->GetBody()->GetTransform();
    bool met = false, overlapsAtEnd = false;
    for (int32 i = 0; i < os.GetChildCount() && !overlapsAtEnd; ++i) {
      if (b2TestOverlap(&shape, 0, &os, i, to, ox)) {
        overlapsAtEnd = true;
        break;
      }
      b2ShapeCastInput in;
      in.proxyA.Set(&os, i);
      in.proxyB.Set(&shape, 0);
      in.transformA = ox;
      in.transformB = from;
      in.translationB = move;
      b2ShapeCastOutput out;
      met = met || b2ShapeCast(&out, &in);
    }
    if (!met || overlapsAtEnd) continue;
    swept.push_back(other);
    ContactEvent e{};
    e.trigger = true;
    e.a = &trigger;
    e.b = other;
    e.va = body.GetLinearVelocity();
    e.vb = g->GetBody()->GetLinearVelocity();
    e.kind = ContactEvent::Begin;
    events.push_back(e);
    e.kind = ContactEvent::End;
    events.push_back(e);
  }
}

// PhysicsWorld -----------------------------------------------------------------------------------

namespace {
// This thread's processor time: the solver's figure stays true on a loaded machine.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
} // namespace

PhysicsWorld::PhysicsWorld(Engine& e) : Service(e), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
  // Components outliving the world drop their Box2D pointers.
  for (const Impl::BodyEntry& e : impl_->bodies) {
    RigidBody* b = e.rb;
    b->body_ = nullptr;
    b->world_ = nullptr;
    b->colliders_.clear();
    b->joints_.clear();
  }
  for (Collider* c : impl_->colliders) {
    c->fixtures_.clear();
    c->ground_ = nullptr;
    c->body_ = nullptr;
    c->bodyObject_ = nullptr;
    c->world_ = nullptr;
    c->touching_.clear();
  }
  for (HingeJoint* j : impl_->joints) {
    j->joint_ = nullptr;
    j->own_ = j->linked_ = nullptr;
    j->world_ = nullptr;
  }
  for (ForceField* e : impl_->effectors) e->world_ = nullptr;
}

Vec2 PhysicsWorld::gravity() const { return fromB2(impl_->world.GetGravity()); }
void PhysicsWorld::setGravity(Vec2 g) { impl_->world.SetGravity(toB2(g)); }
bool PhysicsWorld::allowSleeping() const { return impl_->world.GetAllowSleeping(); }
void PhysicsWorld::setAllowSleeping(bool on) { impl_->world.SetAllowSleeping(on); }

void PhysicsWorld::flush() { impl_->applyMatrix(); }

void PhysicsWorld::fixedStep(float dt) { step(dt); }

void PhysicsWorld::step(float dt) {
  if (!(dt > 0)) return;
  Impl& m = *impl_;
  flush();
  m.sortBodies();
  m.applyEffectors(dt);

  // Moves: the velocity that carries the body to its target in this step.
  m.movers.clear();
  for (RigidBody* rb : m.requests) {
    if (!rb->hasPendingMove()) continue;
    b2Body* b = rb->body_;
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) {
      rb->movePos_ = rb->moveRot_ = false;
      continue;
    }
    m.movers.push_back({rb, b, b->GetLinearVelocity(),
                        rb->freezeRotation() ? 0.0f : b->GetAngularVelocity(), rb->linearDrag_,
                        rb->angularDrag_, rb->gravityScale_, rb->movePos_, rb->moveRot_});
    b2Vec2 pos = b->GetPosition();
    float angle = b->GetAngle();
    bool teleport = false;
    b2Vec2 v = b->GetLinearVelocity();
    float w = b->GetAngularVelocity();
    if (rb->movePos_) {
      b2Vec2 target = toB2(rb->moveTarget_);
      if (rb->constraints_ & kFreezePositionX) target.x = pos.x;
      if (rb->constraints_ & kFreezePositionY) target.y = pos.y;
      b2Vec2 d = target - pos;
      if (d.LengthSquared() > 1.9f * 1.9f) {
        pos = target;
        teleport = true;
        v.SetZero();
      } else {
        v = (1.0f / dt) * d;
      }
      b->SetGravityScale(0);
      b->SetLinearDamping(0);
    }
    if (rb->moveRot_) {
      float cur = angle * kRadToDeg;
      float delta = wrapAngle(rb->moveAngle_ - cur);
      if (std::fabs(delta) > 85.0f) {
        angle = (cur + delta) * kDegToRad;
        teleport = true;
        w = 0;
      } else {
        w = delta * kDegToRad / dt;
      }
      b->SetAngularDamping(0);
    }
    if (teleport) b->SetTransform(pos, angle);
    b->SetLinearVelocity(v);
    b->SetAngularVelocity(w);
    rb->movePos_ = rb->moveRot_ = false;
  }
  m.requests.clear();
  // Freeze-position axes carry no velocity into the step.
  for (RigidBody* rb : m.frozen) {
    if (!(rb->constraints_ & kFreezePosition) || !rb->body_) continue;
    b2Vec2 v = rb->body_->GetLinearVelocity();
    if (rb->constraints_ & kFreezePositionX) v.x = 0;
    if (rb->constraints_ & kFreezePositionY) v.y = 0;
    rb->body_->SetLinearVelocity(v);
    if (rb->constraints_ & kFreezePositionY) rb->body_->SetGravityScale(0);
  }

  m.markSweeps();
  m.inStep = true;
  const double solverStart = timeSolver_ ? threadSeconds() : 0;
  m.world.Step(dt, kVelocityIterations, kPositionIterations);
  m.solveTimeOfImpact(dt);
  if (timeSolver_) solverSeconds_ += threadSeconds() - solverStart;
  m.inStep = false;
  ++steps_;

  for (const Impl::Mover& mv : m.movers) {
    b2Body* b = mv.body;
    if (mv.position) {
      b->SetLinearVelocity(mv.velocity);
      b->SetLinearDamping(mv.linearDrag);
    }
    if (mv.rotation) {
      b->SetAngularVelocity(mv.angularVelocity);
      b->SetAngularDamping(mv.angularDrag);
    }
    b->SetGravityScale(mv.gravityScale);
  }
  for (RigidBody* rb : m.frozen) {
    if (!(rb->constraints_ & kFreezePosition) || !rb->body_) continue;
    b2Body* b = rb->body_;
    b2Vec2 p = b->GetPosition();
    b2Vec2 v = b->GetLinearVelocity();
    if (rb->constraints_ & kFreezePositionX) p.x = rb->frozenPos_.x, v.x = 0;
    if (rb->constraints_ & kFreezePositionY) p.y = rb->frozenPos_.y, v.y = 0;
    b->SetTransform(p, b->GetAngle());
    b->SetLinearVelocity(v);
    b->SetGravityScale(rb->gravityScale_);
  }

  m.sweepTriggers();

  // Joint breaks.
  m.breaking.clear();
  const float invDt = 1.0f / dt;
  for (HingeJoint* j : m.breakable) {
    if (!j->joint_) continue;
    float f = j->joint_->GetReactionForce(invDt).Length();
    float t = std::fabs(j->joint_->GetReactionTorque(invDt));
    if (f > j->breakForce_ || t > j->breakTorque_) m.breaking.push_back(j);
  }
  for (HingeJoint* j : m.breaking) {
    j->broken_ = true;
    j->destroyJoint();
    engine().destroy(j);
  }

  // Poses back to the objects, parents before children.
  m.sortBodies();
  PoseWriteBack poses;
  for (const Impl::BodyEntry& e : m.bodies) {
    const b2Body* b = e.body;
    if (!b->IsEnabled() || !b->IsAwake() || b->GetType() == b2_staticBody) continue;
    poses.write(*e.object, fromB2(b->GetPosition()), b->GetAngle() * kRadToDeg);
  }

  m.dispatch();
}

// Layers -----------------------------------------------------------------------------------------

namespace {
bool validLayer(int l) { return l >= 0 && l < kLayerCount; }
} // namespace

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  if (!validLayer(a) || !validLayer(b)) {
    log::error("physics: layer pair (", a, ", ", b, ") is outside 0..31");
    return;
  }
  auto& m = impl_->matrix;
  uint32_t before = m[size_t(a)];
  if (collide) {
    m[size_t(a)] |= layerBit(b);
    m[size_t(b)] |= layerBit(a);
  } else {
    m[size_t(a)] &= ~layerBit(b);
    m[size_t(b)] &= ~layerBit(a);
  }
  if (m[size_t(a)] != before) impl_->refilterAll();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (!validLayer(a) || !validLayer(b)) return false;
  return (impl_->matrix[size_t(a)] & layerBit(b)) != 0;
}

uint32_t PhysicsWorld::layerCollisionMask(int layer) const {
  return validLayer(layer) ? impl_->matrix[size_t(layer)] : 0;
}

void PhysicsWorld::setLayerCollisionMask(int layer, uint32_t mask) {
  if (!validLayer(layer)) {
    log::error("physics: layer ", layer, " is outside 0..31");
    return;
  }
  auto& m = impl_->matrix;
  for (int other = 0; other < kLayerCount; ++other) {
    bool on = (mask & layerBit(other)) != 0;
    if (on) {
      m[size_t(layer)] |= layerBit(other);
      m[size_t(other)] |= layerBit(layer);
    } else {
      m[size_t(layer)] &= ~layerBit(other);
      m[size_t(other)] &= ~layerBit(layer);
    }
  }
  impl_->refilterAll();
}

void PhysicsWorld::resetLayerCollisions() {
  impl_->matrix.fill(kAllLayers);
  impl_->refilterAll();
}

void PhysicsWorld::setLayerName(int layer, std::string_view name) {
  if (!validLayer(layer)) {
    log::error("physics: cannot name layer ", layer, " (layers are 0..31)");
    return;
  }
  impl_->names[size_t(layer)] = std::string(name);
}

const std::string& PhysicsWorld::layerName(int layer) const {
  static const std::string none;
  return validLayer(layer) ? impl_->names[size_t(layer)] : none;
}

int PhysicsWorld::layerFromName(std::string_view name) const {
  if (!name.empty())
    for (int i = 0; i < kLayerCount; ++i)
      if (impl_->names[size_t(i)] == name) return i;
  log::warnOnce(log::concat("physics-layer:", name), "physics: no layer named '", name, "'");
  return -1;
}

uint32_t PhysicsWorld::layerMask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (auto n : names) mask |= layerBit(layerFromName(n));
  return mask;
}

// Queries ----------------------------------------------------------------------------------------

namespace {
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool accepts(const Collider* c, uint32_t mask, bool triggers) {
  return c && c->inWorld() && (mask & layerBit(c->object().layer())) &&
         (triggers || !c->isTrigger());
}

struct RayCollector : b2RayCastCallback {
  std::vector<RaycastHit>& out;
  uint32_t mask;
  bool triggers;
  float length;
  RayCollector(std::vector<RaycastHit>& o, uint32_t m, bool t, float len)
      : out(o), mask(m), triggers(t), length(len) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    Collider* c = colliderOf(f);
    if (!accepts(c, mask, triggers)) return -1; // ignore, keep going
    for (auto& h : out)
      if (h.collider == c) {
        if (fraction < h.fraction)
          h = {c, c->attachedRigidbody(), fromB2(p), fromB2(n), fraction * length, fraction};
        return 1;
      }
    out.push_back({c, c->attachedRigidbody(), fromB2(p), fromB2(n), fraction * length, fraction});
    return 1; // every hit, unclipped
  }
};

} // namespace

size_t PhysicsWorld::linecast(Vec2 a, Vec2 b, uint32_t layerMask, std::vector<RaycastHit>& out,
                              bool hitTriggers) {
  out.clear();
  if (!finite(a) || !finite(b)) return 0;
  b2Vec2 pa = toB2(a), pb = toB2(b);
  b2Vec2 d = pb - pa;
  // The tree's ray cast asserts on a zero-length ray.
  if (!(d.LengthSquared() > 1e-12f)) return 0;
  flush();
  RayCollector cb(out, layerMask, hitTriggers, d.Length());
  impl_->world.RayCast(&cb, pa, pb);
  // Nearest first, ties in registration order. An insertion sort: the hits are few, and it
  // needs no buffer (std::stable_sort takes one from the heap).
  auto before = [](const RaycastHit& x, const RaycastHit& y) {
    return x.fraction != y.fraction ? x.fraction < y.fraction
                                    : x.collider->creationSeq() < y.collider->creationSeq();
  };
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t k = i; k > 0 && before(out[k], out[k - 1]); --k) std::swap(out[k], out[k - 1]);
  return out.size();
}

std::vector<RaycastHit> PhysicsWorld::linecast(Vec2 a, Vec2 b, uint32_t layerMask,
                                               bool hitTriggers) {
  std::vector<RaycastHit> out;
  linecast(a, b, layerMask, out, hitTriggers);
  return out;
}

std::optional<RaycastHit> PhysicsWorld::linecastFirst(Vec2 a, Vec2 b, uint32_t layerMask,
                                                      bool hitTriggers) {
  linecast(a, b, layerMask, impl_->hits, hitTriggers);
  if (impl_->hits.empty()) return std::nullopt;
  return impl_->hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                              uint32_t layerMask, bool hitTriggers) {
  Vec2 dir = direction.normalized();
  if (!(distance > 0) || dir.sqrMagnitude() == 0) return {};
  if (!std::isfinite(distance)) distance = 1e6f;
  return linecast(origin, origin + dir * distance, layerMask, hitTriggers);
}

namespace {
std::vector<Collider*> overlapShape(b2World& world, std::vector<b2Fixture*>& candidates,
                                    const b2Shape& shape, const b2Transform& xf, uint32_t mask,
                                    bool triggers) {
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  candidates.clear();
  AabbCollector cb(candidates);
  world.QueryAABB(&cb, box);
  std::vector<Collider*> out;
  for (b2Fixture* f : candidates) {
    Collider* c = colliderOf(f);
    if (!accepts(c, mask, triggers)) continue;
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    const b2Shape* s = f->GetShape();
    for (int32 i = 0; i < s->GetChildCount(); ++i)
      if (b2TestOverlap(&shape, 0, s, i, xf, f->GetBody()->GetTransform())) {
        out.push_back(c);
        break;
      }
  }
  std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) {
    return x->creationSeq() < y->creationSeq();
  });
  return out;
}
} // namespace

std::vector<Collider*> PhysicsWorld::overlapCircle(Vec2 center, float radius, uint32_t layerMask,
                                                   bool hitTriggers) {
  if (!finite(center) || !std::isfinite(radius)) return {};
  flush();
  b2CircleShape s;
  s.m_radius = std::max(std::fabs(radius), 1e-4f);
  b2Transform xf;
  xf.Set(toB2(center), 0);
  return overlapShape(impl_->world, impl_->candidates, s, xf, layerMask, hitTriggers);
}

std::vector<Collider*> PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDeg,
                                                uint32_t layerMask, bool hitTriggers) {
  if (!finite(center) || !finite(size) || !std::isfinite(angleDeg)) return {};
  flush();
  b2PolygonShape s;
  s.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-3f), std::max(std::fabs(size.y) * 0.5f, 1e-3f));
  b2Transform xf;
  xf.Set(toB2(center), angleDeg * kDegToRad);
  return overlapShape(impl_->world, impl_->candidates, s, xf, layerMask, hitTriggers);
}

Collider* PhysicsWorld::overlapPoint(Vec2 p, uint32_t layerMask, bool hitTriggers) {
  if (!finite(p)) return nullptr;
  flush();
  b2AABB box;
  box.lowerBound = toB2(p) - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = toB2(p) + b2Vec2(1e-4f, 1e-4f);
  std::vector<b2Fixture*>& candidates = impl_->candidates;
  candidates.clear();
  AabbCollector cb(candidates);
  impl_->world.QueryAABB(&cb, box);
  Collider* best = nullptr;
  for (b2Fixture* f : candidates) {
    Collider* c = colliderOf(f);
    if (!accepts(c, layerMask, hitTriggers) || !f->TestPoint(toB2(p))) continue;
    if (!best || c->creationSeq() < best->creationSeq()) best = c;
  }
  return best;
}

size_t PhysicsWorld::bodyCount() const { return size_t(impl_->world.GetBodyCount()) - 1; }

size_t PhysicsWorld::touchingPairCount() const { return impl_->pairs.size(); }

size_t PhysicsWorld::contactCount() const { return size_t(impl_->world.GetContactCount()); }

} // namespace hb

// Box2D's memory ---------------------------------------------------------------------------------
//
// Box2D takes all its heap memory through b2Alloc_Default and b2Free_Default (block-allocator
// chunks, broad-phase buffers, and the step's scratch memory whenever a step needs more than its
// fixed 100 KB stack: large islands in a crowd do, every step). The library calls them through
// its symbol table, so these definitions take the place of its own: freed blocks are kept in
// free lists by size class and handed out again, and a steady world step takes nothing from the
// heap once the largest step so far has been seen. Memory kept this way is reused by every
// later world and never given back (it is at most the peak of what Box2D held at once).

namespace {

// Two classes per power of two (2^k and 1.5 x 2^k): at most a third of a block is slack.
constexpr int kClasses = 2 * 48;
constexpr size_t kMinBlock = 64;

struct alignas(std::max_align_t) Header {
  size_t sizeClass;
};

struct FreeBlock {
  FreeBlock* next;
};

std::mutex& lock() {
  static std::mutex m;
  return m;
}

FreeBlock* freeLists[kClasses];

size_t blockSize(int cls) {
  const size_t base = size_t(1) << (cls / 2);
  return cls % 2 ? base + base / 2 : base;
}

int classFor(size_t bytes) {
  if (bytes < kMinBlock) bytes = kMinBlock;
  const int k = int(std::bit_width(bytes - 1)); // 2^k >= bytes
  const int half = 2 * (k - 1) + 1;             // 1.5 x 2^(k-1), between 2^(k-1) and 2^k
  return blockSize(half) >= bytes ? half : 2 * k;
}

} // namespace

void* b2Alloc_Default(int32 size) {
  const size_t need = size_t(size > 0 ? size : 1) + sizeof(Header);
  const int cls = classFor(need);
  void* block = nullptr;
  {
    std::lock_guard<std::mutex> g(lock());
    if (FreeBlock* f = freeLists[cls]) {
      freeLists[cls] = f->next;
      block = f;
    }
  }
  if (!block) block = std::malloc(blockSize(cls));
  if (!block) return nullptr;
  auto* h = static_cast<Header*>(block);
  h->sizeClass = size_t(cls);
  return h + 1;
}

void b2Free_Default(void* mem) {
  if (!mem) return;
  auto* h = static_cast<Header*>(mem) - 1;
  const int cls = int(h->sizeClass);
  auto* f = reinterpret_cast<FreeBlock*>(h);
  std::lock_guard<std::mutex> g(lock());
  f->next = freeLists[cls];
  freeLists[cls] = f;
}

// Box2D's profile timers --------------------------------------------------------------------------
//
// Box2D times its steps, islands and every time-of-impact call with gettimeofday, for a profile
// the game never reads: about a tenth of a floor step. These definitions take the place of the
// library's (as the allocator's above do), and read no clock.

b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }

namespace {
void keepBox2dBlocks(int32 size, int count) {
  std::vector<void*> taken(static_cast<size_t>(count));
  for (void*& p : taken) p = b2Alloc_Default(size);
  for (void* p : taken) b2Free_Default(p);
}
} // namespace
