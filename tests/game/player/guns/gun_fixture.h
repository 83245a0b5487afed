#pragma once
// The fight scene with the player from the real rig with its ability controller (stamina full), and
// enemies from the real rig standing still; a gun is equipped through the controller from its real
// template.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/attack/attack_content.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "game/player/combat_control.h"
#include "game/world/flow/game_manage.h"
#include "tests/support/fight_scene.h"
#include "tests/support/fighter_fixture.h"
#include "tests/support/temp_dir.h"

namespace guntest {

class PowerWorld : public hbtest::FightTest {
protected:
  PowerWorld() : FightTest(13) {
    w.armPlayers = true;
    player = &w.fighter("player", {0, 0});
    cc = player->getComponent<combatControl>();
    w.step(5); // the controller's init (0.02 s) equips the sword; the rig settles
    cc->stam = 1;
  }

  // Equips power p through slot 0 and returns its ability as T (null if it is not one).
  template <class T> T* equip(int p) {
    cc->stam = 1;
    cc->AbilitiesNum[0] = p;
    cc->equipPower(p);
    return dynamic_cast<T*>(cc->secAbility.get());
  }

  // Presses slot 0 with the joystick at d, as the player does.
  void press(hb::Vec2 d) {
    player->direction = d;
    cc->onPress(0);
  }

  // A still enemy (its controller stopped) with plenty of health.
  PlayerDirection& enemyAt(hb::Vec2 at, float hp = 1000) {
    PlayerDirection& e = FightTest::enemyAt(at);
    w.step(1);
    e.Char->MaxHp = e.Char->MAXHPt = hp;
    return e;
  }

  // Steps until `ability` is disabled (at most limit steps); fn(n) runs in step n after every
  // component that existed before the call. Returns the step it ended in (0: still running).
  template <class A> int runUse(A& ability, const std::function<void(int)>& fn, int limit = 200) {
    int n = 0;
    auto& probe = w.probe([&] {
      if (fn) fn(n);
    });
    int ended = 0;
    for (int i = 1; i <= limit && !ended; ++i) {
      n = i;
      w.step(1);
      if (!ability.enabled()) ended = i;
    }
    probe.fn = nullptr;
    w.engine.destroy(&probe.object());
    return ended;
  }

  PlayerDirection* player = nullptr;
  combatControl* cc = nullptr;
};

} // namespace guntest
