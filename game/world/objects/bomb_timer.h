#pragma once
// A timed bomb: it explodes a fixed number of physics steps after it was switched on, whatever
// hits it. Its explosion is a separate object that hurts and stuns while it grows; once that
// has switched itself off, the bomb's object is deactivated (ready to be switched on again).
#include "engine/core/component.h"
#include <optional>

#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"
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

class BombTimer : public hb::Component {
public:
  int time = 0;
  int timeToDesactive = 0;
  hb::Ref<hb::SceneObject> explosion;
  bool DestroyPerma = false; // authored, nothing reads it
  hb::Ref<hb::RigidBody> rb;
  hb::Ref<hb::SpriteView> sp;
  hb::Ref<hb::Collider> cl;
  bool DestroyFunc = false;
  hb::Ref<hb::AudioSource> source;
  hb::Ref<Cam> camData;
  ListSounds soundCollision;
  ListSounds soundExplosion;
  ListSounds soundHitWeapon;
  bool SoundEn = true;

  // Once: the bomb stops and vanishes and its explosion starts where it lies.
  void Explode();
  void SoundEnabled() { SoundEn = true; }

  void awake() override;
  void onEnable() override;
  void fixedUpdate() override;
  void onDestroy() override;
  void onTriggerEnter(hb::Collider& other) override;
  void onCollisionEnter(const hb::Collision& c) override;

private:
  void hitSound(float volume);
  float cameraDistance2();
  void placeExplosion(bool on);
  // The body's type before the explosion held it still.
  std::optional<hb::BodyType> heldType_;
};
