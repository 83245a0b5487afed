#pragma once
// A flat floor with the shared audio source, the game camera and the scene's hit-particle
// pool; an owner fighter carrying the built-in strikes and a victim of the other side (both
// with their enemy controllers stopped, so only the test steers and starts things); and a
// probe that runs after every strike in each step, seeing what the strike has just written.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "content/attack/attack_content.h"
#include "content/weapons/loose_weapon.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/head_hit.h"
#include "game/core/attack/hit_pied.h"
#include "game/core/attack/hit_pied1.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "tests/support/fighter_fixture.h"

namespace kickstest {

inline void expectNear(hb::Vec2 a, hb::Vec2 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

class KickWorld : public ::testing::Test {
protected:
  KickWorld() {
    w.engine.instantiate("GameManage", {0, 0});
    w.ground();
    w.audioSource();
    hb::SceneObject& c = w.engine.createObject("Main Camera");
    c.setPosition(hb::Vec3{0, 0, -10});
    c.addComponent<hb::Camera>();
    cam = &c.addComponent<Cam>();
    content::placeWeaponList(w.engine);
    pool = w.engine.findFirst<weaponList>(true);
    owner = &fighter("player", {0, 0});
    victim = &fighter("enemy", {30, 0});
    headButt = owner->object().getComponent<Head_hit>();
    kick = owner->object().getComponent<hit_pied>();
    flying = owner->object().getComponent<hit_pied1>();
    limp(*victim);
    w.step(10); // settle on the floor
    probe = &w.probe([this] {
      ++n;
      if (each) each(n);
    });
  }

  PlayerDirection& fighter(const char* kind, hb::Vec2 at) {
    PlayerDirection& f = w.fighter(kind, at);
    if (auto* ai = f.object().getComponent<ennemyManag>()) ai->setEnabled(false);
    return f;
  }

  // A victim without its body scripts: a ragdoll whose own moves never drag a limb back after
  // the test has put it somewhere.
  static void limp(PlayerDirection& f) {
    for (auto& c : f.Char->scriptRemove)
      if (c) c->setEnabled(false);
    f.corpsScript1->setEnabled(false);
    f.corpsScript2->setEnabled(false);
  }

  // Starts a strike with the given aim; the probe counts its steps from 1 (the set-up step).
  void begin(BodyStrike& s, hb::Vec2 aim, std::function<void(int)> fn = {}) {
    owner->direction = aim;
    n = 0;
    each = std::move(fn);
    s.setEnabled(true);
  }
  // Steps until the strike has switched itself off (at most limit steps); the step it ended in.
  int runToEnd(BodyStrike& s, int limit = 80) {
    for (int i = 0; i < limit; ++i) {
      w.step(1);
      if (!s.enabled()) return n;
    }
    return -1;
  }

  // Teleports the victim's whole rig so that its torso's centre lies on p.
  void victimTorsoAt(hb::Vec2 p) {
    const hb::Vec2 off = victim->rb->position() - victim->object().position2();
    victim->object().setPosition(p - off);
    for (auto* b : victim->object().getComponentsInChildren<hb::RigidBody>()) b->setVelocity({});
  }

  // Puts a rig back standing still with its torso over x (velocities zeroed, aim idle).
  static void bringBack(PlayerDirection& f, float x) {
    f.direction = {};
    hb::SceneObject& root = f.object();
    const hb::Vec2 torso = f.rb->position();
    root.setPosition(root.position2() + hb::Vec2{x - torso.x, 1.5f - torso.y});
    for (auto* b : root.getComponentsInChildren<hb::RigidBody>()) {
      b->setVelocity({});
      b->setAngularVelocity(0);
    }
  }
  // Between two cases: the victim away, stuns run out, both rigs back and settled.
  void resetCase() {
    each = {};
    bringBack(*victim, 30);
    w.step(150);
    bringBack(*owner, 0);
    bringBack(*victim, 30);
    limp(*victim); // the end of a stun gave its scripts back
    w.step(40);
  }

  // A loose weapon from its template, far from everything.
  hb::RigidBody& looseWeapon(hb::Vec2 at = {-20, 0}) {
    hb::SceneObject* o = content::placeLooseWeapon(w.engine, at);
    return *o->getComponent<hb::RigidBody>();
  }
  static void put(hb::RigidBody& b, hb::Vec2 at) {
    b.object().setPosition(at);
    b.setVelocity({});
  }

  hbtest::FighterWorld w{11};
  Cam* cam = nullptr;
  weaponList* pool = nullptr;
  PlayerDirection* owner = nullptr;
  PlayerDirection* victim = nullptr;
  Head_hit* headButt = nullptr;
  hit_pied* kick = nullptr;
  hit_pied1* flying = nullptr;
  hbtest::StepProbe* probe = nullptr;
  int n = 0;
  std::function<void(int)> each;
};

} // namespace kickstest
