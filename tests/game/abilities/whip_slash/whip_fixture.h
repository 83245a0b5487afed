#pragma once
// The fight scene with a loose weapon body to clash with; whippers from their real template with
// their controller stopped, so that only the test starts their lashes.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/attack/attack_content.h"
#include "content/enemies/whipper.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/line_strip.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/dash.h"
#include "game/abilities/enemy/whip_slice.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "tests/game/core/attack/attack_fixture.h"
#include "tests/support/fight_scene.h"
#include "tests/support/fighter_fixture.h"

namespace whipslash {

class WhipSlash : public hbtest::FightTest {
protected:
  WhipSlash() : FightTest(11), otherBlade(&hbtest::looseBlade(w)) {}

  // A whipper whose controller is stopped.
  PlayerDirection& whipper(hb::Vec2 at) { return stopped(content::WhipperTemplate, at); }
  static whipSlice& lashOf(PlayerDirection& p) { return *p.object().getComponent<whipSlice>(); }
  // A still target far from everything else: its controller is stopped too.
  PlayerDirection& target(hb::Vec2 at, float hp = 100) {
    PlayerDirection& v = w.fighter("player", at);
    w.step(1);
    v.Char->MaxHp = v.Char->MAXHPt = hp;
    return v;
  }

  // One use aimed along `aim` (see attacktest::UseRunner).
  int run(whipSlice& s, const std::function<void(int)>& onStep, hb::Vec2 aim = {1, 0},
          int limit = 200) {
    return runner.run(s, onStep, aim, limit);
  }

  attacktest::UseRunner runner{w};
  hb::RigidBody* otherBlade = nullptr;
};

} // namespace whipslash
