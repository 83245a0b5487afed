// 64 standalone ragdolls (12 bodies, 11 limited motorised hinges each) on an edge floor,
// stepped through the engine's physics layer and, in the same run, built with bare Box2D.
// The layer's overhead per step is reported as the ratio of the two.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace {

constexpr int kRagdolls = 64;
constexpr float kSpacing = 3.0f;
constexpr float kDt = 1.0f / 50.0f;

struct Part {
  const char* name;
  bool circle;
  hb::Vec2 size; // box size, or (radius, 0)
  float mass;
  // Offset of the body's centre from the fighter's root, whose origin is at floor height.
  hb::Vec2 center;
  float friction;
};

// The fighter rig's bodies plus a weapon in the first hand.
const Part kParts[12] = {
    {"rb", false, {0.40f, 0.68f}, 3, {0, 1.44f}, 0.6f},
    {"rb2", false, {0.40f, 0.24f}, 1, {0, 1.00f}, 0.6f},
    {"tete", true, {0.18f, 0}, 1, {0, 1.933f}, 0.6f},
    {"bras_1", false, {0.12f, 0.40f}, 0.6f, {0, 1.53f}, 0.6f},
    {"bras_2", false, {0.12f, 0.40f}, 0.6f, {0, 1.53f}, 0.6f},
    {"main_1", false, {0.10f, 0.36f}, 0.5f, {0, 1.15f}, 0.6f},
    {"main_2", false, {0.10f, 0.36f}, 0.5f, {0, 1.15f}, 0.6f},
    {"jambe_1R", false, {0.16f, 0.84f}, 1.5f, {0, 0.52f}, 0.6f},
    {"jambe_2R", false, {0.16f, 0.84f}, 1.5f, {0, 0.52f}, 0.6f},
    {"Pied1", false, {0.40f, 0.12f}, 1, {0.06f, 0.06f}, 0.8f},
    {"Pied2", false, {0.40f, 0.12f}, 1, {0.06f, 0.06f}, 0.8f},
    {"arme", false, {0.08f, 0.80f}, 0.5f, {0, 0.60f}, 0.6f},
};

// own and connected are indices into kParts, so reordering that table means renumbering the
// hinges. Angles are in degrees.
struct Hinge {
  int own, connected;
  hb::Vec2 anchor; // world, for a rig at the origin
  float lower, upper, torque;
};

// Each part except 0 is the own side of exactly one hinge, so the 11 hinges join the 12 bodies
// into a tree without loops. The two -90 to -10 ranges leave out the built pose of 0, so those
// joints start outside their limits and are pulled in during the settling steps.
const Hinge kHinges[11] = {
    {7, 1, {0, 0.94f}, -50, 50, 2},     {8, 1, {0, 0.94f}, -50, 50, 2},
    {9, 7, {0, 0.10f}, -40, 40, 2},     {10, 8, {0, 0.10f}, -40, 40, 2},
    {1, 0, {0, 1.12f}, -25, 25, 2},     {2, 0, {0, 1.78f}, -30, 30, 5},
    {3, 0, {0, 1.73f}, -170, 170, 1},   {4, 0, {0, 1.73f}, -170, 170, 1},
    {5, 3, {0, 1.33f}, -90, -10, 0.5f}, {6, 4, {0, 1.33f}, -90, -10, 0.5f},
    {11, 5, {0, 0.98f}, -45, 45, 1},
};

// 64 * 3 + 20 = 212, laid from x = -10 to 202. The last root stands at 63 * 3 = 189, which leaves
// room at both ends for ragdolls that topple.
float floorLength() { return kRagdolls * kSpacing + 20; }

// The engine layer: one object per body under a fighter root.
struct LayerScene {
  hb::Engine engine;
  // Bound from engine, so it has to stay declared after it.
  hb::PhysicsWorld& world = engine.service<hb::PhysicsWorld>();
  LayerScene() {
    hb::SceneObject& floor = engine.createObject("floor");
    floor.addComponent<hb::EdgeCollider>(std::vector<hb::Vec2>{{-10, 0}, {floorLength() - 10, 0}})
        .setFriction(0.8f);
    for (int r = 0; r < kRagdolls; ++r) {
      hb::SceneObject& root = engine.createObject("fighter");
      root.setPosition(hb::Vec2{r * kSpacing, 0});
      std::vector<hb::SceneObject*> parts;
      for (const Part& p : kParts) {
        hb::SceneObject& o = engine.createObject(p.name, &root);
        o.setLocalPosition({p.center, 0});
        auto& rb = o.addComponent<hb::RigidBody>();
        rb.setAngularDrag(0.05f);
        hb::Collider* c;
        if (p.circle)
          c = &o.addComponent<hb::CircleCollider>(p.size.x);
        else
          c = &o.addComponent<hb::BoxCollider>(p.size);
        c->setFriction(p.friction);
        // The same group as groupIndex in BareScene; the two must agree or the scenes would solve
        // different contacts.
        c->setCollisionGroup(-1);
        rb.setMass(p.mass);
        parts.push_back(&o);
      }
      // Runs once all parts exist, since a hinge may name a body later in the table, as the first
      // one does with part 7.
      for (const Hinge& h : kHinges) {
        hb::SceneObject& own = *parts[size_t(h.own)];
        auto& j = own.addComponent<hb::HingeJoint>();
        // Moves the anchor from rig space into the part's own space, which works by subtraction
        // because no part is rotated. For the first hinge 0.94 - 0.52 = 0.42, the top edge of a
        // box 0.84 high.
        j.setAnchor(h.anchor - kParts[h.own].center);
        j.setLimits({h.lower, h.upper});
        j.setUseLimits(true);
        j.setMotor({0, h.torque});
        j.setUseMotor(true);
        j.setConnectedBody(parts[size_t(h.connected)]->getComponent<hb::RigidBody>());
      }
    }
  }
};

// The same bodies, shapes, masses and hinges built directly on Box2D.
struct BareScene {
  b2World world{b2Vec2(0, -9.81f)};
  BareScene() {
    // A settled ragdoll that fell asleep would drop out of the solver, and the timed steps would
    // measure next to nothing.
    world.SetAllowSleeping(false);
    b2BodyDef gd;
    b2Body* ground = world.CreateBody(&gd);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-10, 0), b2Vec2(floorLength() - 10, 0));
    b2FixtureDef gf;
    gf.shape = &edge;
    gf.friction = 0.8f;
    ground->CreateFixture(&gf);
    for (int r = 0; r < kRagdolls; ++r) {
      float x0 = r * kSpacing;
      std::vector<b2Body*> bodies;
      for (const Part& p : kParts) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.position.Set(x0 + p.center.x, p.center.y);
        d.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&d);
        // Both shapes are declared outside the branch because fd.shape points at one of them until
        // CreateFixture makes its own copy.
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef fd;
        if (p.circle) {
          circle.m_radius = p.size.x;
          fd.shape = &circle;
        } else {
          // SetAsBox takes half extents: the 0.40 by 0.68 box is passed as 0.20 and 0.34.
          box.SetAsBox(p.size.x / 2, p.size.y / 2);
          fd.shape = &box;
        }
        fd.density = 1;
        fd.friction = p.friction;
        // Fixtures sharing a negative group never collide in Box2D. All ragdolls use -1, so they
        // pass through themselves and each other and touch only the floor.
        fd.filter.groupIndex = -1;
        b->CreateFixture(&fd);
        b2MassData md;
        b->GetMassData(&md);
        // Density 1 gave a mass equal to the area, 0.272 for the first part, so its inertia grows
        // by 3 / 0.272, about 11. This has to come before md.mass is overwritten, or the factor
        // would be 1.
        md.I *= p.mass / md.mass;
        md.mass = p.mass;
        b->SetMassData(&md);
        bodies.push_back(b);
      }
      for (const Hinge& h : kHinges) {
        b2RevoluteJointDef jd;
        // Initialize works out the local anchors and the reference angle from where the bodies are
        // now, so they must already be in place. The anchor is in world space, hence x0.
        jd.Initialize(bodies[size_t(h.own)], bodies[size_t(h.connected)],
                      b2Vec2(x0 + h.anchor.x, h.anchor.y));
        jd.enableLimit = true;
        jd.lowerAngle = h.lower * hb::kDegToRad;
        jd.upperAngle = h.upper * hb::kDegToRad;
        jd.enableMotor = true;
        // A motor with target speed 0 acts as a brake, resisting rotation with at most h.torque.
        jd.motorSpeed = 0;
        jd.maxMotorTorque = h.torque;
        world.CreateJoint(&jd);
      }
    }
  }
  // 8 velocity and 3 position iterations. The ratio compares like with like only while the layer
  // solves with the same counts.
  void step() { world.Step(kDt, 8, 3); }
};

using Clock = std::chrono::steady_clock;

} // namespace

// Both worlds stepped in the same loop, each timed on its own.
static void BM_Physics64RagdollsLayerVsBare(benchmark::State& state) {
  LayerScene layer;
  BareScene bare;
  // 100 steps are two seconds of game time, kept out of the timing so that the fall is not
  // measured.
  for (int i = 0; i < 100; ++i) { // let them fall and settle
    layer.world.step(kDt);
    bare.step();
  }
  double layerNs = 0, bareNs = 0;
  long long n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    layer.world.step(kDt);
    // One reading ends the layer's interval and starts the bare one, so no time is lost between
    // them.
    auto t1 = Clock::now();
    bare.step();
    auto t2 = Clock::now();
    layerNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    bareNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    ++n;
  }
  state.counters["layer_us"] = layerNs / double(n) / 1000.0;
  state.counters["bare_us"] = bareNs / double(n) / 1000.0;
  // The step count cancels out, so the totals are enough: 1.2 would mean the layer costs 20% more
  // than bare Box2D.
  state.counters["ratio"] = layerNs / bareNs;
  // 64 * 12 bodies and 64 * 11 hinges, written as text, so it does not follow kRagdolls.
  state.SetLabel("64 ragdolls, 768 bodies, 704 hinges, one step each");
}
// The time column covers both steps together; the counters hold the split. The three-second
// minimum averages over many steps.
BENCHMARK(BM_Physics64RagdollsLayerVsBare)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Only one world is alive here, so the other's data does not pass through the caches between steps
// as it does in the paired run.
static void BM_Physics64RagdollsBare(benchmark::State& state) {
  BareScene bare;
  for (int i = 0; i < 100; ++i) bare.step();
  for (auto _ : state) bare.step();
}
BENCHMARK(BM_Physics64RagdollsBare)->Unit(benchmark::kMicrosecond);

static void BM_Physics64RagdollsLayer(benchmark::State& state) {
  LayerScene layer;
  for (int i = 0; i < 100; ++i) layer.world.step(kDt);
  for (auto _ : state) layer.world.step(kDt);
}
BENCHMARK(BM_Physics64RagdollsLayer)->Unit(benchmark::kMicrosecond);

// The whole engine frame (core hooks included) around the same physics step.
static void BM_Physics64RagdollsEngineFrame(benchmark::State& state) {
  LayerScene layer;
  // Warms up through runSteps, not world.step, so that the objects' first frame in the engine also
  // falls outside the timing. Set against BM_Physics64RagdollsLayer, the difference is the cost of
  // the core around the physics.
  layer.engine.runSteps(100);
  for (auto _ : state) layer.engine.runSteps(1);
}
BENCHMARK(BM_Physics64RagdollsEngineFrame)->Unit(benchmark::kMicrosecond);
