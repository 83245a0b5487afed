#pragma once
// Two enemy moves that throw the whole ragdoll through the air and strike nothing.
//
// dash: a crouch against the move, then a leap of the torso; towards the aim when the target
// is far (squared distance over 200), away from it when it is near. The aim is frozen for the
// whole move. The dash sound plays at step `otherParam` whatever the effects switch says.
//
// esquive: a push back against the move, then a flight led by the head with the trunk held
// back and leaning; away from a near target (squared distance 100 or less), further along the
// aim from a far one.
//
// Both follow the record's timings (PrepTime, AttackTime; the dash also HitboxTime as its leap
// step) but have no hit box, no contact handling and no recovery: each ends itself at
// AttackTime through StunInCombat, which is also the abort when the owner is stunned.
#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

class ennemyManag;

// Shared part of the two moves: the target look-up and the inert contact operations.
class EnemyMove : public AbilityBase {
public:
  hb::Ref<ennemyManag> ctr; // the owner's controller: its `player` is the target

  EnemyMove();

  // The moves strike nothing.
  void contactEnnemy(UnitLife*, hb::RigidBody*) override {}
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}

  // The source and camera are looked up when the component is created, for every owner.
  void awake() override;

  // Squared 3D distance from the target to the owner's torso; 0 without a target (the
  // controller's own "no opponent" target is the torso itself, so this counts as near).
  float targetDistance2() const;

protected:
  // The record and body are there; otherwise the use is refused (logged) and switched off, so
  // the controller is not left waiting on an ability that can never end.
  bool readyOrOff();
  void setBalances(bool on);
};

class dash : public EnemyMove {
public:
  static constexpr float kFarDistance2 = 200; // above: leap towards the aim

  hb::Vec2 dirsec{}; // the aim at set-up, written back every step

  void StunInCombat() override;
  void fixedUpdate() override;

private:
  void setUp();
  void dashSound();
};

class esquive : public EnemyMove {
public:
  static constexpr float kFarDistance2 = 100; // above: fly further along the aim

  void StunInCombat() override;
  void fixedUpdate() override;

private:
  void setUp();
};
