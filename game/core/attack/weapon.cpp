/*
 * Turns a weapon's trigger contacts into calls on the abilities that swing it. The tag of the
 * touched object selects the call: body parts and weapons go to contactEnnemy, ground to
 * contactSol and objects to contactObject. Only body parts pass through the guard, which
 * RecupSound clears after a delay. The other two components act once at start, one equipping its
 * weapon and the other listing the scene's weapons.
 */
#include "game/core/attack/weapon.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/attack_class.h"
#include "game/core/body/body_constants.h"
#include "game/core/life/unit_life.h"

namespace {
constexpr float kGuardSeconds = 0.4f;
}

// The invoke calls below name the method by this string, so the two must match.
void arme::awake() { bindMethod("RecupSound", &arme::RecupSound); }

void arme::RecupSound() {
  SlicedBody1.reset();
  SlicedBody2.reset();
}

bool arme::onHitLayer() const {
  const int l = object().layer();
  return l == PlayerSideHitboxLayer || l == EnemySideHitboxLayer;
}

template <class F> void arme::forEnabled(F&& f) {
  // By index: a handler may change the list (an ability swapped while it is told).
  for (size_t i = 0; i < Ability.size(); ++i)
    if (ATTACK_CLASS* ab = Ability[i].get(); ab && ab->enabled()) f(*ab);
}

void arme::onTriggerEnter(hb::Collider& other) {
  hb::SceneObject& o = other.object();
  const bool hitLayer = onHitLayer();
  if (o.compareTag(BodyPartTag) && hitLayer) {
    SlicedBody1 = o.parent();
    // Only the latest parent is remembered. For limbs of A, A, B, A within the delay, the second
    // is dropped and the other three are reported.
    if (!(SlicedBody1 == SlicedBody2.get())) {
      SlicedBody2 = SlicedBody1.get();
      UnitLife* life = o.getComponentInParent<UnitLife>();
      hb::RigidBody* body = other.attachedRigidbody();
      forEnabled([&](ATTACK_CLASS& ab) { ab.contactEnnemy(life, body); });
      invoke("RecupSound", kGuardSeconds);
    }
  }
  // Clashes skip the guard, so each weapon collider that enters is reported, even when its holder
  // was just hit.
  if (o.compareTag(WeaponTag) && hitLayer) {
    hb::log::debug(object().name(), ": weapon clash with ", o.name());
    UnitLife* life = o.getComponentInParent<UnitLife>();
    hb::RigidBody* body = other.attachedRigidbody();
    forEnabled([&](ATTACK_CLASS& ab) { ab.contactEnnemy(life, body); });
    invoke("RecupSound", kGuardSeconds);
  }
  // Ground and object contacts don't test the hit layer, so a weapon outside those layers still
  // reports them.
  if (solContact && o.compareTag(GroundTag)) {
    hb::RigidBody* own = rb.get();
    // Without a body of its own the weapon reports its object's position, and the abilities
    // receive a null body.
    const hb::Vec2 pos = own ? own->position() : object().position2();
    forEnabled([&](ATTACK_CLASS& ab) { ab.contactSol(pos, own); });
    invoke("RecupSound", kGuardSeconds);
  }
  if (o.compareTag(ObjectTag)) {
    hb::RigidBody* body = other.attachedRigidbody();
    forEnabled([&](ATTACK_CLASS& ab) { ab.contactObject(body); });
  }
}

void ActiveWeapon::start() {
  if (arme* w = Weapon.get()) w->equipAuto();
}

void weaponList::start() {
  // The list is a snapshot: a weapon that appears after start is not added here.
  Weapons.clear();
  for (hb::SceneObject* o : engine().findAllByTag(WeaponTag)) Weapons.emplace_back(o);
}
