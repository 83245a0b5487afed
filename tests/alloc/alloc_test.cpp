// Steady-state game steps allocate nothing: this executable replaces the global operator new
// and malloc with counting ones, warms a real scene up for 500 steps, then counts the heap
// allocations of 1,000 more. Scenes: a generated floor whose enemies fight the player, a boss
// floor with the player beside the boss, and the sandbox. The player's life is kept full so
// the fight goes on. On a failure the first allocations' call stacks are printed (resolve the
// addresses with addr2line -e test_alloc).
//
// Under AddressSanitizer the allocator belongs to the sanitizer: the test is skipped there.
#include <gtest/gtest.h>

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <typeinfo>
#include <vector>

#include "content/content.h"
#include "content/scenes/floor.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "game/core/attack/attack_class.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/player/combat_control.h"
#include "game/player/player_power.h"
#include "game/world/flow/doors.h"
#include "game/world/flow/game_instance.h"
#include "game/world/levelgen/map_generator.h"
#include "game/world/objects/power_up.h"
#include "tests/support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
#define HB_COUNT_ALLOCATIONS 0
#else
#define HB_COUNT_ALLOCATIONS 1
#endif

namespace {

std::atomic<bool> counting{false};
std::atomic<long long> allocations{0};
constexpr int kTraces = 16;
constexpr int kFrames = 28;
void* traces[kTraces][kFrames];
int traceDepth[kTraces];
thread_local bool tracing = false;

[[maybe_unused]] void noteAllocation() { // unused when the sanitizer owns the allocator
  if (!counting.load(std::memory_order_relaxed) || tracing) return;
  const long long n = allocations.fetch_add(1, std::memory_order_relaxed);
  if (n < kTraces) {
    tracing = true;
    traceDepth[n] = ::backtrace(traces[n], kFrames);
    tracing = false;
  }
}

// Counts the allocations of everything run inside.
long long allocationsIn(const std::function<void()>& fn) {
  allocations = 0;
  counting = true;
  fn();
  counting = false;
  return allocations.load();
}

void printTraces(long long n) {
  for (int i = 0; i < std::min<long long>(n, kTraces); ++i) {
    std::fprintf(stderr, "allocation %d:\n", i + 1);
    ::backtrace_symbols_fd(traces[i], traceDepth[i], STDERR_FILENO);
  }
}

} // namespace

#if HB_COUNT_ALLOCATIONS
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);

void* malloc(size_t n) {
  noteAllocation();
  return __libc_malloc(n);
}
void* calloc(size_t a, size_t b) {
  noteAllocation();
  return __libc_calloc(a, b);
}
void* realloc(void* p, size_t n) {
  noteAllocation();
  return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
}

namespace {
void* counted(size_t n) {
  noteAllocation();
  void* p = __libc_malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  return p;
}
void* countedAligned(size_t n, std::align_val_t a) {
  noteAllocation();
  const size_t al = std::max(size_t(a), sizeof(void*));
  void* p = std::aligned_alloc(al, (std::max<size_t>(n, 1) + al - 1) / al * al);
  if (!p) throw std::bad_alloc();
  return p;
}
} // namespace

void* operator new(size_t n) { return counted(n); }
void* operator new[](size_t n) { return counted(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  noteAllocation();
  return __libc_malloc(n ? n : 1);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
  noteAllocation();
  return __libc_malloc(n ? n : 1);
}
void* operator new(size_t n, std::align_val_t a) { return countedAligned(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return countedAligned(n, a); }
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { __libc_free(p); }
#endif

namespace {

constexpr long long kWarmUpSteps = 500;
constexpr long long kCountedSteps = 1000;

class SteadyStep : public ::testing::Test {
protected:
  void SetUp() override {
    if (!HB_COUNT_ALLOCATIONS) GTEST_SKIP() << "the sanitizer owns the allocator";
    void* prime[4];
    ::backtrace(prime, 4); // loads the unwinder before anything is counted
    hb::log::setMinLevel(hb::log::Level::Error);
    content::registerAll();
    auto& r = hb::Registry::get();
    if (!r.scene("alloc-menu"))
      r.addScene("alloc-menu", 500, [](hb::Engine& e) {
        e.instantiate("AdManager", {});
        e.instantiate("GameInstance", {});
        e.instantiate("GameManag", {});
        e.instantiate("InGameSoundManag", {});
      });
    ::setenv("HINGEBORN_DATA_DIR", dir.path().c_str(), 1);
    engine = std::make_unique<hb::Engine>();
    engine->service<hb::Platform>().setDataFolder(dir.path());
    engine->random().setSeed(7);
  }
  void TearDown() override {
    engine.reset();
    hb::log::setMinLevel(hb::log::Level::Info);
  }

  void loadFloor(int floor) {
    ASSERT_TRUE(engine->loadSceneNow("alloc-menu"));
    ASSERT_NE(GameInstance::get(), nullptr);
    GameInstance::get()->Level = floor;
    ASSERT_TRUE(engine->loadSceneNow(content::FloorSceneName));
    engine->runSteps(1);
    ASSERT_NE(gen(), nullptr);
    ASSERT_TRUE(gen()->Finished);
  }
  MapGenerator* gen() const { return engine->findFirst<MapGenerator>(); }
  // The floor's living fighters other than the player and the boss, and the boss.
  std::vector<UnitLife*> enemies() const {
    std::vector<UnitLife*> out;
    for (UnitLife* l : engine->findAll<UnitLife>())
      if (!l->Joueur && !l->boss && !l->Ally && l->MaxHp > 0) out.push_back(l);
    return out;
  }
  UnitLife* bossLife() const {
    for (UnitLife* l : engine->findAll<UnitLife>())
      if (l->boss) return l;
    return nullptr;
  }
  hb::SceneObject* player() const { return engine->findByName(PlayerRootName); }
  UnitLife* playerLife() const {
    hb::SceneObject* p = player();
    return p ? p->getComponent<UnitLife>() : nullptr;
  }
  // Steps with the player's life refilled; returns the health it lost.
  float steps(long long n) {
    UnitLife* life = playerLife();
    float lost = 0;
    for (long long i = 0; i < n; ++i) {
      if (life) {
        lost += life->MAXHPt - life->MaxHp;
        life->MaxHp = life->MAXHPt;
      }
      engine->runSteps(1);
    }
    return lost;
  }
  // The lowest point of a fighter's torso and limbs.
  static hb::Vec2 feetOf(const hb::SceneObject& f) {
    hb::Vec2 at = f.position2();
    if (auto* b = f.getComponent<PlayerDirection>(); b && b->rb) at = b->rb->object().position2();
    // The limbs only: the dust and the bars stay at the root, wherever the body has moved.
    for (hb::SceneObject* limb : f.children())
      if (limb->getComponent<hb::RigidBody>()) at.y = std::min(at.y, limb->position2().y);
    return at;
  }
  // Carries the player's fighter, root and limbs together, to stand just beside another.
  void carryPlayerBeside(const hb::SceneObject& other) {
    hb::SceneObject* p = player();
    ASSERT_NE(p, nullptr);
    const hb::Vec2 theirs = feetOf(other), mine = feetOf(*p);
    const float side = mine.x < theirs.x ? -2.5f : 2.5f;
    p->setPosition(p->position() + hb::Vec3{theirs + hb::Vec2{side, 0.35f} - mine, 0});
  }
  // The 1,000 counted steps after the warm-up: no allocation, and (on the floors) the fight
  // went on.
  void expectSteadyStepsAllocateNothing(bool fight = true) {
    ASSERT_NE(playerLife(), nullptr);
    steps(kWarmUpSteps);
    float lost = 0;
    const long long n = allocationsIn([&] { lost = steps(kCountedSteps); });
    if (n) printTraces(n);
    EXPECT_EQ(n, 0) << "allocations in " << kCountedSteps << " steady steps";
    if (fight) {
      EXPECT_GT(lost, 0) << "nothing fought the player";
    }
    EXPECT_NE(player(), nullptr);
  }

  hbtest::TempDir dir;
  std::unique_ptr<hb::Engine> engine;
};

constexpr int kSettleSteps = 300;

TEST_F(SteadyStep, FloorWithEnemiesFightingThePlayer) {
  loadFloor(1);
  steps(kSettleSteps); // through the entry door, and the floor's enemies have landed
  ASSERT_FALSE(enemies().empty());
  hb::Ref<UnitLife> enemy = enemies().front();
  carryPlayerBeside(enemy->object()); // the fight starts at once, whatever the floor's layout
  expectSteadyStepsAllocateNothing();
  EXPECT_EQ(engine->activeSceneName(), content::FloorSceneName);
}

TEST_F(SteadyStep, BossFloorWithThePlayerBesideTheBoss) {
  loadFloor(9);
  steps(50); // through the entry door
  hb::Ref<UnitLife> boss = bossLife();
  ASSERT_TRUE(boss);
  for (UnitLife* l : enemies()) l->ApplyDamage(1e6f);
  carryPlayerBeside(boss->object());
  expectSteadyStepsAllocateNothing();
  EXPECT_TRUE(boss);
}

TEST_F(SteadyStep, Sandbox) {
  ASSERT_TRUE(engine->loadSceneNow("sandbox"));
  engine->runSteps(1);
  hb::SceneObject* enemy = engine->findByName("Enemy");
  ASSERT_NE(enemy, nullptr);
  carryPlayerBeside(*enemy); // next to the standing enemy
  expectSteadyStepsAllocateNothing(false);
}

// Every power equipped in turn, each followed by the sword (the sword by the base punch), as
// slot presses and pick-ups do:
// after the first round, switching builds nothing and allocates nothing, and every round gives
// the same powers (the same objects, brought back).
TEST_F(SteadyStep, SwitchingPowersBackAndForth) {
  for (const char* where : {"sandbox", "floor"}) {
    SCOPED_TRACE(where);
    if (std::string(where) == "floor")
      loadFloor(1);
    else
      ASSERT_TRUE(engine->loadSceneNow("sandbox"));
    steps(20); // the controller's init equips the sword
    // A pick-up touched saves the slots to disk: out of the way of the switching.
    for (PowerUp* u : engine->findAll<PowerUp>()) u->object().setActive(false);
    auto* cc = engine->findFirst<combatControl>();
    ASSERT_NE(cc, nullptr);
    std::vector<const std::type_info*> kinds(power::kCount + 1);
    std::vector<hb::SceneObject*> built(power::kCount + 1);
    auto round = [&](bool first) {
      for (int p = 1; p <= power::kCount; ++p) {
        for (int q : {p, p == power::kSword ? 0 : power::kSword}) {
          cc->stam = 1;                                     // no forced sword
          if (cc->SecondPowerValue != q) cc->equipPower(q); // as a press does
          ATTACK_CLASS* a = cc->secAbility.get();
          ASSERT_NE(a, nullptr) << "power " << q; // 0: the base punch
          if (first && q == p) {
            kinds[size_t(p)] = &typeid(*a);
            built[size_t(p)] = cc->SecondWeapon.get();
          } else if (q == p) {
            EXPECT_EQ(*kinds[size_t(p)], typeid(*a)) << "power " << p;
            EXPECT_EQ(built[size_t(p)], cc->SecondWeapon.get()) << "power " << p;
          }
          steps(5);
        }
      }
    };
    round(true);
    long long n = 0;
    n = allocationsIn([&] {
      round(false);
      round(false);
    });
    if (n) printTraces(n);
    EXPECT_EQ(n, 0) << "allocations while switching powers";
  }
}

} // namespace
