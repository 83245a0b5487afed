/*
 * Runs the boss's bomb and shield from two repeating timers. The bomb tick is the one that watches
 * health: it throws the bomb, starts the shield timer once and cancels both timers at death. The
 * methods are bound by name in awake(), since the timers call them by that name.
 */
#include "game/abilities/boss/bomb_boss.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/physics/effectors.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/boss/spider_grab.h"
#include "game/abilities/enemy/side_mask.h"
#include "game/core/attack/attack_class.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/world/objects/bomb_timer.h"

void bombBoss::awake() {
  bindMethod("bombCreate", &bombBoss::bombCreate);
  bindMethod("shieldCreate", &bombBoss::shieldCreate);
}

void bombBoss::start() { invokeRepeating("bombCreate", kBombPeriod, kBombPeriod); }

void bombBoss::play(size_t clip) {
  if (spiderGrab* g = scriptPlafonder.get()) g->playClip(clip, 1, 3000);
}

void bombBoss::bombCreate() {
  UnitLife* c = chara.get();
  // Keeps the division below from a zero or NaN full health. MAXHPt is the full amount here and
  // MaxHp the one that runs down: 940 of 1000 gives 0.94, enough for a bomb but not yet for the
  // shield.
  if (!c || !(c->MAXHPt > 0)) return;
  const float ratio = c->MaxHp / c->MAXHPt;
  if (ratio < kBombBelow)
    if (hb::RigidBody* b = bombs.get()) {
      hb::SceneObject& o = b->object();
      if (hb::RigidBody* at = c->centre.get()) b->setPosition(at->position());
      // Tag and layers are set before setActive(), so a bomb that was off appears already on its
      // side.
      o.setTag(std::string(ObjectTag));
      const int side = attack::sideHitLayer(c->Ally);
      o.setLayer(side);
      // Its blast goes on the same side layer, so it meets the boss's opponents only.
      if (auto* t = o.getComponent<BombTimer>())
        if (hb::SceneObject* blast = t->explosion.get()) blast->setLayer(side);
      o.setActive(true);
      play(4);
      if (const PlayerDirection* pd = c->playDir.get())
        b->addForce(pd->direction * kBombImpulse, hb::ForceMode::Impulse);
    }
  // The flag keeps later ticks from starting the shield timer again.
  if (!shield && ratio < kShieldBelow) {
    invokeRepeating("shieldCreate", kShieldFirst, kShieldPeriod);
    shield = true;
  }
  // Given no name, this ends the shield's timer along with this one.
  if (c->MaxHp <= 0) cancelInvoke();
}

void bombBoss::shieldCreate() {
  const UnitLife* c = chara.get();
  // The side is worked out anew at each raise, before the shield shows; without a unit it counts
  // as not allied.
  if (hb::PointForceField* fx = ae.get())
    fx->colliderMask = side_mask::opposing(fx->colliderMask, c && c->Ally);
  if (hb::SceneObject* s = Shield.get()) {
    if (c)
      if (const hb::RigidBody* at = c->centre.get()) s->setPosition(hb::Vec3{at->position(), 0});
    s->setActive(true);
  }
  play(5);
}
