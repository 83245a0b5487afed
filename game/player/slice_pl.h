#pragma once
// The player's sword, power 2 and the power of the main button. The sword is its own body,
// hinged to the right hand; its weapon relay (`arme`) reports what the blade touches. One use
// is one swing along the aim: the hand draws back until PrepTime, then the blade is driven
// through the aim while the hip lunges, until AttackTime.
//
// Contacts are resolved in the next step while the swing runs on (next-step resolution), so
// every body the blade meets is hit; the damage depends on the step at which the contact is
// processed (half up to step 4, two thirds up to step 12, full from step 13). A blow whose
// full damage exceeds the victim's health marks it to be cut apart at its death. A weapon met
// after step 12 is a clash: the swing stops hitting and the fighter is thrown back. Hits and
// clashes refill the controller's stamina.
#include "game/core/attack/attack_class.h"
#include "game/player/player_power.h"

namespace hb {
class Collider;
class SpriteView;
} // namespace hb

class slicePl : public AbilityBase, public PlayerPower {
public:
  // Blade colours by phase.
  static constexpr hb::Color kSetUpColour{0, 0, 0, 1};
  static constexpr hb::Color kSwingColour{0.8f, 0, 0, 1};
  static constexpr hb::Color kRestColour{0.5f, 0.5f, 0.5f, 1};
  // A weapon met after this step is a clash.
  static constexpr int kClashAfter = 12;
  // Processing steps of the damage bands: up to kHalfUpTo half, up to kClashAfter two thirds.
  static constexpr int kHalfUpTo = 4;
  static constexpr float kHitStamina = 0.17f;
  static constexpr float kClashStamina = 0.03f;
  static constexpr float kClashRecoil = 50;
  static constexpr float kClashArmBlock = 9999;
  static constexpr float kShakeSteps = 15;
  static constexpr float kShakePower = 0.5f;

  hb::Vec2 StartHit{};          // the joystick vector at set-up
  hb::Vec2 dirHitMemo{};        // the last aim computed while the joystick was pushed
  bool Slash = false;           // the swing is live: hits count only while it is true
  bool SlashOne = false;        // the shake and particle of a hit were shown in this swing
  bool SliceBodyv = false;      // a contact waits for the step script
  bool sound = false;           // the hit sound was played in this swing
  hb::Ref<hb::Collider> hitBox; // the blade's reporting collider, on during the swing
  hb::Ref<hb::SpriteView> swordSp;
  hb::Ref<hb::SceneObject> Trail;
  hb::Ref<hb::RigidBody> rb; // the sword's own body
  float actualAngle = 0;     // carried, not read
  ArmeSOPtr weaponData;      // the blade's weapon record, carried, not read

  slicePl();

  // The arm takes the weapon-holding state for as long as the sword is equipped.
  void weaponInit() override;
  void weaponRemove() override;

  // Records the contact for the next step (the counter does not move). A touched body tagged
  // as a weapon is a clash candidate; anything else names the victim.
  void contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) override;
  void contactObject(hb::RigidBody* rbColl) override;
  void contactSol(hb::Vec2 pos, hb::RigidBody* rbColl) override;
  void SliceBody() { SliceBodyv = true; }
  void StunInCombat() override;

  // The part of a Damage or StunTime value dealt by a contact processed at `step`: the full
  // value from step 13, value / 1.5 from step 5, value x 0.5 up to step 4.
  static float byStep(float value, int step);

  void awake() override;
  void fixedUpdate() override;

private:
  void setUp();
  void aim();
  void drive();
  void resolveSwing();
  void processContact();
  void clash();
  void hitVictim();
  void endSwing();
  void holdArm();
  void alignToHand();
  void setBladeColour(hb::Color c);
  void enableBlade(bool on);
  void setTrail(bool on);
  void playOneOf(int first, int count);
  void addStamina(float s);

  bool bodyPending_ = false; // the pending contact named a body part (not a weapon)
};
