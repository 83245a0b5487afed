#pragma once
// The fight scene with a loose weapon body to clash with, and bosses from their real templates
// with their controllers stopped, so only the test starts their abilities.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/attack/attack_content.h"
#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "tests/game/core/attack/attack_fixture.h"
#include "tests/support/fight_scene.h"
#include "tests/support/fighter_fixture.h"

namespace bosstest {

class BossWorld : public hbtest::FightTest {
protected:
  BossWorld() : FightTest(7), otherBlade(&hbtest::looseBlade(w)) {
    if (std::getenv("HB_DEBUGLOG")) hb::log::setMinLevel(hb::log::Level::Debug);
  }

  // A boss of the template with its controller stopped.
  PlayerDirection& boss(const char* templ, hb::Vec2 at) { return stopped(templ, at); }
  // One use aimed along `aim` (see attacktest::UseRunner).
  template <class S, class F> int run(S& s, F onStep, hb::Vec2 aim = {1, 0}, int limit = 300) {
    return runner.run(s, onStep, aim, limit);
  }
  // How many times the clip was played so far.
  int heard(const std::string& clip) {
    int n = 0;
    for (auto& r : audio().plays()) n += r.clipName == clip;
    return n;
  }
  // Settles every fighter made so far (call after making them, before the first use).
  void settle(int steps = 20) { w.step(steps); }

  attacktest::UseRunner runner{w};
  hb::RigidBody* otherBlade = nullptr;
};

} // namespace bosstest
