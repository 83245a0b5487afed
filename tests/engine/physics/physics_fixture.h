/*
 * Gives each test its own engine, quick ways to place static ground and moving boxes, and a
 * component that keeps a searchable history of collision and trigger hooks. A test places objects,
 * attaches the log to those it watches, advances the engine by whole steps and then reads counts
 * or the first entry of a kind. An event is stored before its callback runs, so a handler that
 * changes the world still finds it on record.
 */
#pragma once
// A real engine with a physics world and a few helpers to place bodies and record contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace hb::test {

// Records every contact hook it receives.
struct ContactLog : Component {
  struct Entry {
    std::string kind; // "enter", "stay", "exit", "tenter", "tstay", "texit"
    // Does not keep the collider alive: follow it only while that collider exists.
    Collider* other;
    Collision col;
  };
  std::vector<Entry> entries;
  std::function<void(const std::string&, Collider*)> onEvent;

  void add(std::string k, Collider* other, const Collision* c) {
    entries.push_back({k, other, c ? *c : Collision{}});
    if (onEvent) onEvent(k, other);
  }
  void onCollisionEnter(const Collision& c) override { add("enter", c.collider, &c); }
  void onCollisionStay(const Collision& c) override { add("stay", c.collider, &c); }
  void onCollisionExit(const Collision& c) override { add("exit", c.collider, &c); }
  void onTriggerEnter(Collider& o) override { add("tenter", &o, nullptr); }
  void onTriggerStay(Collider& o) override { add("tstay", &o, nullptr); }
  void onTriggerExit(Collider& o) override { add("texit", &o, nullptr); }

  int count(const std::string& k) const {
    int n = 0;
    for (auto& e : entries) n += e.kind == k;
    return n;
  }
  // The pointer aims into entries, so a later event may leave it dangling.
  const Entry* first(const std::string& k) const {
    for (auto& e : entries)
      if (e.kind == k) return &e;
    return nullptr;
  }
};

class PhysicsTest : public ::testing::Test {
protected:
  Engine engine;
  // Must stay below engine, since members initialise in declaration order.
  PhysicsWorld& world = engine.service<PhysicsWorld>();

  // Static ground whose top is at y = top.
  SceneObject& ground(float top = 0, int layer = 0) {
    SceneObject& g = engine.createObject("ground");
    g.setLayer(layer);
    g.setPosition(Vec2{0, top - 0.5f});
    g.addComponent<BoxCollider>(Vec2{40, 1});
    return g;
  }
  SceneObject& box(Vec2 p, Vec2 size = {1, 1}, int layer = 0, const char* name = "box") {
    SceneObject& o = engine.createObject(name);
    o.setLayer(layer);
    o.setPosition(p);
    o.addComponent<RigidBody>();
    o.addComponent<BoxCollider>(size);
    return o;
  }
  void steps(long long n) { engine.runSteps(n); }
};

} // namespace hb::test
