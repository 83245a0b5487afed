#pragma once
// The player's energy blast, power 8, held in the right hand. Each use hops the body, winds the
// arms up like the base punch, throws one energy ball from a small pool along the live aim at
// HitboxTime, then pushes the arms forward and recovers. The balls hit by themselves; the
// ability resolves no hit of its own. An indicator shows while the blast is ready.
//
// Record fields in the blast's roles: knockbackCenter ball speed (times the raw aim), ReculForce
// hop strength, DashForce x SizeMax the arm push, sounds[0] the launch.
#include <vector>

#include "game/player/next_step_hit.h"
#include "game/player/player_power.h"

// Contacts are recorded as the base punch records them; the step script never reads them.
class energyBlast : public NextStepHitAbility, public PlayerPower {
public:
  static constexpr float kHopHorizontal = 0.5f; // share of ReculForce along x
  static constexpr float kHopLift = 0.5f;       // below this aim lift the hop uses |x|
  static constexpr float kHopDivisor = 3;

  std::vector<hb::Ref<hb::RigidBody>> Projectile; // ball pool; element 0 authored
  hb::Ref<hb::SceneObject> main;                  // the launch point: the right hand
  hb::Ref<hb::SceneObject> blastIndic;            // shown while the blast is ready

  energyBlast();

  // Fills the pool from its first ball (the first time); the launch point becomes the right
  // hand.
  void weaponInit() override;
  // Gives the body back.
  void weaponRemove() override;
  // Puts every ball away.
  void weaponStow() override;
  // The balls live at the scene root: they go with the blast.
  void onDestroy() override;
  std::span<const hb::Ref<hb::RigidBody>> keptOutside() const override { return Projectile; }

  void StunInCombat() override;

  void fixedUpdate() override;

  // The velocity the hop gives hip, torso and head for an aim and a ReculForce.
  static hb::Vec2 hopVelocity(hb::Vec2 dirHit, float reculForce);

private:
  bool poolFilled_ = false;
  void hop();
  void launch();
  void pose();
  void settle();
  void giveBody();
};

// On an energy ball: bursts it when its flight time runs out, so that a ball that met nothing
// goes back to its pool.
class blastFuse : public hb::Component {
public:
  int flightSteps = 75;
  int time = 0;
  void onEnable() override { time = 0; }
  void fixedUpdate() override;
};
