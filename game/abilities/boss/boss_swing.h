#pragma once
// Boss weapon swings, fought with two weapon bodies held in the boss's hands (weapon 0 in
// main_1, weapon 1 in main_2):
//   rotBoss      - both weapons spun around the body like a double blade; a miss either
//                  chains a new spin 0.05 s later or turns the spin sense round;
//   fallBoss     - a leap towards the target, then a slam down with both weapons spread;
//   slice_1_boss - a thrust with one weapon, the hands alternating from use to use.
//
// Next-step resolution: a contact never moves the counter; it is recorded and resolved on the
// next physics step while the swing runs on to AttackTime, so every body met is hurt. A touched
// weapon is a clash: the swing stops and the boss is thrown back against its aim. Set-up clears
// no contact flag: a contact of a use cut by a stun still sends the next use into recovery.
#include <array>

#include "game/core/attack/swing_ability.h"

namespace hb {
class Collider;
class SpriteView;
} // namespace hb
class ennemyManag;

class BossSwing : public SwingAbility {
public:
  static constexpr float kShakeSteps = 7; // fixed shake of a swing's first body hit
  static constexpr float kShakePower = 0.5f;

  hb::Color TrailColor{1, 0.3f, 0.2f, 1};
  std::array<hb::Ref<hb::SceneObject>, 2> Trail;
  std::array<hb::Ref<hb::SpriteView>, 2> spriteArme;
  std::array<hb::Ref<hb::Collider>, 2> hitBox;
  std::array<hb::Ref<hb::RigidBody>, 2> arme;

  BossSwing();

  void PunchSound() {}

protected:
  // Set-up shared by the three; `only` limits the sprite tint and the hand freed to one weapon
  // (-1: both).
  void setUpSwing(int only);
  void sound(size_t i);
  void enableBox(int i, bool on);
  void setTrail(int i, bool on);
  void tint(int i, hb::Color c);
  void boxesToSideLayer();
  // The end shared by every way out, for weapon `only` (-1: both). `afterRecovery` takes half
  // the held weapon's velocity for the weapons instead of half their own.
  void finish(int only, bool afterRecovery, bool stunAbort);
  // The step of AttackTime for weapon `only` (-1: both): its boxes off and the swing over. A
  // miss ends the use, the hand limits back first when `limitsBack`, and gives true; a touch
  // starts the recovery.
  bool closeSwing(int only, bool limitsBack);
  // The contact recorded in the last step: a clash thrown back at `recoil`, or hitBody.
  void resolveContact(float recoil);
  virtual void hitBody(UnitLife& v) = 0;
  // While the swing is live: a whole victim's centre thrown away from the torso, the first
  // hit's shake and particle.
  void knockAway(UnitLife& v);
  // Damage, the sound `clip`, then the stun.
  void hurt(UnitLife& v, size_t clip);
  // An object touched is pushed away from the torso.
  void pushObjectAway();
  void handLimits(bool first, bool second, bool on);
};

class rotBoss : public BossSwing {
public:
  static constexpr float kClashRecoil = 50;
  float orient = 0; // spin angle, degrees
  int select = 0;   // 0: the angle grows, 1: it shrinks; kept between uses

  void contactObject(hb::RigidBody* rbColl) override;
  void StunInCombat() override;
  void combo();
  void awake() override;
  void fixedUpdate() override;

protected:
  void hitBody(UnitLife& v) override;

private:
  void spin();
  void flip();
};

class fallBoss : public BossSwing {
public:
  static constexpr float kClashRecoil = 50;
  static constexpr float kLeapSideSpeed = 20;
  hb::Ref<ennemyManag> enManaj; // its `player` is the leap target

  void StunInCombat() override;
  void fixedUpdate() override;

protected:
  void hitBody(UnitLife& v) override;

private:
  void pose();
};

class slice_1_boss : public BossSwing {
public:
  static constexpr float kClashRecoil = 50;
  static constexpr float kLiftCentreSpeed = 22; // |dirHit.x| x this lifts a whole victim
  int select = 0;                               // the weapon that strikes; flipped at every set-up

  void contactObject(hb::RigidBody* rbColl) override;
  void StunInCombat() override;
  void fixedUpdate() override;

protected:
  void hitBody(UnitLife& v) override;

private:
  hb::RigidBody* weapon() const;
};
