/*
 * Grips, reels in and brings home the shot hand, driven by three flags: shoot (armed by
 * spiderGrab), contact and contactPlayer. The trigger callback only latches and throws; damage,
 * reeling and the return force are applied in fixedUpdate(). When the hand is home it clears the
 * flags and moves the ability's own time to one step before AttackTime, so spiderGrab does the
 * resolving.
 */
#include "game/abilities/boss/spider_touch.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/boss/spider_grab.h"
#include "game/core/body/body_constants.h"
#include "game/core/life/unit_life.h"

// Only these two pairings grip a limb; the boss's own side and other layers are ignored.
bool spiderTouch::opposing(int otherLayer) const {
  const int own = object().layer();
  return (otherLayer == PlayerSideLayer && own == EnemySideHitboxLayer) ||
         (otherLayer == EnemySideLayer && own == PlayerSideHitboxLayer);
}

void spiderTouch::latch() {
  if (spiderGrab* g = spGrab.get()) g->playClip(2, 1, 3000);
  // A grip restarts the return force from nothing, and the zeroed time below waives the remaining
  // grip steps, so the grab can end as soon as hand and body meet.
  forceReturn = 0;
  if (hb::RigidBody* h = rb.get()) h->setVelocity({});
  contact = true;
  time = 0;
}

void spiderTouch::onTriggerEnter(hb::Collider& other) {
  // Only a hand that is out grips: a resting hand brushing the ground or a passer-by does not.
  if (!shoot || contact) return;
  hb::SceneObject& o = other.object();
  if (o.compareTag(GroundTag) || o.compareTag(ObjectTag) || o.compareTag(WeaponTag)) {
    latch();
    return;
  }
  if (!o.compareTag(BodyPartTag) || !opposing(o.layer())) return;
  hb::log::debug(object().name(), ": grip on layer ", o.layer(), " from layer ", object().layer());
  chara = o.getComponentInParent<UnitLife>();
  // A limb with no life above it is still gripped, but nothing is thrown or hurt.
  if (UnitLife* c = chara.get())
    if (hb::RigidBody* torso = c->centre.get(); torso && spGrab)
      torso->addForce(spGrab->dirHit * kThrowImpulse, hb::ForceMode::Impulse);
  latch();
  contactPlayer = true;
}

void spiderTouch::fixedUpdate() {
  time -= 1;
  hb::RigidBody* h = rb.get();
  spiderGrab* g = spGrab.get();
  if (contact) {
    if (contactPlayer) {
      // Cleared before the damage, so one grip hurts once although contact stays set.
      contactPlayer = false;
      if (UnitLife* c = chara.get(); c && g && g->DataPunch) {
        const Punch& p = *g->DataPunch;
        c->ApplyDamage(p.Damage);
        if (UnitLife* still = chara.get()) still->StunActivate(p.StunTime);
        g->playClip(3, 1, 3000);
      }
    }
    // The pull grows with the distance: at force 3, a body 4 units away is drawn with 12 and one
    // at the hand with nothing.
    if (h)
      for (hb::RigidBody* b : {corps.get(), corps2.get()})
        if (b) b->addForce((h->position() - b->position()) * force);
  }
  if (!shoot || !h) return;
  h->addRelativeForce({0, forceReturn});
  const hb::RigidBody* c = corps.get();
  // Home means within about 2.2 units of corps.
  if (c && (h->position() - c->position()).sqrMagnitude() < kBackDistance2 && time <= 0) {
    if (g && g->DataPunch) g->time = g->DataPunch->AttackTime - 1;
    contact = contactPlayer = shoot = false;
  }
  // A light drag rather than a hard cap: above a speed of about 22.4 the hand loses roughly a
  // thousandth of it per step.
  if (h->velocity().sqrMagnitude() > kFastHand2) h->setVelocity(h->velocity() / kHandBrake);
  forceReturn += kReturnGrowth;
}
