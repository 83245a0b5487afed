#pragma once
// Three boss moves.
//   chargeBoss    - rears up, then charges along the ground with a running gait and a hit box,
//                   tossing a struck character straight up; the charge climbs slopes up to
//                   `angle` degrees and moves only while the owner has control.
//   booFly        - lifts the boss into the air while two effect objects are shown.
//   ToxicFallBoss - lifted by its head, slams down with a hit box and releases two toxic shots
//                   sideways from the head at the end. A stun during the rise does not stop it.
#include <vector>

#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class SceneObject;
}
class ToxicProjBoss;

class chargeBoss : public AbilityBase {
public:
  // The bosses' walking gait, given back as fixed numbers at every end.
  static constexpr float kWalkLegSpeed = 200, kWalkLegRatio = 1680, kWalkMaxSpeed = 4;
  static constexpr float kChargeAccel = 4, kChargeMaxSpeed = 12;
  static constexpr float kObjectSpeed = 30;

  float angle = 0; // the steepest slope the charge climbs, degrees
  hb::Ref<hb::SceneObject> Hitbox;

  hb::SceneObject* hitBoxObject() const override { return Hitbox.get(); }
  void start() override;
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void StunInCombat() override;
  void fixedUpdate() override;
  void PunchSound() {}

  // The vertical speed of the charge's climb: |direction.x| x tan(angle) x accel x speed.
  float climbSpeed() const;

private:
  void setUp();
  void charge();
  void resolveCharge();
  void end();
  void walkingGait();
};

class booFly : public AbilityBase {
public:
  std::vector<hb::Ref<hb::SceneObject>> particle; // the two flight effects

  booFly();
  void contactObject(hb::RigidBody*) override {}
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void StunInCombat() override;
  void fixedUpdate() override;
  void PunchSound() {}

private:
  void setEffects(bool on);
  void setLegs(bool on);
};

class ToxicFallBoss : public AbilityBase {
public:
  hb::Ref<hb::SceneObject> hitBox;
  bool hitSol = false;
  std::vector<hb::Ref<hb::RigidBody>> Shots; // filled from the spitting ability's shot
  hb::Ref<ToxicProjBoss> otherAb;

  ToxicFallBoss();
  hb::SceneObject* hitBoxObject() const override { return hitBox.get(); }
  void init() override;
  void onDestroy() override;
  void contactSol(hb::Vec2 pos, hb::RigidBody* rbColl) override;
  void StunInCombat() override;
  void fixedUpdate() override;

  // Re-places every shot at the head and pushes the first two out to either side.
  void releaseShots();

private:
  void setUp();
  void end();
};
