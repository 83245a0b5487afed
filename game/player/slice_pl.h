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
#include "game/player/melee_power.h"

namespace hb {
class SpriteView;
}

class slicePl : public MeleePower {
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
  static constexpr float kClashArmBlock = 9999;
  static constexpr float kShakeSteps = 15;
  static constexpr float kShakePower = 0.5f;

  hb::Vec2 StartHit{};   // the joystick vector at set-up
  hb::Vec2 dirHitMemo{}; // the last aim computed while the joystick was pushed
  bool sound = false;    // the hit sound was played in this swing
  hb::Ref<hb::SpriteView> swordSp;
  ArmeSOPtr weaponData; // the blade's weapon record, carried, not read

  // Also notes that the pending contact named a body part (not a weapon).
  void contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) override;
  void StunInCombat() override;

  // The part of a Damage or StunTime value dealt by a contact processed at `step`: the full
  // value from step 13, value / 1.5 from step 5, value x 0.5 up to step 4.
  static float byStep(float value, int step);

  void fixedUpdate() override;

private:
  void setUp();
  void aim();
  void drive();
  void resolveSwing();
  // A weapon met up to kClashAfter is no clash: it is dropped and the body, if any, is hit.
  void clash() override;
  void hitVictim() override;
  void setBladeColour(hb::Color c);
  void addStamina(float s);

  bool bodyPending_ = false; // the pending contact named a body part (not a weapon)
};
