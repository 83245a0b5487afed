// The enemy controller on the real rig: target choice, ability ranges and chances (seeded),
// the idle / attack / search cycle against a wall on the sight layer, and a controller left
// with no opponent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/enemies/enemy_kinds.h"
#include "content/physics_layers.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/game_manage.h"
#include "tests/support/fighter_fixture.h"

namespace {

using hb::Vec2;

// Stands in for an ability: counts its starts and stays enabled until the test ends the use.
class CountingAbility : public hb::Component {
public:
  int starts = 0;
  void onEnable() override { ++starts; }
};

constexpr int kSightLayer = 13;

class Controller : public ::testing::Test {
protected:
  Controller() {
    gm = w.engine.instantiate("GameManage", {0, 0})->getComponent<GameManage>();
    w.ground();
    enemyBody = &w.fighter("enemy", {0, 0});
    ai = enemyBody->object().getComponent<ennemyManag>();
  }

  // A bare torso on the player's side at p (listed without a rig: positions stay put).
  hb::SceneObject& allyAt(Vec2 p) {
    hb::SceneObject& o = w.engine.createObject("target");
    o.setPosition(p);
    gm->add(o, true);
    return o;
  }
  Vec2 torso() const { return ai->ennemy->position2(); }

  // Replaces the kind's list with n counting abilities on the enemy's root.
  std::vector<CountingAbility*> probes(std::vector<int> ranges, std::vector<int> chances) {
    std::vector<CountingAbility*> out;
    ai->abilities.clear();
    for (size_t i = 0; i < ranges.size(); ++i) {
      auto& a = ai->object().addComponent<CountingAbility>();
      a.setEnabled(false);
      a.starts = 0;
      ai->abilities.emplace_back(&a);
      out.push_back(&a);
    }
    ai->rangeAbilities = std::move(ranges);
    ai->chanceAbilities = std::move(chances);
    ai->groundedAbility = -1;
    ai->AbilityJump = -1;
    return out;
  }

  // The controller in attack, facing a target dist units to its right.
  void attackAt(float dist) {
    target = &w.engine.createObject("target");
    target->setPosition(hb::Vec3{torso().x + dist, torso().y, 0});
    ai->player = target;
    ai->AI_STATE = ennemyManag::Attack;
  }

  // A static box on layer, between x0 and x1 and tall enough to cut every line at torso height.
  hb::SceneObject& wall(float x, int layer) {
    hb::SceneObject& o = w.engine.createObject("wall");
    o.setPosition(Vec2{x, 1.5f});
    o.setLayer(layer);
    o.addComponent<hb::BoxCollider>(Vec2{0.5f, 6});
    return o;
  }

  hbtest::FighterWorld w{7};
  GameManage* gm = nullptr;
  PlayerDirection* enemyBody = nullptr;
  ennemyManag* ai = nullptr;
  hb::SceneObject* target = nullptr;
};

TEST_F(Controller, EnemyKindCarriesTheControllerAndThePlayerDoesNot) {
  ASSERT_NE(ai, nullptr);
  EXPECT_EQ(ai->ennemy.get(), &enemyBody->rb->object());
  EXPECT_EQ(ai->playDir.get(), enemyBody);
  EXPECT_EQ(enemyBody->Char->EnnemyBehavior.get(), ai);
  EXPECT_EQ(ai->rangeAbilities.size(), ai->abilities.size());
  EXPECT_EQ(ai->chanceAbilities.size(), ai->abilities.size());
  for (const auto& a : ai->abilities) EXPECT_FALSE(a->enabled()) << "abilities rest when idle";
  EXPECT_TRUE(ai->isInvoking("Analyse"));
  EXPECT_GE(ai->analysisPeriod(), 0.5f);
  EXPECT_LE(ai->analysisPeriod(), 1.0f);

  PlayerDirection& player = w.fighter("player", {5, 0});
  EXPECT_EQ(player.object().getComponent<ennemyManag>(), nullptr);
  PlayerDirection& ally = w.fighter("ally", {-5, 0});
  EXPECT_NE(ally.object().getComponent<ennemyManag>(), nullptr);
}

TEST_F(Controller, FirstAnalysisAtHalfASecondThenEveryPeriodEvenWhileDisabled) {
  probes({}, {});
  hb::SceneObject& foe = allyAt(torso() + Vec2{4, 0});
  w.step(24);
  EXPECT_EQ(ai->player.get(), ai->ennemy.get()) << "no analysis before 0.5 s";
  w.step(2);
  EXPECT_EQ(ai->player.get(), &foe) << "the first analysis picked the target";
  EXPECT_EQ(ai->AI_STATE, ennemyManag::Attack);

  // A stun switches the controller off and zeroes the input: the analysis still runs and
  // writes the input again within one period.
  ai->setEnabled(false);
  enemyBody->direction = {};
  const auto period = (long long)std::ceil(ai->analysisPeriod() * 50) + 1;
  w.step(period);
  EXPECT_GT(enemyBody->direction.x, 0.5f);
  EXPECT_TRUE(ai->isInvoking("Analyse"));
}

TEST_F(Controller, TargetIsTheNearestBySquaredDistanceAndTheFirstOnATie) {
  struct Case {
    std::vector<Vec2> offsets; // from the torso, in list order
    int expected;
  };
  const std::vector<Case> cases{
      {{{4, 0}, {-3, 0}}, 1},          // nearer later entry wins
      {{{3, 0}, {-3, 0}}, 0},          // exact tie: the earlier entry
      {{{0, 3}, {3, 0}, {-2, 0}}, 2},  // 2D distance, any direction
      {{{2, 2}, {0, -2.83f}}, 0},      // 8 against 8.0089
      {{{10, 0}, {0, 3}, {0, -3}}, 1}, // tie after a farther first
  };
  for (const Case& c : cases) {
    gm->ally.clear();
    std::vector<hb::SceneObject*> objs;
    for (Vec2 off : c.offsets) objs.push_back(&allyAt(torso() + off));
    ai->Analyse();
    EXPECT_EQ(ai->player.get(), objs[size_t(c.expected)]) << "case expecting " << c.expected;
  }
}

TEST_F(Controller, AllyControllerTargetsTheEnemySideAndNeverItself) {
  PlayerDirection& ally = w.fighter("ally", {0, 0});
  auto* allyAi = ally.object().getComponent<ennemyManag>();
  ASSERT_TRUE(ally.Char->Ally);
  hb::SceneObject& bareAlly = allyAt(torso() + Vec2{1, 0});
  allyAi->Analyse();
  EXPECT_EQ(allyAi->player.get(), &enemyBody->rb->object());
  EXPECT_NE(allyAi->player.get(), &bareAlly);

  // A torso listed on the opposite side by mistake is never its own target.
  gm->ennemy.emplace(gm->ennemy.begin(), &ally.rb->object());
  allyAi->Analyse();
  EXPECT_EQ(allyAi->player.get(), &enemyBody->rb->object());
}

TEST_F(Controller, RangeIsASquaredDistanceIncludingItsBound) {
  struct Case {
    float dist;
    bool starts;
  };
  for (Case c : {Case{5.0f, true}, Case{5.01f, false}, Case{0.5f, true}, Case{-5.0f, true}}) {
    auto p = probes({25}, {100});
    attackAt(c.dist);
    ai->actionState();
    EXPECT_EQ(p[0]->starts, c.starts ? 1 : 0) << "distance " << c.dist;
    EXPECT_NEAR(enemyBody->direction.magnitude(), 1, 1e-4f) << "the aim is normalised";
    EXPECT_EQ(enemyBody->direction.x > 0, c.dist > 0);
  }
}

TEST_F(Controller, ChancesWithASeededGenerator) {
  struct Case {
    int chance;
    int lo, hi; // starts in 10100 analyses
  };
  for (Case c : {Case{100, 10100, 10100}, Case{0, 60, 140}, Case{50, 4900, 5200}}) {
    auto p = probes({100}, {c.chance});
    attackAt(2);
    for (int i = 0; i < 10100; ++i) {
      ai->actionState();
      p[0]->setEnabled(false); // the use ends before the next analysis
    }
    EXPECT_GE(p[0]->starts, c.lo) << "chance " << c.chance;
    EXPECT_LE(p[0]->starts, c.hi) << "chance " << c.chance;
  }
}

TEST_F(Controller, ScanOrderRunningAndGroundedAbilitiesEndIt) {
  // Out of range or failed chance: the scan goes on to the next ability.
  auto p = probes({1, 100}, {100, 100});
  attackAt(3);
  ai->actionState();
  EXPECT_EQ(p[0]->starts, 0);
  EXPECT_EQ(p[1]->starts, 1);

  // At most one start per analysis, the first that passes.
  p = probes({100, 100}, {100, 100});
  attackAt(3);
  ai->actionState();
  EXPECT_EQ(p[0]->starts + p[1]->starts, 1);
  EXPECT_EQ(p[0]->starts, 1);

  // Already running: nothing starts, and the later one is not tried.
  ai->actionState();
  EXPECT_EQ(p[0]->starts, 1);
  EXPECT_EQ(p[1]->starts, 0);

  // The grounded ability chosen without ground control ends the scan too.
  p = probes({100, 100}, {100, 100});
  ai->groundedAbility = 0;
  enemyBody->control = false;
  ai->actionState();
  EXPECT_EQ(p[0]->starts, 0);
  EXPECT_EQ(p[1]->starts, 0);
  enemyBody->control = true;
  ai->actionState();
  EXPECT_EQ(p[0]->starts, 1);
}

TEST_F(Controller, NoStartInSlowMotionInCombatOrWhileStunned) {
  auto p = probes({100}, {100});
  attackAt(3);
  w.engine.setTimeScale(0.99f);
  for (int i = 0; i < 50; ++i) ai->actionState();
  EXPECT_EQ(p[0]->starts, 0) << "0.99 is slow motion";
  w.engine.setTimeScale(1);

  enemyBody->Combat = true;
  enemyBody->direction = {};
  ai->actionState();
  EXPECT_EQ(p[0]->starts, 0);
  EXPECT_GT(enemyBody->direction.x, 0) << "the aim is still written in combat";
  enemyBody->Combat = false;

  enemyBody->Char->stun = true;
  ai->actionState();
  EXPECT_EQ(p[0]->starts, 0);
  enemyBody->Char->stun = false;
  ai->actionState();
  EXPECT_EQ(p[0]->starts, 1);
}

TEST_F(Controller, HealthZeroKeepsTheAnalysisButActsNoMoreBelowZeroStopsIt) {
  allyAt(torso() + Vec2{3, 0});
  auto p = probes({100}, {100});
  ai->AI_STATE = ennemyManag::Attack;
  UnitLife& life = *enemyBody->Char;
  life.MaxHp = 0;
  enemyBody->direction = {0.25f, 0};
  ai->Analyse();
  EXPECT_TRUE(ai->isInvoking("Analyse"));
  EXPECT_EQ(enemyBody->direction, (Vec2{0.25f, 0}));
  EXPECT_EQ(p[0]->starts, 0);

  life.MaxHp = -1;
  ai->Analyse();
  EXPECT_FALSE(ai->isInvoking("Analyse"));
}

TEST_F(Controller, IdleAttackSearchIdleWithAWallOnTheSightLayer) {
  hb::SceneObject& player = allyAt(torso() + Vec2{12, 0});
  probes({}, {});
  hb::SceneObject& sightWall = wall(torso().x + 6, kSightLayer);
  wall(torso().x + 3, 0); // a wall on another layer never blocks the sight

  // Behind the wall: the character stays idle, wandering slowly.
  for (int i = 0; i < 20; ++i) {
    ai->Analyse();
    ASSERT_EQ(ai->AI_STATE, ennemyManag::Idle);
    EXPECT_LE(enemyBody->direction.magnitude(), 1 / 1.5f + 1e-5f);
  }
  EXPECT_FALSE(ai->seen);

  // The wall gone: attack at once, the aim on the target, its position remembered.
  sightWall.setActive(false);
  ai->Analyse();
  ASSERT_EQ(ai->AI_STATE, ennemyManag::Attack);
  EXPECT_TRUE(ai->seen);
  EXPECT_EQ(ai->posJoueurOld, player.position2());
  EXPECT_EQ(ai->posEnnemy, torso());
  EXPECT_GT(enemyBody->direction.x, 0.9f);

  // The wall back: a one-in-ten sight test loses the target.
  sightWall.setActive(true);
  int n = 0;
  while (ai->AI_STATE == ennemyManag::Attack && n < 500) ai->Analyse(), ++n;
  ASSERT_EQ(ai->AI_STATE, ennemyManag::Search);
  EXPECT_GT(n, 1) << "attack keeps its target most of the time";
  EXPECT_GT(enemyBody->direction.x, 0.9f) << "search heads for the last seen position";

  // Search ends in idle: by a one-in-ten chance, the target still hidden.
  n = 0;
  while (ai->AI_STATE == ennemyManag::Search && n < 500) ai->Analyse(), ++n;
  EXPECT_EQ(ai->AI_STATE, ennemyManag::Idle);
  EXPECT_EQ(ai->numCantSee, 0);

  // A search that sees the target again goes back to attack.
  ai->AI_STATE = ennemyManag::Search;
  sightWall.setActive(false);
  ai->posJoueurOld = player.position2();
  for (n = 0; ai->AI_STATE == ennemyManag::Search && n < 100; ++n) ai->Analyse();
  EXPECT_EQ(ai->AI_STATE, ennemyManag::Attack);
}

TEST_F(Controller, SearchArrivingAtTheLastSeenPositionGoesIdle) {
  allyAt(torso() + Vec2{12, 0});
  wall(torso().x + 6, kSightLayer);
  ai->AI_STATE = ennemyManag::Search;
  ai->posJoueurOld = torso() + Vec2{3, 0}; // 9 < 10
  ai->Analyse();
  EXPECT_EQ(ai->AI_STATE, ennemyManag::Idle);
}

TEST_F(Controller, SearchWalksBackAfterSevenMissesAndJumpsOnlyWhenTheTargetIsAbove) {
  allyAt(torso() + Vec2{12, 0});
  auto p = probes({0}, {100});
  ai->AbilityJump = 0;
  ai->AI_STATE = ennemyManag::Search;

  // Fewer than 7 misses: towards the last seen position; above 0.6 it jumps.
  ai->numCantSee = 3;
  ai->posJoueurOld = torso() + Vec2{1, 5};
  ai->actionState();
  EXPECT_NEAR(enemyBody->direction.y, 5 / std::sqrt(26.0f), 1e-5f);
  EXPECT_EQ(p[0]->starts, 1);
  p[0]->setEnabled(false);
  ai->posJoueurOld = torso() + Vec2{5, 1};
  ai->actionState();
  EXPECT_EQ(p[0]->starts, 1) << "a target ahead is no reason to jump";

  // Seven misses, far from where it last saw the target: back there, and nothing more.
  ai->numCantSee = 7;
  ai->posEnnemy = torso() + Vec2{-8, 0};
  ai->posJoueurOld = torso() + Vec2{-8, 5};
  ai->actionState();
  EXPECT_NEAR(enemyBody->direction.x, -1, 1e-5f);
  EXPECT_EQ(p[0]->starts, 1);

  // Back there: along the line of the last sight, with the lower jump threshold.
  ai->posEnnemy = torso() + Vec2{-1, 0};
  ai->posJoueurOld = torso() + Vec2{-1 + 3, 1.5f}; // y of the unit vector 0.447 > 0.3
  ai->actionState();
  EXPECT_NEAR(enemyBody->direction.x, 3 / std::sqrt(11.25f), 1e-5f);
  EXPECT_EQ(p[0]->starts, 2);

  // An out-of-range jump index starts nothing and does not crash.
  p[0]->setEnabled(false);
  ai->AbilityJump = 4;
  ai->actionState();
  EXPECT_EQ(p[0]->starts, 2);
}

TEST_F(Controller, NoOpponentTargetsItselfAndStandsStillInAttack) {
  auto p = probes({1000}, {100});
  for (int i = 0; i < 30; ++i) {
    ai->Analyse();
    EXPECT_EQ(ai->player.get(), ai->ennemy.get()) << "the target field is never left null";
    EXPECT_FALSE(ai->hasOpponent());
    EXPECT_EQ(ai->AI_STATE, ennemyManag::Attack) << "it sees itself: distance 0, in sight";
    EXPECT_EQ(enemyBody->direction, Vec2{}) << "stands still, no jitter walk";
  }
  EXPECT_TRUE(ai->traceRay(ai->ennemy.get(), ai->ennemy.get())) << "no cast of no length";
  EXPECT_EQ(ai->posEnnemy, torso());
  EXPECT_EQ(p[0]->starts, 0) << "no ability fires at itself";

  // An opponent appears: it is the target at the next analysis and the attack walks to it.
  hb::SceneObject& foe = allyAt(torso() + Vec2{2, 0});
  ai->Analyse();
  EXPECT_EQ(ai->player.get(), &foe);
  EXPECT_GT(enemyBody->direction.x, 0.5f);
  // It leaves again (died): back to standing, nothing started at itself.
  p[0]->setEnabled(false);
  p[0]->starts = 0;
  gm->remove(foe);
  for (int i = 0; i < 30; ++i) {
    ai->Analyse();
    EXPECT_EQ(enemyBody->direction, Vec2{});
  }
  EXPECT_EQ(p[0]->starts, 0);
}

TEST_F(Controller, ScheduledAnalysesDriveARealFightWithoutAnyCall) {
  // The player's fighter 8 units away on open ground: the enemy notices it, walks to it and
  // starts its abilities, all through the repeating delayed call.
  PlayerDirection& player = w.fighter("player", {8, 0});
  std::vector<CountingAbility*> p = probes({30}, {100});
  int maxState = 0;
  bool closedIn = false;
  auto& probe = w.probe([&] {
    maxState = std::max(maxState, ai->AI_STATE);
    if (p[0]->enabled()) p[0]->setEnabled(false);
  });
  (void)probe;
  const float startGap = player.rb->position().x - enemyBody->rb->position().x;
  w.step(50 * 8);
  const float gap = player.rb->position().x - enemyBody->rb->position().x;
  closedIn = gap < startGap - 2;
  EXPECT_EQ(ai->player.get(), &player.rb->object());
  EXPECT_GE(maxState, ennemyManag::Attack);
  EXPECT_TRUE(closedIn) << "gap " << startGap << " -> " << gap;
  EXPECT_GT(p[0]->starts, 0);
}

} // namespace

namespace {

// The first enemy kind against the player's idle fighter on open ground: its own built-in
// strikes, started by the scheduled analyses, land on the player.
TEST(EnemyKind, ListsItsStrikesAndLandsThemOnAnIdlePlayer) {
  hbtest::FighterWorld w{11};
  GameManage* gm = w.engine.instantiate("GameManage", {0, 0})->getComponent<GameManage>();
  ASSERT_NE(gm, nullptr);
  w.ground({{-400, 0}, {400, 0}}); // wide: a kick can throw the player tens of units
  PlayerDirection& player = w.fighter("player", {0, 0});
  PlayerDirection& enemy = w.fighter("enemy", {6, 0});
  auto* ai = enemy.object().getComponent<ennemyManag>();
  ASSERT_NE(ai, nullptr);

  const auto slots = content::firstEnemyAbilities();
  ASSERT_EQ(ai->abilities.size(), slots.size()) << "every strike of the kind is on the rig";
  for (size_t i = 0; i < slots.size(); ++i) {
    EXPECT_EQ(ai->rangeAbilities[i], slots[i].range);
    EXPECT_EQ(ai->chanceAbilities[i], slots[i].chance);
  }

  std::vector<int> starts(ai->abilities.size(), 0);
  std::vector<bool> was(ai->abilities.size(), false);
  int stunnedSteps = 0;
  w.probe([&] {
    for (size_t i = 0; i < ai->abilities.size(); ++i) {
      const bool on = ai->abilities[i]->enabled();
      if (on && !was[i]) ++starts[i];
      was[i] = on;
    }
    if (player.Char->stun) ++stunnedSteps;
  });
  w.step(50 * 30);
  int total = 0;
  for (int s : starts) total += s;
  EXPECT_GT(total, 3) << "the enemy closes in and strikes";
  EXPECT_GT(stunnedSteps, 0) << "a strike lands: the player is stunned";
  EXPECT_FLOAT_EQ(player.Char->MaxHp, player.Char->MAXHPt) << "the built-in strikes do no damage";
}

} // namespace
