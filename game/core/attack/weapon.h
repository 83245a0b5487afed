#pragma once
// Weapons and the scene's weapon register. A weapon is an object with a body, a trigger
// collider and `arme`; while it is on a side hit layer it relays its trigger contacts to the
// enabled abilities of its `Ability` list, reporting one character once until 0.4 s pass.
// `weaponList` (one per scene) lists the weapons and holds the shared hit-particle pool.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class Collider;
class ParticleSystem;
class RigidBody;
class SceneObject;
} // namespace hb
class ATTACK_CLASS;
class UnitLife;

class arme : public hb::Component {
public:
  hb::Ref<hb::RigidBody> rb;                  // the weapon's own body
  std::vector<hb::Ref<ATTACK_CLASS>> Ability; // the abilities that swing it
  hb::Ref<hb::SceneObject> trail;             // swing trail, driven by weapon abilities
  bool solContact = false;                    // ground contacts are reported
  // The guard: the character last reported (the touched limb's parent) and the one before.
  hb::Ref<hb::SceneObject> SlicedBody1, SlicedBody2;
  // Carried, not read.
  hb::Ref<hb::RigidBody> hitPart;
  hb::Ref<UnitLife> hitPlayer;
  float time = 0;

  // Clears the guard: the next body part of any character is reported again.
  void RecupSound();
  void equipAuto() {}

  void awake() override;
  void onTriggerEnter(hb::Collider& other) override;

  // The weapon's object is on a side hit layer (11 or 12).
  bool onHitLayer() const;

private:
  template <class F> void forEnabled(F&& f);
};

class ActiveWeapon : public hb::Component {
public:
  hb::Ref<arme> Weapon;
  void start() override;
};

class weaponList : public hb::Component {
public:
  std::vector<hb::Ref<hb::SceneObject>> Weapons;           // every WeaponTag object at start
  std::vector<hb::Ref<hb::ParticleSystem>> particleEffect; // the hit-particle pool
  void start() override;
};
