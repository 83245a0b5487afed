/*
 * Physics steps are counted from the last onEnable, and Explode is called at the limit; contacts
 * only make sounds and leave the count alone. Explode hides and freezes the bomb and shows the
 * explosion object at its place. DestroyFunc then makes fixedUpdate wait for that object to go
 * inactive before it deactivates the bomb, and the next onEnable restores sprite, collider and
 * body type.
 */
#include "game/world/objects/bomb_timer.h"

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
#include "game/world/objects/object_sound.h"

void BombTimer::awake() {
  SoundEn = true;
  source = engine().findFirst<hb::AudioSource>();
  camData = engine().findFirst<Cam>();
  if (!source || !camData)
    hb::log::info(object().name(), ": no shared audio source or camera yet; found later");
  bindMethod("SoundEnabled", &BombTimer::SoundEnabled);
}

// The explosion is moved while inactive: it is switched off before the move and switched on after
// it, so it starts at the bomb's current position and not where it last stood.
void BombTimer::placeExplosion(bool on) {
  hb::SceneObject* ex = explosion.get();
  if (!ex) return;
  if (!on) ex->setActive(false);
  ex->setPosition(object().position2());
  if (on) ex->setActive(true);
}

void BombTimer::onEnable() {
  if (sp) sp->setEnabled(true);
  if (cl) cl->setEnabled(true);
  placeExplosion(false);
  // heldType_ is empty until a first explosion, so a newly made bomb keeps its authored body type.
  if (hb::RigidBody* b = rb.get(); b && heldType_) b->setBodyType(*heldType_);
  heldType_.reset();
  DestroyFunc = false;
  time = 0;
}

void BombTimer::fixedUpdate() {
  time += 1;
  // With timeToDesactive = 100 the 100th step explodes. The count starts over afterwards, but
  // Explode returns at once while DestroyFunc is set.
  if (time >= timeToDesactive) {
    time = 0;
    Explode();
  }
  if (DestroyFunc && !(explosion && explosion->activeSelf())) object().setActive(false);
}

void BombTimer::Explode() {
  if (DestroyFunc) return;
  if (hb::RigidBody* b = rb.get()) {
    b->setVelocity({});
    // Without its collider the body would fall through the level while the explosion plays
    // and come back below it: it is held still until the bomb is switched on again.
    if (!heldType_) heldType_ = b->bodyType();
    b->setBodyType(hb::BodyType::Static);
  }
  if (sp) sp->setEnabled(false);
  if (cl) cl->setEnabled(false);
  placeExplosion(true);
  DestroyFunc = true;
  objsound::play(
      source.get(), soundExplosion,
      objsound::distanceVolume(cameraDistance2(), objsound::kBreakRatio, objsound::kBreakMax),
      engine().random());
}

void BombTimer::onDestroy() {
  // The explosion stands free of the bomb's body; it goes with the bomb.
  if (hb::SceneObject* ex = explosion.get(); ex && ex->parent() != &object()) engine().destroy(ex);
}

// A missing camera gives 1e30, which the volume formulas clamp to 0, so the sound is not played.
float BombTimer::cameraDistance2() {
  if (!source) source = engine().findFirst<hb::AudioSource>();
  if (!camData) camData = engine().findFirst<Cam>();
  float d2 = 0;
  const hb::Vec2 pos = rb ? rb->position() : object().position2();
  return objsound::distanceToCamera(camData.get(), pos, d2) ? d2 : 1e30f;
}

void BombTimer::hitSound(float volume) {
  // SoundEn lets one hit sound through until the delayed SoundEnabled call. With effects muted the
  // method returns first and leaves the gate open.
  if (!SoundEn || attack::effectsMuted(source.get())) return;
  SoundEn = false;
  objsound::play(source.get(), soundHitWeapon, volume, engine().random());
  invoke("SoundEnabled", 1);
}

void BombTimer::onTriggerEnter(hb::Collider& other) {
  const int layer = other.object().layer();
  if (layer != PlayerSideHitboxLayer && layer != EnemySideHitboxLayer) return;
  hitSound(
      objsound::distanceVolume(cameraDistance2(), objsound::kHitRatio, objsound::kTriggerHitMax));
}

void BombTimer::onCollisionEnter(const hb::Collision& c) {
  if (!c.collider) return;
  const int layer = c.collider->object().layer();
  const float speed = c.relativeVelocity.magnitude();
  if (layer == PlayerSideHitboxLayer || layer == EnemySideHitboxLayer) {
    hitSound(objsound::impactVolume(cameraDistance2(), speed));
  }
  // Bumps against loose objects bypass the SoundEn gate, so several can sound in quick succession.
  if (layer == LooseObjectLayer)
    objsound::play(source.get(), soundCollision, objsound::impactVolume(cameraDistance2(), speed),
                   engine().random());
}
