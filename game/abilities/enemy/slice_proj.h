#pragma once
// The straight weapon slash (slice1) that also throws shots while the thrust lasts: in every
// thrust step whose counter is a multiple of 15 one shot is taken from a small pool, placed at
// the spawn body, turned like the hand and pushed along its own -y by PowerCheck. The slash has
// its own trail, a sound at set-up (sounds[0]), one per launch (sounds[1]) and two per body hit
// (sounds[2], then sounds[1] heard farther).
#include <vector>

#include "game/abilities/enemy/slice.h"

class sliceProj : public slice1 {
public:
  static constexpr int kLaunchEvery = 15; // thrust steps that are multiples of this launch

  hb::Ref<hb::RigidBody> rb;                      // spawn point of the shots
  hb::Ref<hb::SceneObject> Trail;                 // the slash trail
  std::vector<hb::Ref<hb::RigidBody>> Projectile; // shot pool; element 0 authored
  // Carried, not read.
  bool invincible = false;
  bool sound = false;

  sliceProj();

  // The common initialisation, then the pool filled from its first shot (owners other than the
  // player, at the first enable).
  void init() override;
  // The detached pool lives at the scene root: it goes with its thrower (a removed corpse).
  void onDestroy() override;

protected:
  void onSetUp() override;         // the trail on and sounds[0]
  void openHit() override;         // only the hit box
  void thrust() override;          // slice1's thrust, then a launch in every 15th step
  void setTrail(bool on) override; // the slash's own trail
  void onHit() override;           // the second hit sound, heard farther

private:
  void launch();

  bool poolFilled_ = false; // element 0 left its parent: the pool is ours to remove
};
