#pragma once
// The boss's feet-first dash:
//   DashBoss - the boss gathers itself (head drawn back, torso pushed forward), then drives both
//              feet along the aim with its body turned along the dash and its arms trailing. A
//              run-up already going its way adds to the push. A hit stuns, throws and hurts the
//              victim and bounces the boss back. The resolution is timed on realTime, which
//              rebounds never rewind; the step after it sets the dash up afresh while the
//              recovery counts down, so a long recovery dashes again before it ends.
//   RebonBoss - on the object that leads the dash: a collision with the ground or an object
//              reflects the dash off the surface (or re-aims it at a far target), speeds it up by
//              a tenth and rewinds it into a short gathering, at most once per 20 steps.
#include <vector>

#include "game/core/attack/attack_class.h"

namespace hb {
class ParticleSystem;
struct Collision;
} // namespace hb
class ennemyManag;

class DashBoss : public AbilityBase {
public:
  static constexpr float kRebound = 35; // the boss's own bounce speed after a hit
  static constexpr int kBounceCooldown = 20;

  int realTime = 0;                   // steps since this dash's set-up (not rewound)
  hb::Ref<hb::RigidBody> body, body2; // the feet driven by the dash
  float dashPowerAdd = 0;             // run-up bonus added to DashForce
  std::vector<hb::Ref<hb::ParticleSystem>> partTrail;
  float ration = 1;   // dash speed factor, x1.1 per rebound
  int BounceTime = 0; // rebound cooldown, steps
  std::vector<hb::Ref<hb::SceneObject>> Hitbox;
  bool end = false; // the dash is over and winding up
  hb::Ref<ennemyManag> ctr;

  DashBoss();

  // Records the victim and jumps both counters to the resolution; the hit boxes close.
  void contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) override;
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  void timeNorm();
  // Delayed after an abort, repeated until the stun is over: the balances come back then
  // (the stun's own end gives back only the legs and feet).
  void balanceAfterStun();

  // The dash is under way (enabled and past its set-up): rebounds act only then.
  bool running() const;

  void awake() override;
  void fixedUpdate() override;

private:
  void setUp();
  void resolveDash();
  void finishDash();
  void setHitboxes(bool on);
  void redFeet();
  void legs(bool on);
  void balances(bool on);
};

class RebonBoss : public hb::Component {
public:
  hb::Ref<DashBoss> kickData;
  static constexpr float kFarTarget2 = 300; // beyond it the rebound re-aims at the target

  void onCollisionEnter(const hb::Collision& c) override;
};
