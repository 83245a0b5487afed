#pragma once
// A thought projectile: it hurts and stuns characters of the side opposed to its sender and
// empowers characters of the sender's own side (enlargement, a heal of twice its damage, stun
// resistance doubled for good). Its hit collider arms itself timeHitBox seconds after each
// activation. Weapons, objects and the ground stop it. Hits are resolved in the next physics
// step; the projectile then deactivates for its pool.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/records/shared_records.h"

namespace hb {
class AudioSource;
class CircleCollider;
class Collider;
class ParticleSystem;
} // namespace hb
class Cam;
class UnitLife;

class thought : public hb::Component {
public:
  hb::Ref<UnitLife> uni;    // the character touched
  hb::Ref<UnitLife> sender; // whose side the projectile is on
  hb::Vec2 dir{};           // velocity when enabled
  float timeHitBox = 0;     // seconds before Hitbox arms
  hb::Ref<hb::Collider> touchedLimb;
  hb::Ref<hb::CircleCollider> Hitbox;
  std::vector<hb::Ref<hb::ParticleSystem>> partPunch; // the scene's hit-particle pool
  bool Search = false;                                // pool looked up
  bool TouchPlayer = false;                           // a hit is pending for the next step
  float StunTime = 2;
  float Damage = 10;
  hb::Ref<hb::AudioSource> source;
  hb::Ref<Cam> camData;
  ListSounds soundCollSol; // ground, weapon and object contacts
  ListSounds soundColHit;  // character hits

  // Push given to the touched character's torso, times dir.
  static constexpr float kPush = 4;

  // Switches the hit collider on (delayed call "initHitbox").
  void initHitbox();
  // The first inactive member of the pool takes the sprite's colour and shows at the
  // projectile; none when every member is busy.
  void particle();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;
  void onTriggerEnter(hb::Collider& other) override;

private:
  void lookUpPool();
  void play(const ListSounds& list);
  void stop();
  void resolveHit();
  bool dirSeen_ = false; // dir has been taken from a moving body since the last enable
};
