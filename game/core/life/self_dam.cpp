/*
 * Turns the contacts of a thrown body into damage, stun and sound. A struck limb is only recorded
 * by onTriggerEnter, which enables the component; the next fixedUpdate resolves the strike from
 * the torso's velocity and switches the trigger object and the component off. Ground and object
 * contacts are settled at once inside the trigger callback. TouchPlayer carries the pending strike
 * from one method to the other, and both scale their volume by squared speed and distance before
 * calling playFrom.
 */
#include "game/core/life/self_dam.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "game/core/attack/attack_class.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/life_links.h"
#include "game/core/life/unit_life.h"
#include "game/core/records/shared_records.h"

namespace {

constexpr float kSelfDamageDivisor = 200;
constexpr float kStrikeDivisor = 150;
constexpr float kStrikeMinSpeed2 = 5;
constexpr float kLaunch = 10;
constexpr float kBrake = 1.5f;
constexpr float kCollVolumeDivisor = 6000;
constexpr float kHitVolumeDivisor = 700;

// The authored centre wins over the body controller's rb. The result is null when the character
// has neither, so callers test it.
hb::RigidBody* torsoOf(const UnitLife& life) {
  if (life.centre) return life.centre.get();
  return life.playDir ? life.playDir->rb.get() : nullptr;
}

} // namespace

void selfDam::awake() {
  if (!self) self = object().getComponentInParent<UnitLife>();
  if (!rbCentre && self) rbCentre = torsoOf(*self);
  init();
}

void selfDam::init() {
  if (weaponList* w = engine().findFirst<weaponList>(true)) {
    partPunch = w->particleEffect;
    // Set only when a list was found, so particlePro repeats the lookup until there is one.
    Search = true;
  }
}

void selfDam::onEnable() { TouchPlayer = false; }

void selfDam::particlePro() {
  if (!Search) init();
  attack::takeHitParticle(partPunch, self ? self->col : hb::Color::white(), object().position2());
}

// The thrown character's hit (true) or ground (false) clip at a volume already scaled by speed
// and distance, with sound effects on.
void selfDam::playFrom(bool hit, float volume) {
  UnitLife* life = self.get();
  if (!life || attack::effectsMuted(life->source.get()) || volume <= sound::kInaudible) return;
  const auto& list = hit ? life->hitSound : life->collSound;
  if (!list || list->AllSounds.empty()) return;
  if (hb::ClipPtr clip = list->pick(engine().random())) life->source->playOnce(clip, volume);
}

void selfDam::onTriggerEnter(hb::Collider& c) {
  hb::SceneObject& o = c.object();
  const int layer = object().layer();
  if (o.compareTag(BodyPartTag) &&
      (layer == PlayerSideHitboxLayer || layer == EnemySideHitboxLayer)) {
    // The thrown body's own limbs are not a character it strikes.
    if (!self || o.getComponentInParent<UnitLife>() != self.get()) {
      // Another limb touched before the next step replaces this one, so a single strike is
      // resolved.
      struckLimb = &c;
      // Enabled before TouchPlayer is set: onEnable clears the flag, so the reverse order could
      // drop the strike.
      setEnabled(true);
      TouchPlayer = true;
    }
  }
  if (o.compareTag(WeaponTag)) {
    // A weapon parries the flying body.
    object().setActive(false);
    particlePro();
    setEnabled(false);
    TouchPlayer = false;
  }
  if (o.compareTag(GroundTag) || o.compareTag(ObjectTag)) {
    if (!self || !rbCentre) return;
    const hb::Vec2 v = rbCentre->velocity();
    const float v2 = v.sqrMagnitude();
    // A body landing at speed 20 has a squared speed of 400 and takes 400 / 200 = 2 points, before
    // its own DamageRes.
    self->ApplyDamage(v2 / kSelfDamageDivisor);
    if (attack::effectsMuted(self->source.get())) return;
    std::optional<hb::Vec2> ear = life_links::listeningPoint(engine(), self->camData.get());
    if (!ear) return;
    const float d2 = (rbCentre->position() - *ear).sqrMagnitude();
    playFrom(false,
             hb::clamp((1 - d2 / sound::body::kThrownRatio) * v2 / kCollVolumeDivisor, 0, 1));
  }
}

void selfDam::fixedUpdate() {
  if (!TouchPlayer) return;
  uni = struckLimb ? struckLimb->object().getComponentInParent<UnitLife>() : nullptr;
  UnitLife* victim = uni.get();
  hb::RigidBody* own = rbCentre.get();
  if (!victim || !own) {
    // The limb is gone or belongs to no character: nothing to strike; keep flying.
    TouchPlayer = false;
    setEnabled(false);
    return;
  }
  const hb::Vec2 v = own->velocity();
  const float v2 = v.sqrMagnitude();
  // The launch happens at any speed; damage and stun need a squared speed above 5. At speed 20 the
  // victim takes 400 / 150, about 2.67 points, and a stun of the same strength.
  if (hb::RigidBody* t = torsoOf(*victim)) t->setVelocity(v * kLaunch);
  if (v2 > kStrikeMinSpeed2) {
    victim->ApplyDamage(v2 / kStrikeDivisor);
    victim->StunActivate(v2 / kStrikeDivisor);
  }
  own->setVelocity(v / kBrake);
  object().setActive(false);
  setEnabled(false);
  particlePro();
  TouchPlayer = false;

  // The strike is already settled here, so the returns below skip only the sound.
  if (!self || attack::effectsMuted(self->source.get())) return;
  std::optional<hb::Vec2> ear = life_links::listeningPoint(engine(), self->camData.get());
  if (!ear) return;
  const float d2 = (own->position() - *ear).sqrMagnitude();
  // The velocity is read again after the brake: a body that struck at 30 now moves at 20, giving
  // 400 / 700, about 0.57, right beside the listener.
  const float volume =
      (1 - d2 / sound::body::kThrownRatio) * own->velocity().sqrMagnitude() / kHitVolumeDivisor;
  hb::log::debug("thrown body strike volume ", volume);
  playFrom(true, hb::clamp(volume, 0, 1));
}
