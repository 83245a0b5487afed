/*
 * Handles a shot's contacts in two stages. Touching a body part on a hit layer only remembers the
 * collider, and the next fixedUpdate deals the knock-back, damage and stun; weapons, objects and
 * ground end the shot inside the trigger call itself. Both ways hide the object and restart the
 * particle burst, which works because init has moved the burst out from under the shot. The
 * velocity captured in onEnable is what later pushes a victim or an object.
 */
#include "game/core/attack/projectil.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/attack_class.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"

// With a ratio of 500 and a cap of 0.3, a squared distance of 400 gives 1 - 0.8 = 0.2, while 100
// gives 0.8, held down to 0.3.
float projectil::soundVolume(float d2) {
  return attack::distanceVolume(d2, sound::shot::kProjectileRatio, 0,
                                sound::shot::kProjectileVolume);
}

void projectil::awake() {
  source = engine().findFirst<hb::AudioSource>();
  camData = engine().findFirst<Cam>();
  hb::log::debug(object().name(), ": projectile ready");
}

void projectil::start() { init(); }

void projectil::init() {
  // Both start and particlePro come through here, so the flag keeps the effect from being moved
  // twice.
  if (Search) return;
  Search = true;
  if (hb::ParticleSystem* p = partPunch.get()) p->object().setParent(object().parent(), true);
}

void projectil::onEnable() {
  // Reads the speed at the moment of enabling: a shot whose component was disabled by its last hit
  // takes its flight speed when it next touches a body part.
  if (hb::RigidBody* body = getComponent<hb::RigidBody>()) dir = body->velocity();
  TouchPlayer = false;
}

bool projectil::onHitLayer() const {
  const int l = object().layer();
  return l == PlayerSideHitboxLayer || l == EnemySideHitboxLayer;
}

void projectil::hide() { object().setActive(false); }

void projectil::particlePro() {
  init();
  hb::ParticleSystem* p = partPunch.get();
  if (!p) return;
  if (auto* sprite = getComponent<hb::SpriteView>()) p->startColor = sprite->color;
  hb::SceneObject& fx = p->object();
  // Placed before the restart: the burst is emitted where the system stands when activated.
  fx.setPosition(hb::Vec3{object().position2(), 0});
  fx.setActive(false);
  fx.setActive(true);
}

void projectil::play(const ListSounds& list) {
  hb::Engine& e = engine();
  // The scene's audio source or camera may come after the pooled shot was made.
  if (!source) source = e.findFirst<hb::AudioSource>();
  if (!camData) camData = e.findFirst<Cam>();
  attack::playOneAt(source.get(), camData.get(), list, object().position2(),
                    sound::shot::kProjectileRatio, sound::shot::kProjectileVolume, e.random());
}

void projectil::onTriggerEnter(hb::Collider& other) {
  hb::SceneObject& o = other.object();
  if (o.compareTag(BodyPartTag) && onHitLayer()) {
    touched_ = &other;
    setEnabled(true); // a disabled shot captures dir here
    // Must follow setEnabled, because onEnable clears this flag and the hit would be lost.
    TouchPlayer = true;
  }
  if (o.compareTag(WeaponTag) || o.compareTag(ObjectTag)) {
    hide();
    particlePro();
    setEnabled(false);
    // Also cancels a body hit still waiting for the next step.
    TouchPlayer = false;
    if (o.compareTag(ObjectTag))
      if (hb::RigidBody* body = other.attachedRigidbody()) body->setVelocity(dir);
    play(soundCollSol);
  }
  if (o.compareTag(GroundTag)) {
    hide();
    particlePro();
    TouchPlayer = false;
  }
  if (o.layer() == LooseObjectLayer) play(soundCollSol);
}

void projectil::fixedUpdate() {
  if (!TouchPlayer) return;
  // Cleared first so that one touch is resolved once.
  TouchPlayer = false;
  // The collider may be gone by now; the shot then deals no damage but still vanishes below.
  hb::Collider* c = touched_.get();
  uni = c ? c->object().getComponentInParent<UnitLife>() : nullptr;
  if (UnitLife* life = uni.get()) {
    // The torso's speed is replaced, not added to: knockBack 0.5 with dir (10, 0) gives (5, 0).
    if (PlayerDirection* body = life->playDir.get())
      if (hb::RigidBody* torso = body->rb.get()) torso->setVelocity(knockBack * dir);
    life->ApplyDamage(Damage);
    life->StunActivate(StunTime);
  } else {
    hb::log::warnOnce("projectil:nolife", object().name(),
                      ": touched body part has no UnitLife; no damage dealt");
  }
  hide();
  setEnabled(false);
  particlePro();
  play(soundColHit);
}

void projJoueur::onTriggerEnter(hb::Collider& other) { (void)other.object().compareTag(WeaponTag); }
