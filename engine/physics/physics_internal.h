#pragma once
// Inside the physics layer only: the Box2D world and the bookkeeping around it.
#include <box2d/box2d.h>

#include <array>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"

namespace hb {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

inline Collider* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// A begin or end of touch between two fixtures, recorded while Box2D is locked (or while a
// fixture is destroyed) and dispatched after the step.
struct ContactEvent {
  enum Kind : uint8_t { Begin, End } kind;
  bool trigger;
  Collider* a; // fixture A's collider
  Collider* b;
  int pointCount;
  std::array<b2Vec2, 2> points;
  std::array<float, 2> separations;
  b2Vec2 normal; // from A to B
  b2Vec2 va, vb; // body velocities at the touch
};

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter, b2DestructionListener {
  explicit Impl(PhysicsWorld& w);
  ~Impl() override;

  // Box2D callbacks: they only record.
  void BeginContact(b2Contact* c) override;
  void EndContact(b2Contact* c) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* j) override;
  void SayGoodbye(b2Fixture* f) override;

  void record(b2Contact* c, ContactEvent::Kind kind);
  void dispatch();
  void dispatchPair(Collider& a, Collider& b, const ContactEvent* e, int phase, bool trigger);
  void deliver(Collider& self, Collider& other, int phase, const Collision* col);
  bool fillFromContact(Collider& self, Collider& other, Collision& out);
  void forget(Collider& c); // a destroyed collider: drop its events and touches
  void refilterAll();
  void applyMatrix();
  void sortBodies();
  void applyEffectors(float dt);
  void markSweeps();
  void sweepTriggers();
  void sweepFixture(Collider& trigger, b2Fixture& f, const b2Transform& from);
  void solveTimeOfImpact(float dt);

  PhysicsWorld& owner;
  b2World world{b2Vec2(0, -9.81f)};
  b2Body* anchor = nullptr; // static body for joints pinned to the world
  std::array<uint32_t, kLayerCount> matrix{};
  std::array<std::string, kLayerCount> names{};
  // Bodies in the world with what the pose write-back reads of each, so that the walk after the
  // step reads this list and the Box2D bodies, not every RigidBody.
  struct BodyEntry {
    RigidBody* rb;
    b2Body* body;
    SceneObject* object;
  };
  std::vector<BodyEntry> bodies;
  bool bodiesDirty = false;
  std::vector<Collider*> colliders; // registration order
  std::vector<HingeJoint*> joints;
  std::vector<HingeJoint*> breakable; // in the world with a finite break force or torque
  std::vector<ForceField*> effectors;
  std::vector<ContactEvent> events, dispatching;
  struct Pair {
    Collider* a;
    Collider* b;
    bool trigger;
    uint64_t since;
  };
  std::vector<Pair> pairs;          // touching collider pairs, in the order they began
  std::vector<RigidBody*> requests; // bodies with a pending move
  // A body moving in the current step, with what it gets back after the step (its settings
  // cannot change during the world step), so the restore reads no RigidBody.
  struct Mover {
    RigidBody* rb;
    b2Body* body;
    b2Vec2 velocity;       // linear velocity to restore, when it made a position move
    float angularVelocity; // when it made a rotation move (0 with frozen rotation)
    float linearDrag, angularDrag, gravityScale;
    bool position, rotation; // the moves it made
  };
  std::vector<Mover> movers;
  std::vector<RigidBody*> frozen; // bodies with a frozen position axis
  std::vector<RigidBody*> effectorSeen;
  // Bullet bodies: their triggers are swept from where the step started to where it ended.
  struct Sweep {
    RigidBody* body;
    b2Transform from;
  };
  std::vector<Sweep> sweeps;
  std::vector<Collider*> swept; // colliders met by the current sweep
  std::vector<HingeJoint*> breaking;
  std::vector<RaycastHit> hits;
  std::vector<b2Fixture*> candidates; // of an overlap query
  std::vector<b2Contact*> toiList;    // the world's contacts in order, while the list is cut
  uint64_t colliderSeq = 1;
  uint64_t colliderChanges = 0; // colliders registered or gone, ever
  uint64_t touchSeq = 1;
  bool inStep = false;
  bool matrixDirty = false;
};

} // namespace hb
