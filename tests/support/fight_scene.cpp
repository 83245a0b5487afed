/*
 * Assembles the fight tests' scene inside a FighterWorld the caller owns and hands back raw
 * pointers into it, good only while those objects live. buildFightScene comes first, from the
 * FightTest constructor; the helpers then add single bodies on top. They still an enemy in two
 * ways: farEnemy only cancels its controller's pending invokes, while enemyAt and stopped disable
 * the controller as well.
 */
#include "tests/support/fight_scene.h"

#include "content/attack/attack_content.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"

namespace hbtest {

FightScene buildFightScene(FighterWorld& w, bool floor) {
  FightScene s;
  w.engine.instantiate("GameManage", {0, 0});
  if (floor) w.ground();
  s.source = w.audioSource().getComponent<hb::AudioSource>();
  hb::SceneObject& c = w.engine.createObject("Main Camera");
  c.setPosition(hb::Vec3{0, 0, -10});
  c.addComponent<hb::Camera>();
  s.cam = &c.addComponent<Cam>();
  content::placeWeaponList(w.engine);
  s.pool = w.engine.findFirst<weaponList>(true);
  return s;
}

hb::RigidBody& looseBlade(FighterWorld& w) {
  hb::SceneObject& o = w.engine.createObject("OtherBlade");
  o.setTag(std::string(WeaponTag));
  o.setPosition(hb::Vec2{0, 50});
  auto& rb = o.addComponent<hb::RigidBody>();
  // Without gravity the blade stays at y 50 until a test moves it.
  rb.setGravityScale(0);
  o.addComponent<hb::BoxCollider>(hb::Vec2{0.1f, 0.8f}).setTrigger(true);
  return rb;
}

PlayerDirection& farEnemy(FighterWorld& w, int index, float maxHp) {
  // On the default ground, which ends at x 100, index 4 (x 88) is the last with floor on both
  // sides; index 5 lands on the edge.
  PlayerDirection& e = w.fighter("enemy", {40 + 12.0f * float(index), 0});
  if (auto* ai = e.object().getComponent<ennemyManag>()) ai->cancelInvoke();
  w.step(1);
  // Written after the step, since the life's start runs in it and could overwrite an earlier
  // value.
  e.Char->MaxHp = e.Char->MAXHPt = maxHp;
  return e;
}

int activeParticles(const weaponList& pool) {
  int n = 0;
  for (const auto& p : pool.particleEffect)
    if (p && p->object().activeSelf()) ++n;
  return n;
}

PlayerDirection& FightTest::stopped(const std::string& templateName, hb::Vec2 at) {
  return *w.stoppedKind(templateName, at).getComponent<PlayerDirection>();
}

PlayerDirection& FightTest::enemyAt(hb::Vec2 at) {
  PlayerDirection& e = w.fighter("enemy", at);
  if (auto* m = e.object().getComponent<ennemyManag>()) {
    m->cancelInvoke();
    m->setEnabled(false);
  }
  return e;
}

} // namespace hbtest
