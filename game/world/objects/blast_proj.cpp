/*
 * Contact and damage are split over two calls: onTriggerEnter only notes the character it met, and
 * the next fixedUpdate deals damage and stun and then bursts. Weapons, objects and the ground
 * burst the ball straight from the contact. From then on DestroyFunc marks it as burst, and
 * fixedUpdate polls the effect object until it is inactive, when resetForPool undoes what burst
 * switched off.
 */
#include "game/world/objects/blast_proj.h"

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
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"

void blastProj::awake() {
  source = engine().findFirst<hb::AudioSource>();
  camData = engine().findFirst<Cam>();
}

void blastProj::onEnable() {
  // Leftovers of an earlier flight are dropped, so a reused ball cannot hurt the character it met
  // last time.
  objectInfo = nullptr;
  touch = false;
  if (hb::ParticleSystem* p = ps.get()) p->play();
}

void blastProj::onTriggerEnter(hb::Collider& other) {
  hb::SceneObject& o = other.object();
  if (o.compareTag(BodyPartTag)) {
    objectInfo = o.getComponentInParent<UnitLife>();
    setEnabled(true);
    touch = true;
  } else if (o.compareTag(WeaponTag) || o.compareTag(ObjectTag) || o.compareTag(GroundTag)) {
    burst();
  }
}

void blastProj::fixedUpdate() {
  if (touch) {
    if (UnitLife* life = objectInfo.get()) {
      // The ball's velocity is read here because burst() zeroes it further down. A ball flying at
      // (8, 0) sets the centre to (40, 0); without a body of its own it sets the centre to zero.
      if (life->entier)
        if (hb::RigidBody* c = life->centre.get())
          c->setVelocity(kPush * (rb ? rb->velocity() : hb::Vec2{}));
      life->ApplyDamage(dam);
      life->StunActivate(stun);
    } else {
      hb::log::warnOnce("blastProj:nolife", object().name(),
                        ": touched body part has no UnitLife; no damage dealt");
    }
    burst();
    touch = false;
  }
  // With no effect object the ball resets at once, in the same step that dealt the hit.
  if (DestroyFunc && !(effectDestroy && effectDestroy->activeSelf())) resetForPool();
}

void blastProj::burst() {
  if (DestroyFunc) return;
  DestroyFunc = true;
  // The step that returns the ball to its pool must run even on a ball authored disabled.
  setEnabled(true);
  if (hb::RigidBody* b = rb.get()) {
    b->setVelocity({});
    b->setBodyType(hb::BodyType::Static);
  }
  if (sp) sp->setEnabled(false);
  if (cl) cl->setEnabled(false);
  if (hb::SceneObject* fx = effectDestroy.get()) fx->setActive(true);
  if (hb::ParticleSystem* p = ps.get()) p->stop();
  if (hb::ParticleSystem* p = psExpl.get()) p->play();

  hb::Engine& e = engine();
  // The scene's audio source or camera may come after the pooled ball was made.
  if (!source) source = e.findFirst<hb::AudioSource>();
  if (!camData) camData = e.findFirst<Cam>();
  attack::playOneAt(source.get(), camData.get(), soundColl, object().position2(),
                    sound::energy::kBlastRatio, sound::energy::kBlastVolume, e.random());
}

void blastProj::resetForPool() {
  // Deactivation comes first, so sprite and collider come back on while the ball is already
  // switched off.
  object().setActive(false);
  if (hb::RigidBody* b = rb.get()) b->setBodyType(hb::BodyType::Dynamic);
  if (sp) sp->setEnabled(true);
  if (cl) cl->setEnabled(true);
  if (hb::SceneObject* fx = effectDestroy.get()) fx->setActive(false);
  DestroyFunc = false;
  touch = false;
}
