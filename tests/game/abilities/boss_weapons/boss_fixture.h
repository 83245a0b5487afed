#pragma once
// A flat floor with the shared audio source, the game camera, the hit-particle pool, a loose
// weapon body to clash with, and bosses from their real templates with their controllers
// stopped, so only the test starts their abilities.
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
#include "tests/support/fighter_fixture.h"

namespace bosstest {

class BossWorld : public ::testing::Test {
protected:
  BossWorld() {
    if (std::getenv("HB_DEBUGLOG")) hb::log::setMinLevel(hb::log::Level::Debug);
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

  // A boss of the template with its controller stopped.
  PlayerDirection& boss(const char* templ, hb::Vec2 at) {
    hb::SceneObject* o = w.engine.instantiate(templ, at);
    EXPECT_NE(o, nullptr);
    auto* ai = o->getComponent<ennemyManag>();
    ai->cancelInvoke();
    ai->setEnabled(false);
    return *o->getComponent<PlayerDirection>();
  }
  // The ability's record, copied so the test may change it.
  template <class S> Punch& ownRecord(S& s) {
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
  // One use aimed along `aim` (see attacktest::UseRunner).
  template <class S, class F> int run(S& s, F onStep, hb::Vec2 aim = {1, 0}, int limit = 300) {
    return runner.run(s, onStep, aim, limit);
  }
  // How many times the clip was played so far.
  int heard(const std::string& clip) {
    int n = 0;
    for (auto& r : w.engine.service<hb::AudioService>().plays()) n += r.clipName == clip;
    return n;
  }
  // Settles every fighter made so far (call after making them, before the first use).
  void settle(int steps = 20) { w.step(steps); }

  attacktest::TempFolder folder;
  hbtest::FighterWorld w{7};
  attacktest::UseRunner runner{w};
  Cam* cam = nullptr;
  weaponList* pool = nullptr;
  hb::RigidBody* otherBlade = nullptr;
};

} // namespace bosstest
