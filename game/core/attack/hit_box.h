#pragma once
// Hit boxes: small collider objects on a character's limbs that turn contacts into calls of
// their ability's contact operations, only while on a side hit layer (11 or 12).
//   HitBoxDefault - body parts, objects and (when hitSol) ground, to any ability;
//   HitBoxGrab    - body parts to a grabbing ability, recording which hand holds what;
//   Hit_Test      - a trigger probe that pins the first player-side body it catches.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class Collider;
class RigidBody;
struct Collision;
} // namespace hb

class HitBoxDefault : public hb::Component {
public:
  hb::Ref<ATTACK_CLASS> Ability;
  bool hitSol = false; // ground contacts are reported
  // Carried for the authored set-up; not read.
  int AttackType = 0;
  int param = 0;
  int ColType = 0;

  void onCollisionEnter(const hb::Collision& c) override;
};

// An ability that grabs with its hands (the arm grab derives from it).
class GrabAbility : public AbilityBase {
public:
  bool grab_Main1 = false, grab_Main2 = false;
  hb::Ref<hb::RigidBody> Grab1, Grab2;
};

class HitBoxGrab : public hb::Component {
public:
  hb::Ref<GrabAbility> brasAlon;
  int param = 0;   // 0 first hand, 1 second hand, other: no hand
  int ColType = 0; // pending contact: 0 a character, 1 an object
  int AttackType = 0;

  // Writes the pending contact into brasAlon: resolution on the next step, victim, flag and
  // the hand's grab.
  void attack();

  void onCollisionEnter(const hb::Collision& c) override;

private:
  hb::Ref<hb::SceneObject> touched_;
  hb::Ref<hb::RigidBody> touchedBody_;
};

class Hit_Test : public hb::Component {
public:
  bool contact = false;
  hb::Ref<hb::RigidBody> contactBody;

  void onTriggerEnter(hb::Collider& other) override;
  void update() override;
};
