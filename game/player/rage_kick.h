#pragma once
// Hit_one2, the rage kick: the flying kick of FlyingKickCore always in held mode, feeding the
// rage meter. Every use ends limp, carrying what it grabbed close to the foot (three times the
// anchor's offset), until the abort, which lets go of it and leaves the fighter limp. A hit
// adds 0.3 rage; a fast straight run-up fills the meter on a hit and sets it to half on a
// miss. No take-off or impact sound of its own (PunchSound on a hit), no bounce. The hit
// boxes, trails, anchor and hit-particle pool are authored on the body.
#include "engine/core/ref.h"
#include "game/player/flying_kick.h"

namespace hb {
class SceneObject;
}
class rageManag;

class Hit_one2 : public FlyingKickCore {
public:
  static constexpr float kHitRage = 0.3f;
  static constexpr float kFullRage = 1.01f; // after a hit from a fast run-up
  static constexpr float kMissRage = 0.5f;  // after a miss from a fast run-up
  static constexpr float kStaminaCap = 1.01f;
  static constexpr float kHeldArmBlock = 5000;
  static constexpr float kLimpArmBlock = 50;

  hb::Ref<rageManag> rage; // the player's rage meter
  float test3 = 1;         // factor of the arms' pull in flight
  // Carry anchors; the first is used.
  std::vector<hb::Ref<hb::SceneObject>> boutPiedPos;

  Hit_one2();

  // The source and camera only (the pool is authored), then the idle trails start.
  void init() override;
  // One clip of the record at random, at clamp(1 - d² / 2200, 0, 1) from the camera, whatever
  // the effects switch says.
  void PunchSound();
  void StunInCombat() override;
  void fixedUpdate() override;

protected:
  void onSetUpEnd() override;
  void hitCharacter() override;
  void missCharacter() override;
  bool anchorBase(hb::Vec2& out) const override;
  bool heldNow() const override { return true; }
};
