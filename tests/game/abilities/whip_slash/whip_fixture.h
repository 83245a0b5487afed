#pragma once
// A flat floor with the shared audio source, the game camera, the weapon register and a loose
// weapon body to clash with; whippers from their real template with their controller stopped,
// so that only the test starts their lashes.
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
#include "tests/support/fighter_fixture.h"

namespace whipslash {

class WhipSlash : public ::testing::Test {
protected:
  WhipSlash() {
    w.engine.service<hb::Platform>().setDataFolder(folder.path);
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
    hb::SceneObject& c = w.engine.createObject("Main Camera");
    c.setPosition(hb::Vec3{0, 0, -10});
    c.addComponent<hb::Camera>();
    cam = &c.addComponent<Cam>();
    content::placeWeaponList(w.engine);
    pool = w.engine.findFirst<weaponList>(true);
    hb::SceneObject& o = w.engine.createObject("OtherBlade");
    o.setTag(std::string(WeaponTag));
    o.setPosition(hb::Vec2{0, 50});
    otherBlade = &o.addComponent<hb::RigidBody>();
    otherBlade->setGravityScale(0);
    o.addComponent<hb::BoxCollider>(hb::Vec2{0.1f, 0.8f}).setTrigger(true);
  }

  // A whipper whose controller is stopped.
  PlayerDirection& whipper(hb::Vec2 at) {
    hb::SceneObject* o = w.engine.instantiate(content::WhipperTemplate, at);
    EXPECT_NE(o, nullptr);
    auto* ai = o->getComponent<ennemyManag>();
    ai->cancelInvoke();
    ai->setEnabled(false);
    return *o->getComponent<PlayerDirection>();
  }
  static whipSlice& lashOf(PlayerDirection& p) { return *p.object().getComponent<whipSlice>(); }
  // A still target far from everything else: its controller is stopped too.
  PlayerDirection& target(hb::Vec2 at, float hp = 100) {
    PlayerDirection& v = w.fighter("player", at);
    w.step(1);
    v.Char->MaxHp = v.Char->MAXHPt = hp;
    return v;
  }
  Punch& ownRecord(whipSlice& s) {
    auto r = std::make_shared<Punch>(*s.DataPunch);
    s.DataPunch = r;
    return *r;
  }
  int activeParticles() const {
    int n = 0;
    for (auto& p : pool->particleEffect)
      if (p && p->object().activeSelf()) ++n;
    return n;
  }
  hb::AudioService& audio() { return w.engine.service<hb::AudioService>(); }

  // One use aimed along `aim` (see attacktest::UseRunner).
  int run(whipSlice& s, const std::function<void(int)>& onStep, hb::Vec2 aim = {1, 0},
          int limit = 200) {
    return runner.run(s, onStep, aim, limit);
  }

  attacktest::TempFolder folder;
  hbtest::FighterWorld w{11};
  attacktest::UseRunner runner{w};
  Cam* cam = nullptr;
  weaponList* pool = nullptr;
  hb::RigidBody* otherBlade = nullptr;
};

} // namespace whipslash
