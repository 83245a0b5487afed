#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"

namespace hb {

namespace {

// Smallest half extent of a shape: keeps every polygon's area well above Box2D's epsilon.
constexpr float kMinHalf = 0.005f;
// Points closer than this are merged (Box2D welds at half the slop and asserts on chains
// with closer neighbours).
constexpr float kWeld = 2.0f * b2_linearSlop;
constexpr float kMinArea = 1e-6f;
// Room made at the start: a capsule's three pieces; the touches of a limb in a fight (ground
// and zones, meeting every body on them, get more).
constexpr size_t kFixturesAtStart = 3;
constexpr size_t kLimbTouches = 24;
constexpr size_t kGroundTouches = 96;

// lo for NaN or anything below it (std::max would pass a NaN through).
float atLeast(float v, float lo) { return v > lo ? v : lo; }

struct ChainPoints {
  std::vector<b2Vec2> points;
  b2Vec2 prev, next;
};
using ShapeDef = std::variant<b2PolygonShape, b2CircleShape, b2EdgeShape, ChainPoints>;

struct Frame {
  Vec2 pos;
  float rot;
  Vec2 toHost(Vec2 world) const { return rotate(world - pos, -rot); }
};

float cross3(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

float signedArea(const std::vector<b2Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += b2Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// Consecutive points closer than kWeld merged; for a closed outline the last against the first.
std::vector<b2Vec2> weld(const std::vector<b2Vec2>& in, bool closed) {
  std::vector<b2Vec2> out;
  out.reserve(in.size());
  for (b2Vec2 p : in) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!out.empty() && b2DistanceSquared(out.back(), p) < kWeld * kWeld) continue;
    out.push_back(p);
  }
  if (closed)
    while (out.size() > 1 && b2DistanceSquared(out.back(), out.front()) < kWeld * kWeld)
      out.pop_back();
  return out;
}

// A convex polygon Box2D accepts: 3..8 points, counter-clockwise, no collinear or welded
// points, area above its epsilon. False if the points make no such polygon.
bool makePolygon(std::vector<b2Vec2> pts, b2PolygonShape& out) {
  pts = weld(pts, true);
  if (pts.size() < 3) return false;
  // Monotone-chain hull, strict turns only.
  std::sort(pts.begin(), pts.end(),
            [](b2Vec2 a, b2Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  std::vector<b2Vec2> hull(pts.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross3(hull[k - 2], hull[k - 1], pts[i]) <= 1e-9f) --k;
    hull[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross3(hull[k - 2], hull[k - 1], pts[i - 1]) <= 1e-9f) --k;
    hull[k++] = pts[i - 1];
  }
  hull.resize(k > 0 ? k - 1 : 0);
  hull = weld(hull, true);
  if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices) return false;
  if (signedArea(hull) < kMinArea) return false;
  for (size_t i = 0; i < hull.size(); ++i)
    if (b2DistanceSquared(hull[i], hull[(i + 1) % hull.size()]) < kWeld * kWeld) return false;
  out.Set(hull.data(), int32(hull.size()));
  return true;
}

bool isConvex(const std::vector<b2Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i)
    if (cross3(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -1e-9f) return false;
  return true;
}

bool inTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return cross3(a, b, p) >= 0 && cross3(b, c, p) >= 0 && cross3(c, a, p) >= 0;
}

// Splits a counter-clockwise outline into convex pieces of at most 8 vertices.
void convexPieces(std::vector<b2Vec2> p, std::vector<ShapeDef>& out) {
  if (isConvex(p)) {
    // A fan of pieces sharing the first vertex.
    size_t i = 1;
    while (i + 1 < p.size()) {
      std::vector<b2Vec2> piece{p[0]};
      size_t end = std::min(p.size(), i + 7);
      for (size_t k = i; k < end; ++k) piece.push_back(p[k]);
      b2PolygonShape s;
      if (makePolygon(piece, s)) out.emplace_back(s);
      i = end - 1;
    }
    return;
  }
  // Ear clipping into triangles.
  while (p.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < p.size(); ++i) {
      size_t a = (i + p.size() - 1) % p.size(), c = (i + 1) % p.size();
      if (cross3(p[a], p[i], p[c]) <= 1e-9f) continue;
      bool inside = false;
      for (size_t k = 0; k < p.size() && !inside; ++k)
        if (k != a && k != i && k != c && inTriangle(p[k], p[a], p[i], p[c])) inside = true;
      if (inside) continue;
      b2PolygonShape s;
      if (makePolygon({p[a], p[i], p[c]}, s)) out.emplace_back(s);
      p.erase(p.begin() + long(i));
      clipped = true;
      break;
    }
    if (!clipped) { // self-intersecting outline: drop the sharpest vertex and go on
      p.erase(p.begin());
    }
  }
  b2PolygonShape s;
  if (p.size() == 3 && makePolygon(p, s)) out.emplace_back(s);
}

} // namespace

// Shapes in the host body's frame ----------------------------------------------------------------

namespace {

Frame hostFrame(const Collider& c) {
  const SceneObject& o = c.bodyObject();
  return {o.position2(), o.rotation()};
}

b2Vec2 hostPoint(const SceneObject& o, const Frame& f, Vec2 local) {
  return toB2(f.toHost(o.transformPoint(local)));
}

void addBox(const SceneObject& o, const Frame& f, Vec2 offset, Vec2 size,
            std::vector<ShapeDef>& out) {
  Vec2 s = o.lossyScale();
  float hx = atLeast(std::fabs(size.x * s.x) * 0.5f, kMinHalf);
  float hy = atLeast(std::fabs(size.y * s.y) * 0.5f, kMinHalf);
  b2PolygonShape p;
  p.SetAsBox(hx, hy, hostPoint(o, f, offset), (o.rotation() - f.rot) * kDegToRad);
  out.emplace_back(p);
}

void addCircle(b2Vec2 center, float r, std::vector<ShapeDef>& out) {
  b2CircleShape c;
  c.m_p = center;
  c.m_radius = atLeast(r, kMinHalf);
  out.emplace_back(c);
}

} // namespace

namespace {
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The shapes being built, reused so that a resize or a re-attach allocates nothing once warm
// (a chain's points aside).
std::vector<ShapeDef>& scratchShapes() {
  static std::vector<ShapeDef> shapes;
  return shapes;
}

void buildShapes(const Collider& c, std::vector<ShapeDef>& out) {
  out.clear();
  const SceneObject& o = c.object();
  Frame f = hostFrame(c);
  Vec2 s = o.lossyScale();
  Vec2 off = c.offset();
  // A non-finite pose or size would reach Box2D's mass and area asserts.
  if (!finite(f.pos) || !std::isfinite(f.rot) || !finite(o.position2()) ||
      !std::isfinite(o.rotation()) || !finite(s) || !finite(off)) {
    log::warnOnce(log::concat("collider-nan:", o.name()), "physics: collider on '", o.name(),
                  "' has a non-finite transform and is left out of the world");
    return;
  }
  switch (c.kind()) {
  case ShapeKind::Box:
    addBox(o, f, off, static_cast<const BoxCollider&>(c).size(), out);
    break;
  case ShapeKind::Circle: {
    float r = std::fabs(static_cast<const CircleCollider&>(c).radius()) *
              std::max(std::fabs(s.x), std::fabs(s.y));
    addCircle(hostPoint(o, f, off), r, out);
    break;
  }
  case ShapeKind::Capsule: {
    const auto& cap = static_cast<const CapsuleCollider&>(c);
    float w = atLeast(std::fabs(cap.size().x * s.x), 2 * kMinHalf);
    float h = atLeast(std::fabs(cap.size().y * s.y), 2 * kMinHalf);
    bool vertical = cap.direction() == CapsuleDirection::Vertical;
    float along = vertical ? h : w, across = vertical ? w : h;
    float straight = along - across;
    b2Vec2 center = hostPoint(o, f, off);
    if (straight <= 2 * kMinHalf) {
      addCircle(center, std::max(w, h) * 0.5f, out);
      break;
    }
    float angle = o.rotation() - f.rot;
    Vec2 axis = rotate(vertical ? Vec2{0, straight * 0.5f} : Vec2{straight * 0.5f, 0}, angle);
    b2PolygonShape box;
    box.SetAsBox(vertical ? across * 0.5f : straight * 0.5f,
                 vertical ? straight * 0.5f : across * 0.5f, center, angle * kDegToRad);
    out.emplace_back(box);
    addCircle(center + toB2(axis), across * 0.5f, out);
    addCircle(center - toB2(axis), across * 0.5f, out);
    break;
  }
  case ShapeKind::Polygon: {
    std::vector<b2Vec2> pts;
    for (Vec2 p : static_cast<const PolygonCollider&>(c).points())
      pts.push_back(hostPoint(o, f, off + p));
    pts = weld(pts, true);
    if (pts.size() < 3) break;
    if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    if (std::fabs(signedArea(pts)) < kMinArea) break;
    convexPieces(pts, out);
    break;
  }
  case ShapeKind::Edge: {
    ChainPoints ch;
    for (Vec2 p : static_cast<const EdgeCollider&>(c).points())
      ch.points.push_back(hostPoint(o, f, off + p));
    ch.points = weld(ch.points, false);
    if (ch.points.size() < 2) break;
    if (ch.points.size() == 2) { // one segment: a two-sided edge, no neighbours to smooth
      b2EdgeShape e;
      e.SetTwoSided(ch.points[0], ch.points[1]);
      out.emplace_back(e);
      break;
    }
    // A closed outline (last point on the first) is solid inside: a one-sided loop facing out.
    // Wound both ways it would also push from inside, so a limb slipped past a convex corner
    // would be held behind the edge there, hooked on the rock for good.
    if (ch.points.size() >= 4 &&
        b2DistanceSquared(ch.points.front(), ch.points.back()) < kWeld * kWeld) {
      ch.points.pop_back();
      if (signedArea(ch.points) < 0) std::reverse(ch.points.begin(), ch.points.end());
      ch.points.push_back(ch.points.front());
      const auto n = ch.points.size();
      ch.prev = ch.points[n - 2];
      ch.next = ch.points[1];
      out.emplace_back(std::move(ch));
      break;
    }
    // Box2D chains are one-sided: the same points wound both ways make a two-sided edge.
    auto n = ch.points.size();
    ch.prev = 2.0f * ch.points[0] - ch.points[1];
    ch.next = 2.0f * ch.points[n - 1] - ch.points[n - 2];
    ChainPoints back;
    back.points.assign(ch.points.rbegin(), ch.points.rend());
    back.prev = ch.next;
    back.next = ch.prev;
    out.emplace_back(std::move(ch));
    out.emplace_back(std::move(back));
    break;
  }
  }
  if (out.empty())
    log::warnOnce(log::concat("collider-degenerate:", o.name()), "physics: collider on '", o.name(),
                  "' has a degenerate shape and is left out of the world");
}
} // namespace

// Collider ---------------------------------------------------------------------------------------

// The lists a collider fills when it first goes into the world get their room here, so a hit
// box switched on for the first time mid-fight allocates nothing.
Collider::Collider(ShapeKind k) : kind_(k) {
  fixtures_.reserve(kFixturesAtStart);
  touching_.reserve(kLimbTouches);
}

Collider::~Collider() {
  if (world_) {
    detach();
    world_->impl_->forget(*this);
    std::erase(world_->impl_->colliders, this);
    ++world_->impl_->colliderChanges;
    world_ = nullptr;
  }
}

// The contact filter reads the layer and group from the fixture itself (no pointer chase per
// broad-phase pair): the layer number sits in categoryBits.
// Switched off, the mask is empty: the filter lets no pair through.
b2Filter Collider::filterData() const {
  b2Filter f;
  f.categoryBits = uint16(layer_);
  f.maskBits = off_ ? 0 : 0xFFFF;
  f.groupIndex = int16(group_);
  return f;
}

b2Body* Collider::hostBody() const { return body_ ? body_->body_ : ground_; }

bool Collider::inWorld() const {
  b2Body* h = hostBody();
  return h && !off_ && !fixtures_.empty() && h->IsEnabled();
}

void Collider::awake() {}

void Collider::onEnable() { attach(); }
void Collider::onDisable() { switchOff(); }

// Hit boxes go on and off many times a fight: switched off, a collider keeps its fixtures on
// its body, filtered from every pair and weighing nothing, so switching it on again creates
// nothing. Its touches end at the next step, as when its fixtures go.
void Collider::switchOff() {
  if (off_ || fixtures_.empty()) {
    detach();
    return;
  }
  off_ = true;
  for (b2Fixture* f : fixtures_) {
    f->SetFilterData(filterData());
    f->SetDensity(0);
  }
  // Its contacts go now, as with its fixtures: touching ones report their end.
  b2Body* host = hostBody();
  auto& contacts = const_cast<b2ContactManager&>(host->GetWorld()->GetContactManager());
  for (b2ContactEdge* ce = host->GetContactList(); ce;) {
    b2Contact* k = ce->contact;
    ce = ce->next;
    if (colliderOf(k->GetFixtureA()) == this || colliderOf(k->GetFixtureB()) == this)
      contacts.Destroy(k);
  }
  if (body_) body_->applyMass();
}

void Collider::release() {
  if (!isActiveAndEnabled()) detach();
}

void Collider::switchOn() {
  RigidBody* rb = object().getComponentInParent<RigidBody>();
  if (rb != body_ || (rb && !rb->body_)) { // moved to another body while off
    detach();
    attach();
    return;
  }
  off_ = false;
  layer_ = object().layer();
  for (b2Fixture* f : fixtures_) {
    f->SetFilterData(filterData());
    f->SetDensity(density_);
  }
  if (body_) body_->applyMass();
  // Box2D looks for the new pairs at the next step's start, as for new fixtures.
  b2Body* host = hostBody();
  host->SetTransform(host->GetPosition(), host->GetAngle());
  onTransformChanged(0); // a pose or scale changed while off
}

void Collider::onDestroy() {
  if (!world_) return;
  detach();
  world_->impl_->forget(*this);
  std::erase(world_->impl_->colliders, this);
  ++world_->impl_->colliderChanges;
  world_ = nullptr;
}

namespace {
struct RelPose {
  Vec2 pos;
  float rot;
  Vec2 scale;
};
RelPose relativePose(const Collider& c) {
  const SceneObject& o = c.object();
  const SceneObject& b = c.bodyObject();
  if (&o == &b) return {{}, 0, o.lossyScale()};
  return {rotate(o.position2() - b.position2(), -b.rotation()), o.rotation() - b.rotation(),
          o.lossyScale()};
}
bool near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f; }
} // namespace

void Collider::attach() {
  if (destroyed() || !isActiveAndEnabled() || object().destroyPending()) return;
  if (off_) {
    switchOn();
    return;
  }
  if (body_ || ground_) return; // attached already
  PhysicsWorld& w = engine().service<PhysicsWorld>();
  world_ = &w;
  auto& m = *w.impl_;
  if (index_ < 0) {
    seq_ = m.colliderSeq++;
    index_ = int(m.colliders.size());
    m.colliders.push_back(this);
    ++m.colliderChanges;
  }
  layer_ = object().layer();
  RigidBody* rb = object().getComponentInParent<RigidBody>();
  if (rb) {
    rb->ensureBody();
    if (!rb->body_) rb = nullptr;
  }
  body_ = rb;
  bodyObject_ = rb ? &rb->object() : nullptr;
  // Ground and zones meet every body on them.
  if (!rb) touching_.reserve(kGroundTouches);
  b2Body* host;
  if (rb) {
    rb->colliders_.push_back(this);
    host = rb->body_;
  } else {
    b2BodyDef d;
    d.type = b2_staticBody;
    d.position = toB2(object().position2());
    d.angle = object().rotation() * kDegToRad;
    ground_ = m.world.CreateBody(&d);
    host = ground_;
  }
  std::vector<ShapeDef>& shapes = scratchShapes();
  buildShapes(*this, shapes);
  fixtures_.reserve(shapes.size());
  for (auto& shape : shapes) {
    b2ChainShape chain;
    b2FixtureDef fd;
    if (auto* p = std::get_if<b2PolygonShape>(&shape))
      fd.shape = p;
    else if (auto* c = std::get_if<b2CircleShape>(&shape))
      fd.shape = c;
    else if (auto* e = std::get_if<b2EdgeShape>(&shape))
      fd.shape = e;
    else {
      auto& ch = std::get<ChainPoints>(shape);
      chain.CreateChain(ch.points.data(), int32(ch.points.size()), ch.prev, ch.next);
      fd.shape = &chain;
    }
    fd.density = density_;
    fd.friction = friction_;
    fd.restitution = bounce_;
    fd.isSensor = trigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fd.filter = filterData();
    fixtures_.push_back(host->CreateFixture(&fd));
  }
  if (rb) rb->applyMass();
  RelPose rp = relativePose(*this);
  builtPos_ = rp.pos;
  builtRot_ = rp.rot;
  builtScale_ = rp.scale;
}

void Collider::detach() {
  if (!world_) return;
  auto& m = *world_->impl_;
  if (b2Body* host = hostBody()) {
    // Box2D's goodbye erases each fixture from fixtures_ as it goes: destroyed from the back.
    while (!fixtures_.empty()) {
      b2Fixture* f = fixtures_.back();
      fixtures_.pop_back();
      host->DestroyFixture(f);
    }
  }
  fixtures_.clear();
  off_ = false;
  if (ground_) {
    m.world.DestroyBody(ground_);
    ground_ = nullptr;
  }
  if (body_) {
    std::erase(body_->colliders_, this);
    if (body_->body_) body_->applyMass();
    body_ = nullptr;
    bodyObject_ = nullptr;
  }
}

void Collider::rebuild(bool keepContacts) {
  if (!body_ && !ground_) {
    attach();
    return;
  }
  std::vector<ShapeDef>& shapes = scratchShapes();
  buildShapes(*this, shapes);
  bool same = keepContacts && !shapes.empty() && shapes.size() == fixtures_.size();
  for (size_t i = 0; same && i < shapes.size(); ++i) {
    b2Shape* s = fixtures_[i]->GetShape();
    if (std::holds_alternative<b2PolygonShape>(shapes[i]))
      same = s->GetType() == b2Shape::e_polygon;
    else if (std::holds_alternative<b2CircleShape>(shapes[i]))
      same = s->GetType() == b2Shape::e_circle;
    else if (std::holds_alternative<b2EdgeShape>(shapes[i]))
      same = s->GetType() == b2Shape::e_edge;
    else
      same = s->GetType() == b2Shape::e_chain &&
             static_cast<b2ChainShape*>(s)->m_count ==
                 int32(std::get<ChainPoints>(shapes[i]).points.size());
  }
  if (!same) {
    detach();
    attach();
    return;
  }
  // Same kinds of shapes: resized in place, the contacts stay.
  for (size_t i = 0; i < shapes.size(); ++i) {
    b2Shape* s = fixtures_[i]->GetShape();
    if (auto* p = std::get_if<b2PolygonShape>(&shapes[i]))
      *static_cast<b2PolygonShape*>(s) = *p;
    else if (auto* c = std::get_if<b2CircleShape>(&shapes[i]))
      *static_cast<b2CircleShape*>(s) = *c;
    else if (auto* e = std::get_if<b2EdgeShape>(&shapes[i]))
      *static_cast<b2EdgeShape*>(s) = *e;
    else {
      auto& ch = std::get<ChainPoints>(shapes[i]);
      auto* cs = static_cast<b2ChainShape*>(s);
      std::copy(ch.points.begin(), ch.points.end(), cs->m_vertices);
      cs->m_prevVertex = ch.prev;
      cs->m_nextVertex = ch.next;
    }
  }
  b2Body* host = hostBody();
  if (body_) body_->applyMass();
  // Re-synchronises the broad-phase proxies with the new extents.
  host->SetTransform(host->GetPosition(), host->GetAngle());
  RelPose rp = relativePose(*this);
  builtPos_ = rp.pos;
  builtRot_ = rp.rot;
  builtScale_ = rp.scale;
}

void Collider::shapeChanged() {
  if (body_ || ground_) rebuild(true);
}

void Collider::onTransformChanged(unsigned mask) {
  if (!body_ && !ground_) return;
  if (mask & kParentChanged) {
    RigidBody* rb = object().getComponentInParent<RigidBody>();
    if (rb != body_) {
      detach();
      attach();
      return;
    }
  }
  if (ground_) ground_->SetTransform(toB2(object().position2()), object().rotation() * kDegToRad);
  RelPose rp = relativePose(*this);
  if (!near(rp.pos, builtPos_) || std::fabs(rp.rot - builtRot_) > 1e-4f ||
      !near(rp.scale, builtScale_))
    rebuild(true);
}

void Collider::onLayerChanged() {
  if (off_) return; // taken when switched on
  layer_ = object().layer();
  for (b2Fixture* f : fixtures_) f->SetFilterData(filterData());
}

void Collider::setTrigger(bool on) {
  if (on == trigger_) return;
  trigger_ = on;
  if (body_ || ground_) {
    detach();
    attach();
  }
}

void Collider::setOffset(Vec2 o) {
  if (!finite(o)) return;
  offset_ = o;
  shapeChanged();
}

namespace {
void resetContacts(b2Body* host, const Collider* c, bool friction) {
  if (!host) return;
  for (b2ContactEdge* ce = host->GetContactList(); ce; ce = ce->next) {
    b2Contact* k = ce->contact;
    if (colliderOf(k->GetFixtureA()) != c && colliderOf(k->GetFixtureB()) != c) continue;
    if (friction)
      k->ResetFriction();
    else
      k->ResetRestitution();
  }
}
} // namespace

void Collider::setFriction(float f) {
  if (!std::isfinite(f)) return;
  friction_ = std::max(f, 0.0f);
  for (b2Fixture* fx : fixtures_) fx->SetFriction(friction_);
  resetContacts(hostBody(), this, true);
}

void Collider::setBounciness(float b) {
  if (!std::isfinite(b)) return;
  bounce_ = std::max(b, 0.0f);
  for (b2Fixture* fx : fixtures_) fx->SetRestitution(bounce_);
  resetContacts(hostBody(), this, false);
}

void Collider::setDensity(float d) {
  if (!std::isfinite(d)) return;
  density_ = std::max(d, 0.0f);
  if (off_) return; // taken when switched on
  for (b2Fixture* fx : fixtures_) fx->SetDensity(density_);
  if (body_) body_->applyMass();
}

void Collider::setCollisionGroup(int g) {
  group_ = std::clamp(g, -32768, 32767);
  for (b2Fixture* f : fixtures_) f->SetFilterData(filterData());
}

Bounds Collider::bounds() const {
  b2Body* h = hostBody();
  if (!h || off_ || fixtures_.empty()) return {object().position2(), object().position2()};
  b2AABB box;
  box.lowerBound.Set(0, 0);
  box.upperBound.Set(0, 0);
  bool first = true;
  for (b2Fixture* f : fixtures_) {
    const b2Shape* s = f->GetShape();
    for (int32 i = 0; i < s->GetChildCount(); ++i) {
      b2AABB a;
      s->ComputeAABB(&a, h->GetTransform(), i);
      if (first)
        box = a, first = false;
      else
        box.Combine(a);
    }
  }
  return {fromB2(box.lowerBound), fromB2(box.upperBound)};
}

bool Collider::overlapPoint(Vec2 p) const {
  if (off_) return false;
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(toB2(p))) return true;
  return false;
}

bool Collider::isTouching(const Collider& other) const {
  for (auto& t : touching_)
    if (t.other == &other) return true;
  return false;
}

bool Collider::isTouchingLayers(uint32_t mask) const {
  for (auto& t : touching_)
    if (mask & layerBit(t.other->layer_)) return true;
  return false;
}

// Shapes -----------------------------------------------------------------------------------------

void BoxCollider::setSize(Vec2 s) {
  if (!finite(s)) return;
  size_ = s;
  shapeChanged();
}

void CircleCollider::setRadius(float r) {
  if (!std::isfinite(r)) return;
  radius_ = r;
  shapeChanged();
}

void CapsuleCollider::setSize(Vec2 s) {
  if (!finite(s)) return;
  size_ = s;
  shapeChanged();
}

void CapsuleCollider::setDirection(CapsuleDirection d) {
  direction_ = d;
  shapeChanged();
}

void PolygonCollider::setPoints(std::span<const Vec2> pts) {
  points_.assign(pts.begin(), pts.end());
  shapeChanged();
}

void EdgeCollider::setPoints(std::span<const Vec2> pts) {
  points_.assign(pts.begin(), pts.end());
  shapeChanged();
}

} // namespace hb
