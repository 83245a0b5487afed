#pragma once
// The 2D physics world: an engine service (engine.service<PhysicsWorld>()). Box2D runs
// inside; the game sees only the hb types.
//
// One fixed step (fixedStep, after every fixedUpdate):
//   effectors add their forces; pending movePosition / moveRotation are set up;
//   world step (8 velocity / 3 position iterations, gravity (0, -9.81));
//   moves finished and velocities restored; freeze-position pins applied; the triggers of
//   bullet bodies swept along their move (what they passed is an enter and an exit); joint breaks;
//   every awake body's pose written back to its object (parents before children);
//   the contacts recorded since the last dispatch are dispatched, in recorded order, then the
//   stays of the pairs still touching.
// Contact hooks reach the components of the collider's object and, when different, of its
// body's object, enabled or not; never destroyed or inactive objects. Enter and exit are per
// collider pair (a chain or a capsule touching with several pieces counts once). A destroyed
// collider leaves without exits. As in Box2D, two bodies of which neither is dynamic (static
// ground, kinematic bodies, colliders without a body) never touch, triggers included.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/effectors.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"

namespace hb {

struct RaycastHit {
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr; // null for static ground
  Vec2 point;
  Vec2 normal;
  float distance = 0; // from the start of the cast
  float fraction = 0; // of the cast's length
};

class PhysicsWorld : public Service {
public:
  explicit PhysicsWorld(Engine& e);
  ~PhysicsWorld() override;

  void fixedStep(float dt) override;
  // The same step, callable directly (tools, benchmarks).
  void step(float dt);

  Vec2 gravity() const;
  void setGravity(Vec2 g);
  // Sleeping is off by default, so a sleeping body never misses a trigger that grows or
  // appears around it.
  bool allowSleeping() const;
  void setAllowSleeping(bool on);

  // Layer collision matrix, 32 x 32, symmetric; every pair collides by default. Changes
  // refilter the existing contacts at once.
  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;
  // Bits of the layers that collide with `layer`.
  uint32_t layerCollisionMask(int layer) const;
  void setLayerCollisionMask(int layer, uint32_t mask);
  void resetLayerCollisions();

  // Layer names (layer 0 is "Default"). Unknown names give -1 / no bit, logged once.
  void setLayerName(int layer, std::string_view name);
  const std::string& layerName(int layer) const;
  int layerFromName(std::string_view name) const;
  uint32_t layerMask(std::initializer_list<std::string_view> names) const;

  // Queries. Every hit of the segment a -> b, nearest first; a zero-length segment hits
  // nothing. Triggers are included unless hitTriggers is false.
  std::vector<RaycastHit> linecast(Vec2 a, Vec2 b, uint32_t layerMask = kAllLayers,
                                   bool hitTriggers = true);
  // Allocation-free form: clears and fills out; returns the number of hits.
  size_t linecast(Vec2 a, Vec2 b, uint32_t layerMask, std::vector<RaycastHit>& out,
                  bool hitTriggers = true);
  std::optional<RaycastHit> linecastFirst(Vec2 a, Vec2 b, uint32_t layerMask = kAllLayers,
                                          bool hitTriggers = true);
  std::vector<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance,
                                  uint32_t layerMask = kAllLayers, bool hitTriggers = true);
  // Colliders overlapping a circle or a box (size is the full extent, angle in degrees), in
  // registration order.
  std::vector<Collider*> overlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers,
                                       bool hitTriggers = true);
  std::vector<Collider*> overlapBox(Vec2 center, Vec2 size, float angleDeg,
                                    uint32_t layerMask = kAllLayers, bool hitTriggers = true);
  Collider* overlapPoint(Vec2 p, uint32_t layerMask = kAllLayers, bool hitTriggers = true);

  // Bookkeeping, for tests and tools.
  size_t bodyCount() const;         // bodies in the world (static grounds included)
  size_t touchingPairCount() const; // collider pairs touching now
  size_t contactCount() const;      // Box2D's candidate pairs now (overlapping bounds)
  long long stepCount() const { return steps_; }
  // Processor time spent inside Box2D's own world step while timing was on, in seconds: the
  // benchmarks' measure of the solver against the whole game step. Off by default (reading
  // this thread's clock is a system call, twice a step).
  void setSolverTiming(bool on) { timeSolver_ = on; }
  double solverSeconds() const { return solverSeconds_; }

  // Applies pending collider, body and joint changes now (queries and steps do it first).
  void flush();

  struct Impl;

private:
  friend class RigidBody;
  friend class Collider;
  friend class HingeJoint;
  friend class ForceField;
  std::unique_ptr<Impl> impl_;
  long long steps_ = 0;
  double solverSeconds_ = 0;
  bool timeSolver_ = false;
};

} // namespace hb
