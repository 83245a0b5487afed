// The floor scene as played: the generated floor with its placed enemies and the player's
// fighter, stepped headless at fixed 1/50 s with a seeded generator. The player stands still at
// the entry (its life kept full, so the floor never ends); the enemies come to fight it.
// Timing starts once the floor has settled (the build, the door and the first approach).
// Time per iteration is one step (us/step); counters: steps_per_s, x_real_time (game seconds
// stepped per wall second), hurt_per_s (the player's health lost per game second: the fight is
// on), x_box2d (the whole step over Box2D's own world step in it; x_box2d_net the same with the
// timing's own clock reads taken out), and the scene's size at the end (enemies alive, objects,
// bodies, touching pairs).
//
// BM_FloorScene/<floor index>: a few floors across the sections.
// BM_BossFight/<floor index>: a section's boss floor with the other enemies cleared away and the
// player carried next to the boss (and back to it whenever a knock sends it far off).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/thread_clock.h"
#include "content/content.h"
#include "content/scenes/floor.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/doors.h"
#include "game/world/flow/game_instance.h"
#include "game/world/levelgen/map_generator.h"

namespace {

constexpr long long kSettleSteps = 300;
constexpr double kStep = 1.0 / 50.0;

// A fresh data folder, so the run never reads or writes the player's stored values.
class DataDir {
public:
  DataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "hb-bench-XXXXXX").string();
    if (char* p = ::mkdtemp(tmpl.data())) path_ = p;
  }
  ~DataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

// Places the persistent objects as the menu does, so the floor index can be chosen first.
void registerMenuStandIn() {
  auto& r = hb::Registry::get();
  if (r.scene("bench-menu")) return;
  r.addScene("bench-menu", 400, [](hb::Engine& e) {
    e.instantiate("AdManager", {});
    e.instantiate("GameInstance", {});
    e.instantiate("GameManag", {});
    e.instantiate("InGameSoundManag", {});
  });
}

struct FloorRun {
  DataDir dir;
  std::unique_ptr<hb::Engine> engine;
  bool ok = false;
  hb::Ref<UnitLife> life; // the player's
  double damageTaken = 0; // by the player, refilled every step
  hb::Vec2 entry;         // where the player started

  explicit FloorRun(int floor, uint64_t seed = 7) {
    hb::log::setMinLevel(hb::log::Level::Error); // the floor's build notes would drown the table
    content::registerAll();
    registerMenuStandIn();
    ::setenv("HINGEBORN_DATA_DIR", dir.path().c_str(), 1);
    engine = std::make_unique<hb::Engine>();
    engine->service<hb::Platform>().setDataFolder(dir.path());
    engine->random().setSeed(seed);
    if (!engine->loadSceneNow("bench-menu") || !GameInstance::get()) return;
    GameInstance::get()->Level = floor;
    if (!engine->loadSceneNow(content::FloorSceneName)) return;
    engine->runSteps(1);
    life = playerLife();
    if (player()) entry = torsoOf(*player());
    ok = gen() && gen()->Finished && life;
  }

  ~FloorRun() {
    engine.reset();
    hb::log::setMinLevel(hb::log::Level::Info);
  }
  FloorRun(const FloorRun&) = delete;
  FloorRun& operator=(const FloorRun&) = delete;

  MapGenerator* gen() const { return engine->findFirst<MapGenerator>(); }
  // The floor's fighters other than the player, the boss apart, in placement order.
  std::vector<hb::SceneObject*> enemies() const {
    std::vector<hb::SceneObject*> out;
    for (UnitLife* l : engine->findAll<UnitLife>(true))
      if (!l->Joueur && !l->boss) out.push_back(&l->object());
    return out;
  }
  hb::SceneObject* boss() const {
    for (UnitLife* l : engine->findAll<UnitLife>(true))
      if (l->boss) return &l->object();
    return nullptr;
  }
  hb::SceneObject* player() const { return engine->findByName(PlayerRootName); }
  UnitLife* playerLife() const {
    hb::SceneObject* p = player();
    return p ? p->getComponent<UnitLife>() : nullptr;
  }
  // One step with the player's life kept full.
  void step() {
    if (UnitLife* l = life.get()) {
      damageTaken += double(l->MAXHPt - l->MaxHp);
      l->MaxHp = l->MAXHPt;
    }
    engine->runSteps(1);
  }
  void steps(long long n) {
    for (long long i = 0; i < n; ++i) step();
  }
  bool stillOnFloor() const {
    return engine->activeSceneName() == content::FloorSceneName && player();
  }
  int enemiesAlive() const {
    int n = 0;
    for (UnitLife* l : engine->findAll<UnitLife>())
      if (!l->Ally && !l->InstantDeath && l->MaxHp > 0) ++n;
    return n;
  }
  static hb::Vec2 torsoOf(const hb::SceneObject& fighter) {
    if (auto* body = fighter.getComponent<PlayerDirection>(); body && body->rb)
      return body->rb->object().position2();
    return fighter.position2();
  }
  // The lowest point of a fighter's root and limbs, below its torso.
  static hb::Vec2 feetOf(const hb::SceneObject& fighter) {
    hb::Vec2 at = torsoOf(fighter);
    for (hb::SceneObject* limb : fighter.children()) at.y = std::min(at.y, limb->position2().y);
    return at;
  }
  // Carries the player next to a fighter, on the entry's side of it: that side is open cave
  // (the other may be the rock behind the boss).
  void carryPlayerBeside(const hb::SceneObject& fighter) {
    const hb::Vec2 feet = feetOf(fighter);
    const float side = entry.x < feet.x ? -2.5f : 2.5f;
    carryPlayerTo(feet + hb::Vec2{side, 0.3f});
  }
  // Carries the player's fighter (root and limbs together) so that its lowest part stands just
  // above `feet`.
  void carryPlayerTo(hb::Vec2 feet) {
    hb::SceneObject* p = player();
    if (!p) return;
    const hb::Vec2 now = feetOf(*p);
    p->setPosition(p->position() + hb::Vec3{feet - now + hb::Vec2{0, 0.05f}, 0});
  }
};

// Steps the floor once per iteration; sample (when set) runs every 50 steps.
void measure(benchmark::State& state, FloorRun& run, const std::function<void()>& sample = {}) {
  long long done = 0;
  run.damageTaken = 0;
  auto& physics = run.engine->service<hb::PhysicsWorld>();
  physics.setSolverTiming(true);
  const double solver0 = physics.solverSeconds();
  double stepS = 0;
  for (auto _ : state) {
    const double t0 = benchclock::threadSeconds();
    run.step();
    stepS += benchclock::threadSeconds() - t0;
    if (++done % 50 == 0 && sample) sample();
  }
  const double solverS = physics.solverSeconds() - solver0;
  // The whole step against Box2D's own world step in it.
  state.counters["x_box2d"] = solverS > 0 ? stepS / solverS : 0;
  state.counters["x_box2d_net"] =
      benchclock::netStepOverSolver(stepS, solverS, done, benchclock::readCost());
  if (!run.stillOnFloor()) state.SkipWithError("the floor ended during the run");
  state.counters["enemies_alive"] = run.enemiesAlive();
  // Health the player lost per second of game time: the enemies are fighting it.
  state.counters["hurt_per_s"] = done ? run.damageTaken / (double(done) * kStep) : 0;
  state.counters["objects"] = double(run.engine->objectCount());
  state.counters["bodies"] = double(physics.bodyCount());
  state.counters["touching"] = double(physics.touchingPairCount());
  state.counters["steps_per_s"] = benchmark::Counter(double(done), benchmark::Counter::kIsRate);
  state.counters["x_real_time"] =
      benchmark::Counter(double(done) * kStep, benchmark::Counter::kIsRate);
}

void BM_FloorScene(benchmark::State& state) {
  const int floor = int(state.range(0));
  FloorRun run(floor);
  if (!run.ok) {
    state.SkipWithError("the floor did not build");
    return;
  }
  state.counters["enemies_placed"] = double(run.enemies().size());
  run.steps(kSettleSteps);
  measure(state, run);
}
BENCHMARK(BM_FloorScene)->Arg(1)->Arg(25)->Arg(45)->Arg(65)->Arg(78)->Unit(benchmark::kMicrosecond);

void BM_BossFight(benchmark::State& state) {
  const int floor = int(state.range(0));
  FloorRun run(floor);
  hb::Ref<hb::SceneObject> placedBoss = run.ok ? run.boss() : nullptr;
  if (!placedBoss) {
    state.SkipWithError("no boss on this floor");
    return;
  }
  // Past the entry door, then only the boss is left and the player stands beside it.
  run.steps(50);
  for (hb::SceneObject* e : run.enemies())
    if (auto* l = e->getComponent<UnitLife>()) l->ApplyDamage(1e6f);
  hb::SceneObject* boss = placedBoss.get();
  if (!boss) {
    state.SkipWithError("the boss is gone");
    return;
  }
  run.carryPlayerBeside(*boss);
  run.steps(kSettleSteps);
  if (!placedBoss) {
    state.SkipWithError("the boss died before the run");
    return;
  }
  // How far apart the two stay on average: the fight goes on rather than drifting apart.
  double apart = 0;
  int samples = 0, carried = 0;
  measure(state, run, [&] {
    hb::SceneObject* b = placedBoss.get();
    hb::SceneObject* p = run.player();
    if (!b || !p) return;
    const float d = hb::distance(FloorRun::torsoOf(*b), FloorRun::torsoOf(*p));
    apart += d;
    ++samples;
    // A knock that sends the (idle) player far off would end the fight: carry it back.
    if (d > 8) {
      run.carryPlayerBeside(*b);
      ++carried;
    }
  });
  if (samples) state.counters["boss_distance"] = apart / samples;
  state.counters["carried_back"] = carried;
}
BENCHMARK(BM_BossFight)->Arg(9)->Arg(39)->Unit(benchmark::kMicrosecond);

} // namespace
