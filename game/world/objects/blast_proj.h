#pragma once
// An energy ball: hurts and stuns the first character it touches (in the next physics step) and
// bursts on characters, weapons, objects and the ground. It does not check sides: the layer its
// launcher gives it decides what it meets. After its burst effect has switched itself off the
// ball deactivates and is ready for its pool again.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/records/shared_records.h"

namespace hb {
class AudioSource;
class Collider;
class ParticleSystem;
class RigidBody;
class SceneObject;
class SpriteView;
} // namespace hb
class Cam;
class UnitLife;

class blastProj : public hb::Component {
public:
  hb::Ref<hb::RigidBody> rb;
  hb::Ref<hb::SpriteView> sp;
  hb::Ref<hb::Collider> cl;
  hb::Ref<hb::SceneObject> effectDestroy; // burst effect, switches itself off
  hb::Ref<UnitLife> objectInfo;           // the character touched
  bool DestroyFunc = false;               // has burst
  bool touch = false;                     // a hit is pending for the next step
  float dam = 10;
  float stun = 2;
  hb::Ref<hb::ParticleSystem> ps;     // trail
  hb::Ref<hb::ParticleSystem> psExpl; // burst
  ListSounds soundColl;
  hb::Ref<hb::AudioSource> source;
  hb::Ref<Cam> camData;

  // Push given to a whole character's centre, times the ball's velocity.
  static constexpr float kPush = 5;

  // Once: the body stops, sprite and collider go off and the burst effect plays.
  void burst();

  void awake() override;
  void onEnable() override;
  void fixedUpdate() override;
  void onTriggerEnter(hb::Collider& other) override;

private:
  void resetForPool();
};
