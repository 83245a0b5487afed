/*
 * Carries one projectile flight from activation to deactivation. Enabling disarms the hit
 * collider, records the velocity as dir and schedules the arming call. A body part contact is only
 * noted in touchedLimb and TouchPlayer; the next fixedUpdate applies its effect through
 * resolveHit. Weapon, object and ground contacts and resolved hits all end in stop(), which
 * deactivates the object and shows a hit particle.
 */
#include "game/world/objects/thought.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/attack_class.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"

void thought::awake() {
  bindMethod("initHitbox", &thought::initHitbox);
  source = engine().findFirst<hb::AudioSource>();
  camData = engine().findFirst<Cam>();
  lookUpPool();
}

void thought::lookUpPool() {
  // Search is set only once a weaponList is found, so a failed look-up is tried again at the next
  // particle().
  if (Search) return;
  if (weaponList* w = engine().findFirst<weaponList>(true)) {
    partPunch = w->particleEffect;
    Search = true;
  }
}

void thought::onEnable() {
  if (Hitbox) Hitbox->setEnabled(false);
  hb::RigidBody* body = getComponent<hb::RigidBody>();
  dir = body ? body->velocity() : hb::Vec2{};
  // Zero velocity, or no rigid body, leaves this false, and fixedUpdate then keeps looking for a
  // first flight velocity.
  dirSeen_ = dir.sqrMagnitude() > 0;
  TouchPlayer = false;
  invoke("initHitbox", timeHitBox);
}

void thought::onDisable() {
  if (Hitbox) Hitbox->setEnabled(false);
  // A call left from an earlier flight would arm a recycled projectile too early.
  cancelInvoke("initHitbox");
}

void thought::initHitbox() {
  if (Hitbox) Hitbox->setEnabled(true);
}

void thought::stop() {
  object().setActive(false);
  particle();
  TouchPlayer = false;
}

void thought::onTriggerEnter(hb::Collider& other) {
  hb::SceneObject& o = other.object();
  if (o.compareTag(BodyPartTag)) {
    // A later contact overwrites an earlier one, so two limbs touched before the same step give
    // one hit, on the last.
    touchedLimb = &other;
    TouchPlayer = true;
  }
  if (o.compareTag(WeaponTag) || o.compareTag(ObjectTag)) {
    // stop() clears TouchPlayer, so this contact also cancels a body part hit still waiting for
    // its step.
    stop();
    play(soundCollSol);
  }
  if (o.compareTag(GroundTag)) stop();
  if (o.layer() == LooseObjectLayer) play(soundCollSol);
}

void thought::fixedUpdate() {
  // A launcher that activates before pushing leaves dir at zero: take the first flight velocity.
  if (!dirSeen_)
    if (hb::RigidBody* body = getComponent<hb::RigidBody>();
        body && body->velocity().sqrMagnitude() > 0) {
      dir = body->velocity();
      dirSeen_ = true;
    }
  if (TouchPlayer) resolveHit();
}

void thought::resolveHit() {
  play(soundColHit);
  hb::Collider* limb = touchedLimb.get();
  uni = limb ? limb->object().getComponentInParent<UnitLife>() : nullptr;
  if (UnitLife* life = uni.get()) {
    if (PlayerDirection* body = life->playDir.get())
      if (hb::RigidBody* torso = body->rb.get()) torso->setVelocity(kPush * dir);
    UnitLife* from = sender.get();
    if (!from)
      hb::log::warnOnce("thought:nosender", object().name(),
                        ": no sender; the projectile fights for the enemies");
    // Without a sender ally is false, so the player's side is the foe. A limb on neither side's
    // layer gets the push but no damage or heal.
    const bool ally = from && from->Ally;
    const int foe = ally ? EnemySideLayer : PlayerSideLayer;
    const int own = ally ? PlayerSideLayer : EnemySideLayer;
    const int layer = limb->object().layer();
    if (layer == foe) {
      life->ApplyDamage(Damage);
      life->StunActivate(StunTime);
    } else if (layer == own) {
      // Must come before the heal, which reads DamageRes as the enlargement leaves it: Damage 10
      // and DamageRes 2 pass -40.
      life->BiggerReverseTimer();
      // A heal of twice the damage in health points, whatever resistance the enlargement gave.
      life->ApplyDamage(-2 * Damage * life->DamageRes);
      life->stunRes *= 2;
    }
  } else {
    hb::log::warnOnce("thought:nolife", object().name(),
                      ": touched body part has no UnitLife; no effect");
  }
  // Reached with or without a UnitLife; clearing TouchPlayer here keeps the hit from being
  // resolved again.
  stop();
}

void thought::particle() {
  lookUpPool();
  hb::Color c = hb::Color::white();
  if (auto* s = getComponent<hb::SpriteView>()) c = s->color;
  attack::takeHitParticle(partPunch, c, object().position2());
}

void thought::play(const ListSounds& list) {
  hb::Engine& e = engine();
  if (!source) source = e.findFirst<hb::AudioSource>();
  if (!camData) camData = e.findFirst<Cam>();
  attack::playOneAt(source.get(), camData.get(), list, object().position2(),
                    sound::shot::kProjectileRatio, sound::shot::kProjectileVolume, e.random());
}
