#pragma once
// The fight scene (tests/support/fight_scene.h) with fighters from the real rig; plus a plain
// strike ability on the common step script and a free-moving probe body that carries its hit box.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/attack/attack_content.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/attack_class.h"
#include "game/core/attack/hit_box.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/game_manage.h"
#include "tests/support/fight_scene.h"
#include "tests/support/fighter_fixture.h"
#include "tests/support/temp_dir.h"

namespace attacktest {

// A strike that uses the common script as it stands, with a hit box object.
class Strike : public AbilityBase {
public:
  hb::Ref<hb::SceneObject> hitbox;
  hb::SceneObject* hitBoxObject() const override { return hitbox.get(); }
};

// Records what hit boxes and weapons report, without acting on it.
class Listener : public AbilityBase {
public:
  struct Report {
    char kind; // 'e' character, 's' ground, 'o' object
    UnitLife* life;
    hb::RigidBody* body;
    hb::Vec2 pos;
  };
  std::vector<Report> reports;
  void contactEnnemy(UnitLife* l, hb::RigidBody* b) override { reports.push_back({'e', l, b, {}}); }
  void contactSol(hb::Vec2 p, hb::RigidBody* b) override {
    reports.push_back({'s', nullptr, b, p});
  }
  void contactObject(hb::RigidBody* b) override { reports.push_back({'o', nullptr, b, {}}); }
  void fixedUpdate() override {}
  std::string kinds() const {
    std::string s;
    for (auto& r : reports) s += r.kind;
    return s;
  }
};

// A fresh data folder for one test, removed after it.
struct TempFolder {
  hbtest::TempDir dir;
  const std::filesystem::path& path = dir.path();
};

// Runs one use of an ability at a time in a fighter world: the ability is aimed and enabled,
// and `onStep(step)` runs after the ability's own step script of each step (so a contact made
// there is resolved at the end of the next step). run() returns the step in which the use
// ended (-1: none within the limit). Make it after every fighter of the test: its probe runs
// after the components that exist when it is made.
class UseRunner {
public:
  explicit UseRunner(hbtest::FighterWorld& w) : w_(w) {}
  template <class S, class F> int run(S& s, F onStep, hb::Vec2 aim = {1, 0}, int limit = 200) {
    if (!probe_)
      probe_ = &w_.probe([this] {
        if (stepN_ > 0 && stepFn_) stepFn_(stepN_);
      });
    stepFn_ = onStep;
    s.playMove->direction = aim;
    s.setEnabled(true);
    int end = -1;
    for (int i = 1; i <= limit; ++i) {
      stepN_ = i;
      w_.step(1);
      if (!s.enabled()) {
        end = i;
        break;
      }
    }
    stepN_ = 0;
    stepFn_ = nullptr;
    return end;
  }

private:
  hbtest::FighterWorld& w_;
  hbtest::StepProbe* probe_ = nullptr;
  std::function<void(int)> stepFn_;
  int stepN_ = 0;
};

// Teleports a probe body (at rest) onto a point.
inline void put(hb::SceneObject& o, hb::Vec2 at) {
  o.setPosition(at);
  if (auto* rb = o.getComponent<hb::RigidBody>()) rb->setVelocity({});
}

class AttackWorld : public hbtest::FightTest {
protected:
  AttackWorld() : FightTest(7) {}

  // A record with the given timings and plain values.
  static PunchPtr record(int hitbox, int prep, int attack, int recovery) {
    Punch p;
    p.HitboxTime = hitbox;
    p.PrepTime = prep;
    p.AttackTime = attack;
    p.RecoveryTime = recovery;
    p.knockbackCenter = 4;
    p.knockbackTouch = 7;
    p.Damage = 5;
    p.StunTime = 1.7f;
    p.PowerCheck = 0.3f;
    p.CheckTime = 6;
    p.sounds = {content::attackClip("whoosh"), content::attackClip("hit")};
    return std::make_shared<const Punch>(std::move(p));
  }

  // A dynamic, weightless box far above the floor; it carries hit boxes and weapons and is
  // teleported onto targets.
  hb::SceneObject& probeBody(const std::string& name, int layer, hb::Vec2 size = {0.3f, 0.3f},
                             bool trigger = false) {
    hb::SceneObject& o = w.engine.createObject(name);
    o.setPosition(park());
    o.setLayer(layer);
    auto& rb = o.addComponent<hb::RigidBody>();
    rb.setGravityScale(0);
    rb.setMass(0.2f);
    auto& c = o.addComponent<hb::BoxCollider>(size);
    c.setTrigger(trigger);
    return o;
  }
  hb::Vec2 park() { return {0, 60 + 5.0f * float(parked_++)}; }
  // The strike on owner's root with a probe hit box that reports to it.
  Strike& strike(PlayerDirection& owner, PunchPtr rec) {
    auto& s = owner.object().addComponent<Strike>();
    s.setEnabled(false);
    s.playMove = &owner;
    s.DataPunch = std::move(rec);
    hb::SceneObject& box = probeBody("strike hitbox", PlayerSideHitboxLayer);
    box.addComponent<HitBoxDefault>().Ability = &s;
    box.setActive(false);
    s.hitbox = &box;
    return s;
  }

private:
  int parked_ = 0;
};

} // namespace attacktest
