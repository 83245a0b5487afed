// Soak of the arcade: the real arcade scene for ten simulated minutes, the player carried from
// room to room, each room's fight left to run a few seconds before its enemies fall, the bosses
// among them; a player's death is met with the continue button, which starts the run again.
// Nothing may crash, no value may turn NaN, no body may leave the rooms and the scene's object
// count must stay bounded. HB_SOAK_STEPS overrides the number of fixed steps.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "content/world/rooms.h"
#include "game/player/combat_control.h"
#include "tests/game/world/arcade/arcade_fixture.h"
#include "tests/soak/soak_steps.h"

using namespace arcadetest;

namespace {

using soak::soakSteps;

// The rooms' reach around their origins: the tallest column with its slabs is under 300 units
// above or below the floor line it starts on.
constexpr float kRoomReach = 300;
// Objects the scene may hold: the hall, the kept rooms with their fighters, pools and effects.
constexpr size_t kMaxObjects = 3000; // about twice what ten minutes reach

class ArcadeSoak : public ArcadeTest {
protected:
  // A body outside the hall and the kept rooms, or not finite; empty when all are in.
  std::string outsider() {
    float left = -40, right = content::ArcadeHallEnd, low = 0, high = 0;
    for (const auto& z : zones()->ZoneCreated) {
      if (!z) continue;
      right = std::max(right, z->position2().x);
      low = std::min(low, z->position2().y);
      high = std::max(high, z->position2().y);
    }
    if (hb::SceneObject* w = run()->wayOn()) right = std::max(right, w->position2().x);
    right += 50, low -= kRoomReach, high += kRoomReach;
    for (hb::RigidBody* b : e().findAll<hb::RigidBody>(true)) {
      const hb::Vec2 p = b->position(), v = b->velocity();
      const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) &&
                          std::isfinite(v.y) && std::isfinite(b->rotation());
      if (finite && p.x > left && p.x < right && p.y > low && p.y < high) continue;
      return "body '" + b->object().name() + "' of '" + b->object().root().name() + "' at (" +
             std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    }
    return "";
  }
};

TEST_F(ArcadeSoak, TenMinutesOfRoomsBossesAndContinues) {
  play(11, 79);
  const long long total = soakSteps();
  constexpr int kFight = 300; // steps each room's fight runs before its enemies fall
  int rooms = 0, continues = 0, sinceRoom = 0;
  size_t maxObjects = 0;
  std::string fault;
  for (long long done = 0; done < total && fault.empty(); done += 50) {
    step(50);
    sinceRoom += 50;
    if (auto* cc = e().findFirst<combatControl>(); cc && cc->life() && cc->life()->InstantDeath) {
      cc->ContinueOption(); // starts the run again from the hall
      step(60);
      done += 60;
      ++continues;
      sinceRoom = 0;
      ASSERT_NE(run(), nullptr);
      continue;
    }
    fault = outsider();
    maxObjects = std::max(maxObjects, e().objectCount());
    if (sinceRoom < kFight) {
      // Stand at the way on, where the room's fighters come.
      if (hb::SceneObject* w = run()->wayOn(); w && sinceRoom == 50)
        carryPlayerTo(w->position2() + hb::Vec2{-6, 0.3f});
      continue;
    }
    killEnemies();
    if (hb::SceneObject* w = run()->wayOn(); w && !w->activeSelf()) {
      const int made = run()->made;
      carryPlayerTo(w->position2() + hb::Vec2{1.5f, 0.3f});
      step(5);
      done += 5;
      if (run()->made > made) ++rooms, sinceRoom = 0;
    }
  }
  EXPECT_EQ(fault, "");
  EXPECT_LE(maxObjects, kMaxObjects);
  EXPECT_GT(rooms, 20) << "the run went on (" << continues << " continues)";
}

} // namespace
