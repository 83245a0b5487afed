#pragma once
// A headless world with the real engine, the authored layers, ground and fighters from the
// real rig builder, stepped at 1/50 s with a seeded generator.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "tests/support/temp_dir.h"

class PlayerDirection;
namespace content {
struct FighterParams;
}

namespace hbtest {

// Pose figures of one fighter.
struct FighterPose {
  float headAboveHip = 0; // head y - hip y
  float hipAboveFeet = 0; // hip y - the higher foot's y
  float torsoTilt = 0;    // torso angle, wrapped to (-180, 180]
  float hipX = 0, hipY = 0;
  // Head above hip above feet and the torso within maxTilt degrees of upright.
  bool standing(float maxTilt = 25) const;
  // Head fallen to the hip or the torso past horizontal-ish.
  bool fallen() const;
};

// Runs a callback in every fixed step, after the components created before it and before the
// world step: it sees what the body step has just written.
class StepProbe : public hb::Component {
public:
  std::function<void()> fn;
  void fixedUpdate() override {
    if (fn) fn();
  }
};

class FighterWorld {
public:
  explicit FighterWorld(uint64_t seed = 1);
  // The engine's stored values live here, never in the user's data folder (made first, so it
  // outlives the engine).
  TempDir data;
  hb::Engine engine;
  // The player's ability controller equips the sword at its start, which takes the arm and
  // weighs on the hand. Fighters are built bare-handed (their controller's power templates
  // cleared) unless this is set before building them.
  bool armPlayers = false;

  hb::PhysicsWorld& physics() { return engine.service<hb::PhysicsWorld>(); }
  // Static ground chain (tagged ground) along the points; default: flat y = 0, x -100..100.
  hb::SceneObject& ground(std::vector<hb::Vec2> profile = {{-100, 0}, {100, 0}});
  // A fighter of a registered kind ("player", "enemy", "ally") with its ankles at `at`.
  PlayerDirection& fighter(const std::string& kind = "player", hb::Vec2 at = {0, 0});
  // A fighter built from explicit parameters (scale, authored values...).
  PlayerDirection& fighter(const content::FighterParams& params, hb::Vec2 at = {0, 0});
  void step(long long n = 1) { engine.runSteps(n); }
  // Steps while c stays enabled (an ability in use), at most limit steps; how many ran.
  int stepWhileEnabled(const hb::Component& c, int limit = 400) {
    int i = 0;
    while (c.enabled() && i < limit) step(1), ++i;
    return i;
  }
  // A probe created now (so it runs after every component that exists).
  StepProbe& probe(std::function<void()> fn);
  // A character of a registered template whose enemy controller is stopped, so that only the
  // test starts its abilities. Fails the test (and returns the scene's first object) when the
  // template is unknown.
  hb::SceneObject& stoppedKind(const std::string& templateName, hb::Vec2 at = {0, 0});
  // The scene's shared audio source (priority 128: effects on).
  hb::SceneObject& audioSource();

  static FighterPose pose(const PlayerDirection& body);
};

// Counts gait switches of both legs and how many steps the legs spend in the same state.
struct GaitCounter {
  int lastState1 = 0, lastState2 = 0;
  int switches1 = 0, switches2 = 0;
  int sameState = 0;
  void start(const PlayerDirection& body);
  void sample(const PlayerDirection& body);
  int switches() const { return switches1 + switches2; }
};

} // namespace hbtest
