#pragma once
// The toxic family of enemy abilities. Each records a contact reported to it (by an authored
// hit box naming it) and resolves it on the next step.
//   toxicShot    - spits a fan of toxic shots from the head: every shot of the pool not in
//                  flight goes out, CheckTime degrees apart from one step below the aim, each
//                  pushed by PowerCheck;
//   exploseToxic - spreads the arms and blows the owner up at AttackTime (200 damage to itself);
//                  a stun does not stop it;
//   sautToxic    - crouches and leaps at the target head first with a hit box; touching the
//                  ground ends the leap on the next step;
//   ToxicJump    - crouches, jumps mostly upward and dives down on the target.
#include <vector>

#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class SceneObject;
}

// The common contact of the family: the victim recorded, resolution on the next step.
class ToxicAbility : public AbilityBase {
public:
  ToxicAbility();
  // The authored hit boxes naming these abilities stay on while they rest: a contact then is
  // ignored, or the next use would start at its resolution step and skip its set-up.
  void contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) override;
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void PunchSound() {}

protected:
  // Knock-backs, damage and stun of a recorded hit, and the tinted particle.
  void hurtRecorded();
};

class toxicShot : public ToxicAbility {
public:
  std::vector<hb::Ref<hb::RigidBody>> Shots; // the pool; slot 0 is the authored shot
  hb::Ref<hb::SceneObject> indic;            // the aim indicator

  void start() override;
  void onDestroy() override;
  void StunInCombat() override;
  void fixedUpdate() override;

  // Fires every shot not in flight; how many went out.
  int volley();

private:
  void setUp();
  void end();
  bool filled_ = false;
};

class exploseToxic : public ToxicAbility {
public:
  static constexpr float kSelfDamage = 200;
  hb::Ref<hb::SceneObject> explos;
  hb::Ref<hb::SceneObject> indic;

  void StunInCombat() override;
  void fixedUpdate() override;

private:
  void setUp();
  void explode();
};

class sautToxic : public ToxicAbility {
public:
  static constexpr int kPushSteps = 10;
  hb::Ref<hb::SceneObject> hitbox;
  float leapSpeed = 0;

  hb::SceneObject* hitBoxObject() const override { return hitbox.get(); }
  // Landing ends the leap on the next step, without a hit.
  void contactSol(hb::Vec2 pos, hb::RigidBody* rbColl) override;
  void StunInCombat() override;
  void fixedUpdate() override;

private:
  void setUp();
  void leap();
  void resolveLeap();
  void endLeap(bool releaseControl);
};

class ToxicJump : public ToxicAbility {
public:
  static constexpr int kCrouchSteps = 9; // counters up to this crouch, the jump follows

  void StunInCombat() override;
  void fixedUpdate() override;

private:
  void setUp();
  void end(bool releaseControl);
};
