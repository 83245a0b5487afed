#pragma once
// Weapon swings resolved on the next step: a contact never moves the step counter. The relay
// (hit box or weapon) records it, and the ability's next step resolves the last one recorded
// while the swing runs on, so every body met during the swing is hurt. A touched body tagged as
// a weapon is a clash: it leaves the victim as it was, and usually stops the swing and throws
// the attacker back against its aim. The enemy slashes, the boss swings and tentacles and the
// player's weapon powers share this.
#include "game/core/attack/attack_class.h"

class SwingAbility : public AbilityBase {
public:
  static constexpr hb::Color kClashColour{0, 0, 0, 1}; // the particle of a clash

  bool Slash = false;      // the swing is live
  bool SlashOne = false;   // the first body hit of this use was shown (shake and particle)
  bool SliceBodyv = false; // a contact waits for the next step

  // Records the contact for the next step: a weapon sets hitArme, anything else names the
  // victim; the touched body and hitthings are kept either way.
  void contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) override;
  // Records the touched object for the ability's own push.
  void contactObject(hb::RigidBody* rbColl) override;
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void SliceBody() { SliceBodyv = true; }

  void awake() override;

  // The body is a weapon (tagged WeaponTag).
  static bool isWeapon(const hb::RigidBody* b);

protected:
  // A clash: hitArme dropped, the swing stopped, then throwBack.
  void stopOnClash(float recoil, hb::Color particle = kClashColour);
  // One particle of `particle`'s colour at the touched body; the torso and the hip thrown back
  // at dirHit x -recoil.
  void throwBack(float recoil, hb::Color particle = kClashColour);
  // The camera shake and a particle in the victim's colour at the touched body.
  void showHit(float shakeSteps, float shakePower);
  // showHit for the first body hit of the use only (SlashOne still false).
  void showFirstHit(float shakeSteps, float shakePower);
};
