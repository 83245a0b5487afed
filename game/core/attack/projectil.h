#pragma once
// Bullets. `projectil` is a pooled body with a trigger: it flies as its launcher pushed it,
// hurts the first character it touches while on a side hit layer (resolved in the next step)
// and vanishes in a burst of its own particles on characters, weapons, objects and ground. Its
// launcher activates, places and pushes it again; it never destroys itself. `projJoueur` is an
// inert leftover kept on some authored shots.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/records/shared_records.h"

namespace hb {
class AudioSource;
class Collider;
class ParticleSystem;
class RigidBody;
} // namespace hb
class Cam;
class UnitLife;
class rageManag;

class projectil : public hb::Component {
public:
  float Damage = 10;
  float StunTime = 2;
  float knockBack = 0;                   // speed given to the victim's torso along dir
  hb::Vec2 dir{};                        // flight velocity captured on enable
  hb::Ref<hb::ParticleSystem> partPunch; // own hit effect, detached once to outlive the shot
  bool Search = false;                   // partPunch has been detached
  bool TouchPlayer = false;              // a character was touched; resolved next step
  hb::Ref<UnitLife> uni;                 // the character being hit
  ListSounds soundCollSol;               // ground, object and weapon contacts
  ListSounds soundColHit;                // character hits
  hb::Ref<hb::AudioSource> source;
  hb::Ref<Cam> camData;

  // Contact sound volume at d2 from the camera, by the projectile sound levels.
  static float soundVolume(float d2);

  // The first time only: moves partPunch under the projectile's parent.
  void init();
  // Burst: the effect takes the sprite's colour and restarts at the projectile's position.
  void particlePro();
  // The object is on a side hit layer (11 or 12).
  bool onHitLayer() const;
  // The collider remembered for the pending hit.
  hb::Collider* touched() const { return touched_.get(); }

  void awake() override;
  void start() override;
  void onEnable() override;
  void fixedUpdate() override;
  void onTriggerEnter(hb::Collider& other) override;

private:
  void hide();
  void play(const ListSounds& list);

  hb::Ref<hb::Collider> touched_;
};

class projJoueur : public hb::Component {
public:
  hb::Ref<rageManag> shot;
  hb::Ref<projectil> bullet;
  float regress = 1.001f;
  void onTriggerEnter(hb::Collider& other) override;
};
