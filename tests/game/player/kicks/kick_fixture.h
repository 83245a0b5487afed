#pragma once
// A flat floor with the shared audio source, the game camera and the scene's weapon register;
// the player from the real rig, its controller equipping the real flying-kick template (power
// 1 in slot 0); far, still enemies from the real rig. Two probes frame the kick's script in
// every step: `before` runs ahead of it, `after` right behind it (before the world step, where
// a contact of that step would reach it).
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "content/attack/attack_content.h"
#include "content/powers/player_kicks.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/pied.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "game/player/combat_control.h"
#include "game/player/flying_kick.h"
#include "tests/support/fight_scene.h"
#include "tests/support/fighter_fixture.h"
#include "tests/support/temp_dir.h"

namespace kicktest {

// What a fighter's scripts are doing: balances, legs, feet.
struct Scripts {
  bool balances, legs, feet;
  static Scripts of(const PlayerDirection& pd) {
    return {pd.corpsScript1->enabled() && pd.corpsScript2->enabled(),
            pd.jambe_1->enabled() && pd.jambe_2->enabled(),
            pd.piedScript1->enabled() && pd.piedScript2->enabled()};
  }
  bool allOn() const { return balances && legs && feet; }
  bool allOff() const { return !balances && !legs && !feet; }
};

class KickWorldBase : public ::testing::Test {
protected:
  // Builds the floor, camera, pool and the player; `armed` lets the controller equip powers.
  // No floor unless asked: the fighters fall freely, so nothing lands and bounces a kick.
  void buildWorld(bool armed, bool floor = false) {
    const hbtest::FightScene s = hbtest::buildFightScene(w, floor);
    source = s.source;
    cam = s.cam;
    pool = s.pool;
    w.armPlayers = armed;
    player = &w.fighter("player", {0, 0});
    cc = player->getComponent<combatControl>();
  }

  // The probes around an ability created between the two calls.
  void probeBefore() {
    before = &w.probe([this] {
      if (beforeFn) beforeFn(n);
    });
  }
  void probeAfter() {
    after = &w.probe([this] {
      if (afterFn) afterFn(n);
    });
  }

  hb::AudioService& audio() { return w.engine.service<hb::AudioService>(); }

  // A still enemy far from the player and from every other enemy.
  PlayerDirection& farEnemy(float maxHp = 1000) { return hbtest::farEnemy(w, enemies_++, maxHp); }

  // A weightless body tagged as an object, far above the floor.
  hb::RigidBody& looseObject(bool isStatic = false) {
    hb::SceneObject& o = w.engine.createObject("Crate");
    o.setPosition(hb::Vec2{-30, 40 + 3.0f * float(loose_++)});
    o.setTag(std::string(ObjectTag));
    auto& rb = o.addComponent<hb::RigidBody>();
    rb.setGravityScale(0);
    if (isStatic) rb.setBodyType(hb::BodyType::Static);
    o.addComponent<hb::BoxCollider>(hb::Vec2{0.4f, 0.4f}).setTrigger(true);
    return rb;
  }

  // Steps on in the current use: `n` is the step of the use (1 = set-up, counted from the
  // last press); beforeFn / afterFn run around the ability's script in each step. Stops when
  // stop(n) is true or after maxSteps.
  void run(int maxSteps, const std::function<bool(int)>& stop = {}) {
    for (int s = 1; s <= maxSteps; ++s) {
      ++n;
      w.step(1);
      if (stop && stop(n)) break;
    }
  }

  void setVelocityOf(const hb::Ref<hb::RigidBody>& b, hb::Vec2 v) {
    if (b) b->setVelocity(v);
  }

  hbtest::FighterWorld w{7};
  hb::AudioSource* source = nullptr;
  Cam* cam = nullptr;
  weaponList* pool = nullptr;
  PlayerDirection* player = nullptr;
  combatControl* cc = nullptr;
  hbtest::StepProbe* before = nullptr;
  hbtest::StepProbe* after = nullptr;
  std::function<void(int)> beforeFn, afterFn;
  int n = 0;

private:
  int enemies_ = 0;
  int loose_ = 0;
};

// The flying kick equipped as power 1 in slot 0.
class KickWorld : public KickWorldBase {
protected:
  explicit KickWorld(bool floor = false) {
    buildWorld(true, floor);
    w.step(5); // the controller's init equips the sword; the rig settles
    probeBefore();
    cc->stam = 1; // without stamina the controller forces the sword back
    cc->AbilitiesNum[0] = 1;
    cc->equipPower(1);
    kick = dynamic_cast<Hit_one1*>(cc->secAbility.get());
    probeAfter();
    w.step(1);
  }

  const Punch& rec() const { return *kick->DataPunch; }

  // Presses the slot button along d (held until release()).
  void press(hb::Vec2 d = {1, 0}) {
    n = 0;
    cc->stam = 1;
    player->direction = d;
    cc->onPress(0);
  }
  void release() { cc->onRelease(0); }

  Hit_one1* kick = nullptr;
};

// The same with a floor 3 units under the player's feet.
class KickOverFloor : public KickWorld {
protected:
  KickOverFloor() : KickWorld(false) { w.ground({{-100, -3}, {100, -3}}); }
};

// A bare-handed player in free fall with an ability added to its body by `add`, between the
// two probes. Nothing enables these abilities in the game's own code: start() does.
template <class A> class BodyAbilityWorld : public KickWorldBase {
protected:
  template <class F> explicit BodyAbilityWorld(F&& add) {
    buildWorld(false);
    w.step(5);
    // The rig carries its own; a fresh one is added between the probes.
    if (auto* own = player->getComponent<A>()) {
      w.engine.destroy(own);
      w.engine.flushDestroys();
    }
    probeBefore();
    ability = &add(player->object(), *player);
    probeAfter();
    w.step(1);
  }
  const Punch& rec() const { return *ability->DataPunch; }
  void start(hb::Vec2 d = {1, 0}) {
    n = 0;
    player->direction = d;
    ability->setEnabled(true);
  }
  A* ability = nullptr;
};

} // namespace kicktest
