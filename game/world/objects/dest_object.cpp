/*
 * A contact with a hit layer goes through struck, which wakes the crate; later collisions can go
 * on to strike, which hurts an enemy and calls Destroy. Meanwhile fixedUpdate runs the two
 * counters, breaks a crate that lies still, and deactivates the object once the breaking effect is
 * inactive. That deactivation leads to onDisable, which restores body, sprite and collider for the
 * next use. Attacked and DestroyFunc bound the stage between waking and breaking in which a strike
 * can hurt.
 */
#include "game/world/objects/dest_object.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/attack_class.h"
#include "game/core/body/body_constants.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "game/world/objects/object_sound.h"

namespace {
bool isHitLayer(int layer) {
  return layer == PlayerSideHitboxLayer || layer == EnemySideHitboxLayer;
}
} // namespace

void destObject::awake() {
  source = engine().findFirst<hb::AudioSource>();
  camData = engine().findFirst<Cam>();
  SoundEn = true;
  bindMethod("SoundEnabled", &destObject::SoundEnabled);
}

float destObject::cameraDistance2() {
  // The scene's audio source or camera may come after the crate was made.
  if (!source) source = engine().findFirst<hb::AudioSource>();
  if (!camData) camData = engine().findFirst<Cam>();
  float d2 = 0;
  const hb::Vec2 pos = rb ? rb->position() : object().position2();
  // Without a camera nothing is heard: treat the crate as far away.
  return objsound::distanceToCamera(camData.get(), pos, d2) ? d2 : 1e30f;
}

// The waking block runs once, as Attacked stays set from then on, even through onDisable; later
// strikes only reach the sound below.
void destObject::struck(float volume) {
  if (!Attacked) {
    setEnabled(true);
    timeDestroy = kLiveSteps;
    Attacked = true;
    if (sp) sp->color = kTint;
    layeur = PlayerSideLayer;
    // Only a static body is switched to dynamic; any other type is kept.
    if (hb::RigidBody* b = rb.get(); b && b->isStatic()) b->setBodyType(hb::BodyType::Dynamic);
  }
  if (SoundEn && !attack::effectsMuted(source.get())) {
    // The gate closes even when the volume turns out too low to hear, so the next hit sound still
    // waits for SoundEnabled.
    SoundEn = false;
    objsound::play(source.get(), soundHitWeapon, volume, engine().random());
    invoke("SoundEnabled", 1);
  }
}

void destObject::onTriggerEnter(hb::Collider& other) {
  if (!isHitLayer(other.object().layer())) return;
  struck(
      objsound::distanceVolume(cameraDistance2(), objsound::kHitRatio, objsound::kTriggerHitMax));
}

void destObject::onCollisionEnter(const hb::Collision& c) {
  if (!c.collider) return;
  const int layer = c.collider->object().layer();
  const float speed = c.relativeVelocity.magnitude();
  if (isHitLayer(layer)) struck(objsound::impactVolume(cameraDistance2(), speed));
  if (layer == LooseObjectLayer)
    objsound::play(source.get(), soundCollision, objsound::impactVolume(cameraDistance2(), speed),
                   engine().random());
  // A waking contact sets timeDestroy to 700, so it cannot also count as a strike. One step later
  // the value is 699, still not below kStrikeFrom; after the second step it is 698 and the test
  // passes.
  if (Attacked && timeDestroy < kStrikeFrom && !DestroyFunc) strike(c);
}

void destObject::strike(const hb::Collision& c) {
  hb::SceneObject& other = c.collider->object();
  // The crate fights for the player's side: only the other side's bodies are hurt.
  if (other.layer() != EnemySideLayer || other.layer() == layeur) return;
  objectInfo = other.getComponentInParent<UnitLife>();
  knockBody = c.rigidbody;
  // The velocity is taken before Destroy zeroes it. At (4, 2) a whole character's centre gets (20,
  // 10) and the struck body (4, 2); the struck body is written last, so (4, 2) stands when both
  // are the same body.
  const hb::Vec2 v = rb ? rb->velocity() : hb::Vec2{};
  UnitLife* life = objectInfo.get();
  if (life && life->entier)
    if (hb::RigidBody* centre = life->centre.get()) centre->setVelocity(kKnock * v);
  if (hb::RigidBody* part = knockBody.get()) part->setVelocity(v);
  if (life) {
    life->ApplyDamage(dam);
    if (Stun) life->StunActivate(kStunStrength);
  } else {
    hb::log::warnOnce("destObject:nolife", object().name(), ": struck body ", other.name(),
                      " has no UnitLife; no damage dealt");
  }
  Destroy();
}

void destObject::fixedUpdate() {
  timeDestroy -= 1;
  // The speeds compared are squared: (0.6, 0.7) gives 0.85 and counts as still. Still steps add
  // up, since movement does not clear timeImmobile, and the 51st breaks the crate.
  if (rb && rb->velocity().sqrMagnitude() < kStillSpeed2) {
    timeImmobile += 1;
    if (timeImmobile > kStillSteps) Destroy();
  }
  if (DestroyFunc && !(effectDestroy && effectDestroy->activeSelf())) object().setActive(false);
}

void destObject::Destroy() {
  if (DestroyFunc) return;
  if (hb::RigidBody* b = rb.get()) {
    b->setVelocity({});
    b->setBodyType(hb::BodyType::Static);
  }
  if (sp) sp->setEnabled(false);
  if (cl) cl->setEnabled(false);
  if (hb::SceneObject* fx = effectDestroy.get()) fx->setActive(true);
  DestroyFunc = true;
  const float v =
      objsound::distanceVolume(cameraDistance2(), objsound::kBreakRatio, objsound::kBreakMax);
  objsound::play(source.get(), soundExplosion, v, engine().random());
}

void destObject::onDisable() {
  knockBody = nullptr;
  objectInfo = nullptr;
  // Destroy left the body static, so it is made dynamic again here. timeDestroy restarts as well,
  // so a reused crate also needs two steps before it can hurt.
  if (hb::RigidBody* b = rb.get()) b->setBodyType(hb::BodyType::Dynamic);
  Attacked = true;
  timeDestroy = kLiveSteps;
  timeImmobile = 0;
  if (hb::SceneObject* fx = effectDestroy.get()) fx->setActive(false);
  if (sp) sp->setEnabled(true);
  if (cl) cl->setEnabled(true);
  DestroyFunc = false;
}
