#pragma once
// The whip attack of ordinary enemies. The whip's weapon body is shown for the length of the
// attack and kept on the whip's line (between its points 3 and 4); after a recoil of the hand,
// the hand is spun by torque so that the whip lashes around the owner. Every tenth step of the
// lash a draw may reverse the spin or add a lunge of the hand, and another may make the owner
// dodge. Below half health the owner becomes slower and dodges more often, for good.
//
// Next-step resolution as the weapon slashes: contacts are resolved at the end of the next
// step while the lash runs on; a weapon met stops the lash. A body touched while the lash is
// live is knocked against the hand's motion (the tip moves against the hand that swings it);
// one touched later still takes the damage, the stun and the sound.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/abilities/enemy/slice.h"

namespace hb {
class LineStrip;
}
class esquive;

class whipSlice : public slice1 {
public:
  static constexpr hb::Color kRestColour{0.5f, 0.5f, 0.5f, 1};
  static constexpr int kDrawEvery = 10; // steps between the lash's draws
  static constexpr int kLowHealthSpeed = 5;
  static constexpr int kLowHealthChance = 4;
  // The weapon rides between these points of the line.
  static constexpr int kTipPoint = 3;

  hb::Ref<hb::LineStrip> whip; // the whip's line, moved by a strand
  hb::Color TrailColor{};      // the weapon sprite's tint while the attack runs
  int dir = 1;                 // spin sense, -1 or 1
  hb::Ref<::esquive> esquive;  // the owner's dodge, enabled by the draws
  int chanceJump = 7;          // range of the dodge draw

  whipSlice();

  // Also draws the first spin sense.
  void init() override;
  void contactObject(hb::RigidBody*) override {}

protected:
  // Worn down, the owner slows for good; the weapon is tinted, shown on the line, trailing.
  void onSetUp() override;
  // The weapon rides the line every step.
  void eachStep() override;
  void openHit() override;
  void drawBack() override; // the hand's recoil
  void thrust() override;   // the lash
  // Against the hand that swings it.
  hb::Vec2 touchVelocity() const override;
  std::optional<hb::Vec2> centreKnock() const override;
  // The weapon greyed and hidden.
  void onEnd() override;

private:
  void draws();
  // The midpoint of the line's points 3 and 4 (of its last two on a shorter line).
  bool linePoint(hb::Vec2& out) const;
  void showWeapon(bool on);
  void tintWeapon(hb::Color c);
  hb::SpriteView* weaponSprite() const;
};
