/*
 * Passes contacts of limb colliders on to an ability. HitBoxDefault sorts them by tag and calls
 * the ability's contact operations, while HitBoxGrab writes the touched body straight into the
 * grab ability's fields and moves its counter. Both ignore contacts unless their own object is on
 * a side hit layer. Hit_Test works alone: it latches one body and moves it to itself each frame.
 */
#include "game/core/attack/hit_box.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/body_constants.h"
#include "game/core/life/unit_life.h"

namespace {
bool onHitLayer(const hb::SceneObject& o) {
  return o.layer() == PlayerSideHitboxLayer || o.layer() == EnemySideHitboxLayer;
}
} // namespace

void HitBoxDefault::onCollisionEnter(const hb::Collision& c) {
  if (!onHitLayer(object()) || !c.collider) return;
  hb::SceneObject& other = c.object();
  // Each test reads the ability afresh: an earlier report may have changed the scene.
  if (other.compareTag(BodyPartTag))
    if (ATTACK_CLASS* a = Ability.get())
      a->contactEnnemy(other.getComponentInParent<UnitLife>(), c.collider->attachedRigidbody());
  if (other.compareTag(ObjectTag))
    if (ATTACK_CLASS* a = Ability.get()) a->contactObject(c.rigidbody);
  if (other.compareTag(GroundTag) && hitSol)
    if (ATTACK_CLASS* a = Ability.get()) {
      a->contactSol(c.point(), c.rigidbody);
      hb::log::debug(object().name(), ": hit box touched the ground");
    }
}

void HitBoxGrab::onCollisionEnter(const hb::Collision& c) {
  if (!onHitLayer(object()) || !c.collider) return;
  hb::SceneObject& other = c.object();
  if (!other.compareTag(BodyPartTag)) return;
  touched_ = &other;
  touchedBody_ = c.collider->attachedRigidbody();
  // Only body parts get this far, so the pending contact is marked as a character before attack()
  // reads it.
  ColType = 0;
  attack();
}

void HitBoxGrab::attack() {
  GrabAbility* g = brasAlon.get();
  if (!g) return;
  // An AttackTime of 20 sets the counter to 19, one short of the resolution step. Without
  // DataPunch the counter is left alone, but the contact is still written.
  if (g->DataPunch) g->time = g->DataPunch->AttackTime - 1;
  hb::SceneObject* o = touched_.get();
  g->objectInfo = o ? o->getComponentInParent<UnitLife>() : nullptr;
  g->knockBody = touchedBody_.get();
  if (ColType == 1) g->hittobj = true;
  if (ColType == 0) g->hitthings = true;
  if (param == 0) {
    g->grab_Main1 = true;
    g->Grab1 = touchedBody_.get();
  } else if (param == 1) {
    g->grab_Main2 = true;
    g->Grab2 = touchedBody_.get();
  }
}

void Hit_Test::onTriggerEnter(hb::Collider& other) {
  // Nothing here clears contact, so the first body caught is kept and later ones are ignored until
  // the flag is reset from outside.
  if (contact || other.object().layer() != PlayerSideLayer) return;
  hb::RigidBody* body = other.object().getComponent<hb::RigidBody>();
  if (!body) return;
  contactBody = body;
  contact = true;
}

void Hit_Test::update() {
  if (!contact) return;
  if (hb::RigidBody* b = contactBody.get()) b->movePosition(object().position2());
}
