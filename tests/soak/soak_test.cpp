// Soak: the sandbox with an idle player and six enemies, ten simulated minutes headless and
// seeded. Nothing may crash, no value may turn NaN and every body must stay inside the level.
// HB_SOAK_STEPS overrides the number of fixed steps (30000 = 10 minutes at 50 per second).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/scenes/sandbox.h"
#include "engine/core/engine.h"
#include "engine/physics/rigid_body.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/ai/random_renemy_gen.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/game_manage.h"
#include "tests/soak/soak_steps.h"

namespace {

using hb::Vec2;

using soak::soakSteps;

// The level's box: the sandbox ground runs from x -60 to 80 between walls 600 high; its fill
// goes down to y -10. A held weapon may reach a little past a wall it is pressed against, so
// the box has a margin. A body that leaves the level falls for good and soon crosses the floor
// line.
struct Bounds {
  float xMin = -62, xMax = 82, yMin = -10, yMax = 700;
  bool inside(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
};

// Counts ability starts of every controller, once per fixed step.
class AbilityCounter : public hb::Component {
public:
  std::vector<ennemyManag*> controllers;
  std::vector<std::vector<bool>> was;
  long long starts = 0;
  void fixedUpdate() override {
    was.resize(controllers.size());
    for (size_t c = 0; c < controllers.size(); ++c) {
      auto& abilities = controllers[c]->abilities;
      was[c].resize(abilities.size());
      for (size_t i = 0; i < abilities.size(); ++i) {
        const bool on = abilities[i] && abilities[i]->enabled();
        if (on && !was[c][i]) ++starts;
        was[c][i] = on;
      }
    }
  }
};

TEST(Soak, SandboxIdlePlayerAgainstSixEnemies) {
  content::registerAll();
  hb::Engine engine;
  engine.random().setSeed(20240601);
  ASSERT_TRUE(engine.loadSceneNow("sandbox"));

  // The sandbox's spawn group joins the standing enemy; the rest are placed on the flat.
  for (randomRenemyGen* gen : engine.findAll<randomRenemyGen>()) gen->Production = true;
  engine.runSteps(1);
  for (float x : {6.0f, -12.0f}) {
    int have = int(engine.findAll<ennemyManag>().size());
    if (have >= 6) break;
    engine.instantiate("fighter_enemy", {x, 0});
  }
  std::vector<ennemyManag*> enemies = engine.findAll<ennemyManag>();
  ASSERT_EQ(enemies.size(), 6u);

  PlayerDirection* player = nullptr;
  for (PlayerDirection* pd : engine.findAll<PlayerDirection>())
    if (pd->joueur) player = pd;
  ASSERT_NE(player, nullptr);

  auto& counter = engine.createObject("counter").addComponent<AbilityCounter>();
  counter.controllers = enemies;

  const Bounds bounds;
  const long long steps = soakSteps();
  int attacked = 0;
  std::vector<bool> everAttacked(enemies.size(), false);
  std::string firstFault;
  float highest = 0;
  for (long long done = 0; done < steps && firstFault.empty(); done += 50) {
    engine.runSteps(std::min<long long>(50, steps - done));
    for (hb::RigidBody* b : engine.findAll<hb::RigidBody>(true)) {
      const Vec2 p = b->position(), v = b->velocity();
      highest = std::max(highest, p.y);
      const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) &&
                          std::isfinite(v.y) && std::isfinite(b->rotation());
      if (!finite || !bounds.inside(p)) {
        firstFault = "step " + std::to_string(engine.time().stepCount) + ": body '" +
                     b->object().name() + "' of '" + b->object().root().name() + "' at (" +
                     std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
        break;
      }
    }
    for (size_t i = 0; i < enemies.size(); ++i)
      if (enemies[i]->AI_STATE == ennemyManag::Attack) everAttacked[i] = true;
  }
  EXPECT_EQ(firstFault, "");
  for (bool a : everAttacked) attacked += a;

  std::cout << "[soak] " << steps << " steps, " << attacked << "/" << enemies.size()
            << " enemies attacked, " << counter.starts << " ability starts, player health "
            << (player->Char ? player->Char->MaxHp : 0.0f) << ", highest body " << highest << "\n";
  // The idle player draws the enemies: each of them sees it and attacks at some point.
  if (steps >= 3000) {
    EXPECT_EQ(attacked, int(enemies.size()));
  }
}

} // namespace
