#pragma once
// Three small pieces of enemies and bosses.
//   smallShot - aims one arm at the target with an aiming sprite and a charging effect, fires
//               one shot from a pool at AttackTime, and at short range sometimes starts the
//               owner's dash. It ends at RecoveryTime, an absolute step here.
//   WeakPoint - a weak spot: a touch by a body part or a weapon deals 10 damage and opens a
//               30-step window of normal damage; when it closes the character takes a tenth.
//   multiply  - copies a character every 3 seconds.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class ParticleSystem;
class SceneObject;
class SpriteView;
} // namespace hb
class dash;
class ennemyManag;

class smallShot : public AbilityBase {
public:
  static constexpr float kDashRange2 = 600; // squared distance below which a dash may start
  static constexpr float kAimDrag = 4;      // the hand's drag while aiming
  static constexpr float kHandLift = 30.000002f;

  std::vector<hb::Ref<hb::RigidBody>> Projectile; // the pool; slot 0 is the authored shot
  hb::Ref<hb::ParticleSystem> PrepShot;
  hb::Ref<hb::SpriteView> target; // the aiming sprite
  float DefaultDrag = 0;
  hb::Ref<hb::SceneObject> player;
  hb::Ref<ennemyManag> ennemyData;
  hb::Ref<dash> dash_;

  // Fills the pool from the authored shot; the source and camera look-ups, for every owner.
  void start() override;
  void onDestroy() override;
  void contactEnnemy(UnitLife*, hb::RigidBody*) override {}
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  void fixedUpdate() override;

private:
  void setUp();
  void fire();
  void end();
  void freeArm();
  bool started_ = false;
};

class WeakPoint : public hb::Component {
public:
  static constexpr float kTouchDamage = 10;
  static constexpr int kOpenSteps = 30;
  static constexpr float kClosedRes = 10;

  hb::Ref<UnitLife> charac;
  int time = 0; // steps left in the open window
  hb::Ref<hb::SceneObject> Effect;

  // Full damage for 30 steps, starting with 10 of it.
  void TouchWeakPoint();
  void fixedUpdate() override;
  void onCollisionEnter(const hb::Collision& c) override;
  void onTriggerEnter(hb::Collider& other) override;
};

class multiply : public hb::Component {
public:
  static constexpr float kPeriod = 3;
  // Copies of copies repeat too, so the count doubles every period; past this many live
  // multipliers no more copies are made.
  static constexpr int kMaxLive = 16;

  hb::Ref<hb::SceneObject> character;

  void awake() override;
  void start() override;
  // A copy of `character` under `character` itself.
  void Multiplay();
};
