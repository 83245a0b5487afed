#pragma once
// A crate that a strike wakes up: it turns green, becomes dynamic and fights for the player's
// side. Flying into an enemy's body part it hurts, stuns and knocks that character and breaks;
// lying still for more than 50 steps it breaks by itself. Once its breaking effect has switched
// itself off the crate's object is deactivated. Authored disabled: its contact hooks wake it.
// The reset on deactivation leaves it live (Attacked): switched on again it needs no strike to
// hurt enemies, and breaks once still.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/records/shared_records.h"

namespace hb {
class AudioSource;
class Collider;
class RigidBody;
class SceneObject;
class SpriteView;
struct Collision;
} // namespace hb
class Cam;
class UnitLife;

class destObject : public hb::Component {
public:
  bool Attacked = false;
  int timeDestroy = kLiveSteps;
  int timeImmobile = 0;
  hb::Ref<hb::RigidBody> rb;
  hb::Ref<hb::SpriteView> sp;
  hb::Ref<hb::Collider> cl;
  hb::Ref<hb::SceneObject> effectDestroy;
  hb::Ref<hb::RigidBody> knockBody;
  hb::Ref<UnitLife> objectInfo;
  int layeur = 0;
  bool DestroyFunc = false;
  // Authored values nothing reads.
  bool Contain = false;
  hb::Ref<hb::SceneObject> powerUp;
  poweUpCont ListPowerUp;
  bool DamPlayer = false;
  float dam = 10;
  bool Stun = true;
  hb::Ref<hb::AudioSource> source;
  hb::Ref<Cam> camData;
  ListSounds soundCollision;
  ListSounds soundExplosion;
  ListSounds soundHitWeapon;
  bool SoundEn = true;

  static constexpr int kLiveSteps = 700;
  // Strikes count from the second step after the waking one (timeDestroy below this).
  static constexpr int kStrikeFrom = 699;
  static constexpr int kStillSteps = 50;   // still steps tolerated before breaking
  static constexpr float kStillSpeed2 = 1; // squared speed under which the crate is still
  static constexpr float kKnock = 5;       // a whole character's centre gets 5 x the velocity
  static constexpr float kStunStrength = 3;
  static constexpr hb::Color kTint{0.6f, 1, 0.6f, 1};

  // Once: the body stops as static, sprite and collider go off, the effect plays.
  void Destroy();
  // Lets the hit sound play again.
  void SoundEnabled() { SoundEn = true; }

  void awake() override;
  void onDisable() override;
  void fixedUpdate() override;
  void onTriggerEnter(hb::Collider& other) override;
  void onCollisionEnter(const hb::Collision& c) override;

private:
  // A strike from either side: wakes the crate and plays the hit sound at `volume`.
  void struck(float volume);
  void strike(const hb::Collision& c);
  float cameraDistance2();
};
