// N fighters fighting on a long flat floor: allies and enemies of several kinds, alternating
// along the floor, each with its real enemy controller and abilities, GameManage present (the
// sides know each other) and every life kept full, so the fight goes on. In the same run, the
// same rigs are stepped bare in a second engine (every component other than bodies, colliders
// and hinges switched off), each step of the two timed on its own (this thread's processor time).
//
// Time per iteration is one step of both, over a fixed number of steps. Counters:
//   game_us, bare_us      one step of the fight, of the bare rigs
//   x_bare                game_us / bare_us
//   us_per_fighter        game_us / N
//   box2d_share           Box2D's own world step / the whole fight step (Engine::runSteps)
//   x_box2d               the whole fight step / Box2D's own world step
//   x_box2d_net           the same with the timing's own clock reads taken out
//   contacts, touching    Box2D candidate pairs and touching collider pairs per step, fight
//   bare_contacts         the same candidate pairs, bare rigs
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bench/thread_clock.h"
#include "content/attack/attack_content.h"
#include "content/content.h"
#include "content/physics_layers.h"
#include "content/rig/fighter_rig.h"
#include "content/scenes/sandbox.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/core/body/body_constants.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"

namespace {

using benchclock::threadSeconds;

constexpr long long kWarmUpSteps = 250;
// Every N is timed over the same stretch of the fight (a minute of game time after the warm-up):
// a fight bunches up as it goes on, so windows of different lengths would compare different
// fights.
constexpr long long kTimedSteps = 3000;
constexpr float kSpacing = 3.0f;
constexpr std::array<const char*, 5> kEnemyKinds{
    "fighter_enemy", "fighter_kicker", "fighter_puncher", "fighter_dasher", "fighter_swordsman"};

const char* kindOf(int i) {
  return i % 2 ? kEnemyKinds[size_t(i / 2) % kEnemyKinds.size()] : "fighter_ally";
}

struct Arena {
  std::unique_ptr<hb::Engine> engine = std::make_unique<hb::Engine>();
  hb::PhysicsWorld& physics = engine->service<hb::PhysicsWorld>();

  Arena(int n, bool fight) {
    content::registerAll();
    hb::Engine& e = *engine;
    e.random().setSeed(7);
    content::setupPhysicsLayers(e);
    const float half = float(n) * kSpacing * 0.5f + 40;
    content::buildGround(e, {{-half, 40}, {-half, 0}, {half, 0}, {half, 40}}, -5,
                         {0.3f, 0.3f, 0.3f, 1});
    if (fight) {
      // What a floor has around its fighters: the camera (here following no one), the sides'
      // registry, the shared audio source of the footsteps, the dust puffs and the hit-particle
      // pool.
      hb::SceneObject& cam = e.createObject("Main Camera");
      cam.setTag("MainCamera");
      cam.addComponent<hb::AudioSource>();
      cam.addComponent<Cam>().cam = &cam.addComponent<hb::Camera>();
      e.instantiate("GameManage", {0, 0});
      content::buildDust(e, std::string(DustParticleName0), nullptr, false);
      content::buildDust(e, std::string(DustParticleName1), nullptr, false);
      content::placeWeaponList(e);
    }
    for (int i = 0; i < n; ++i) {
      hb::SceneObject* f =
          e.instantiate(kindOf(i), {float(i) * kSpacing - float(n) * kSpacing * 0.5f, 0});
      if (f && !fight) strip(*f);
    }
  }

  // Every component but the physics ones off, with their delayed calls.
  static void strip(hb::SceneObject& o) {
    for (auto& c : o.components()) {
      hb::Component* k = c.get();
      if (dynamic_cast<hb::RigidBody*>(k) || dynamic_cast<hb::Collider*>(k) ||
          dynamic_cast<hb::HingeJoint*>(k))
        continue;
      k->cancelInvoke();
      k->setEnabled(false);
    }
    for (hb::SceneObject* child : o.children()) strip(*child);
  }

  std::vector<hb::Ref<UnitLife>> lives;

  void keepLivesFull() {
    if (lives.empty())
      for (UnitLife* l : engine->findAll<UnitLife>()) lives.emplace_back(l);
    for (auto& r : lives)
      if (UnitLife* l = r.get()) l->MaxHp = l->MAXHPt;
  }

  double step() {
    keepLivesFull();
    const double t0 = threadSeconds();
    engine->runSteps(1);
    return threadSeconds() - t0;
  }
};

void BM_FightingFighters(benchmark::State& state) {
  const int n = int(state.range(0));
  hb::log::setMinLevel(hb::log::Level::Error);
  Arena game(n, true), bare(n, false);
  for (long long i = 0; i < kWarmUpSteps; ++i) game.step(), bare.step();
  double gameS = 0, bareS = 0, contacts = 0, bareContacts = 0, touching = 0;
  game.physics.setSolverTiming(true);
  const double solver0 = game.physics.solverSeconds();
  long long steps = 0;
  for (auto _ : state) {
    gameS += game.step();
    bareS += bare.step();
    contacts += double(game.physics.contactCount());
    touching += double(game.physics.touchingPairCount());
    bareContacts += double(bare.physics.contactCount());
    ++steps;
  }
  const double solverS = game.physics.solverSeconds() - solver0;
  const double k = steps ? 1.0 / double(steps) : 0;
  state.counters["fighters"] = n;
  state.counters["game_us"] = gameS * k * 1e6;
  state.counters["bare_us"] = bareS * k * 1e6;
  state.counters["x_bare"] = bareS > 0 ? gameS / bareS : 0;
  state.counters["us_per_fighter"] = gameS * k * 1e6 / n;
  state.counters["box2d_share"] = gameS > 0 ? solverS / gameS : 0;
  state.counters["x_box2d"] = solverS > 0 ? gameS / solverS : 0;
  state.counters["x_box2d_net"] =
      benchclock::netStepOverSolver(gameS, solverS, steps, benchclock::readCost());
  state.counters["contacts"] = contacts * k;
  state.counters["touching"] = touching * k;
  state.counters["bare_contacts"] = bareContacts * k;
  hb::log::setMinLevel(hb::log::Level::Info);
}
BENCHMARK(BM_FightingFighters)
    ->Arg(1)
    ->Arg(8)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Iterations(kTimedSteps)
    ->Unit(benchmark::kMicrosecond);

} // namespace
