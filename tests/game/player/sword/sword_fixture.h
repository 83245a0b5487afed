#pragma once
// The fight scene with the player from the real rig with its ability controller, which equips the
// real sword template at its start; enemies from the real rig stand far off unless placed.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "content/attack/attack_content.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "game/player/combat_control.h"
#include "game/player/slice_pl.h"
#include "game/world/flow/game_manage.h"
#include "tests/support/fight_scene.h"
#include "tests/support/fighter_fixture.h"
#include "tests/support/temp_dir.h"

namespace swordtest {

class SwordWorld : public hbtest::FightTest {
protected:
  SwordWorld() : FightTest(11) {
    w.armPlayers = true;
    player = &w.fighter("player", {0, 0});
    cc = player->getComponent<combatControl>();
    w.step(5); // the controller's init (0.02 s) equips the sword; the rig settles
    sword = dynamic_cast<slicePl*>(cc ? cc->secAbility.get() : nullptr);
  }

  size_t plays(std::initializer_list<const char*> names) {
    size_t n = 0;
    for (const char* s : names) n += audio().playCount(s);
    return n;
  }

  // An enemy far from the player and from every other enemy.
  PlayerDirection& farEnemy(float maxHp = 1000) { return hbtest::farEnemy(w, enemies_++, maxHp); }

  // A record like the sword's own with changes (the sword then uses it).
  template <class F> void useRecord(F&& change) {
    Punch p = *sword->DataPunch;
    change(p);
    sword->DataPunch = std::make_shared<const Punch>(std::move(p));
  }

  // Starts a swing along d, as the main button does.
  void press(hb::Vec2 d = {1, 0}) {
    player->direction = d;
    cc->onPress(2);
  }

  // Presses, then steps until the use ends (at most maxSteps). afterSword(n) runs in step n of
  // the use (1 = set-up) right after the sword's script, where the world step's contacts of
  // that step would reach it. Returns the step in which the use ended (0: still running).
  int swing(const std::function<void(int)>& afterSword, hb::Vec2 d = {1, 0}, int maxSteps = 60) {
    int n = 0;
    auto& probe = w.probe([&] {
      if (afterSword) afterSword(n);
    });
    press(d);
    int ended = 0;
    for (int step = 1; step <= maxSteps && !ended; ++step) {
      n = step;
      w.step(1);
      if (!sword->enabled()) ended = step;
    }
    probe.fn = nullptr;
    w.engine.destroy(&probe.object());
    player->direction = {}; // the joystick let go
    return ended;
  }

  // A free, weightless body far above the floor, tagged and on a layer.
  hb::RigidBody& looseBody(std::string_view tag, int layer) {
    hb::SceneObject& o = w.engine.createObject(std::string(tag) + " body");
    o.setPosition(hb::Vec2{-30, 40 + 3.0f * float(loose_++)});
    o.setTag(std::string(tag));
    o.setLayer(layer);
    auto& rb = o.addComponent<hb::RigidBody>();
    rb.setGravityScale(0);
    o.addComponent<hb::BoxCollider>(hb::Vec2{0.3f, 0.3f}).setTrigger(true);
    return rb;
  }

  static void setHealth(UnitLife& l, float hp) { l.MaxHp = l.MAXHPt = hp; }

  PlayerDirection* player = nullptr;
  combatControl* cc = nullptr;
  slicePl* sword = nullptr;

private:
  int enemies_ = 0;
  int loose_ = 0;
};

} // namespace swordtest
