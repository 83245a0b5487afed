#pragma once
// spiderGrab: the spider boss shoots one hand off its arm along the aim (now and then
// diagonally upwards) on a visible tether. The hand's grapple (spiderTouch) latches on to what
// it meets and reels the body in; its hit box, when it touches an opponent's limb, ends the use
// at the next step with a knock-back, damage and stun, then a recovery. The hand goes back on
// its arm at every end.
#include <vector>

#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class BoxCollider;
class HingeJoint;
class LineStrip;
class SpriteView;
} // namespace hb
class spiderTouch;

class spiderGrab : public AbilityBase {
public:
  static constexpr float kFastTorso2 = 150; // squared torso speed above which it is slowed
  static constexpr float kTorsoBrake = 1.5f;
  static constexpr int kGripSteps = 50; // steps before an unlatched hand may end the grab
  static constexpr hb::Color kAimColor{1, 0, 0, 1};
  static constexpr hb::Color kRestColor{1, 0.5f, 0, 1};

  bool mainType = false; // true: the second hand is shot, false: the first
  hb::Ref<hb::BoxCollider> boxMain;
  std::vector<hb::Ref<spiderTouch>> grabArm; // entry 0: the grapple on the shot hand
  hb::Ref<hb::LineStrip> line;               // the tether: point 0 at the hand, 1 at its arm
  hb::Ref<hb::SpriteView> sp;

  // The shot hand, its joint and its arm (by mainType); null when the rig lacks them.
  hb::RigidBody* hand() const;
  hb::HingeJoint* handJoint() const;
  hb::RigidBody* handArm() const;

  // Clip i of the record through SoundCalcul at the torso (the grapple's and bombs' sounds).
  void playClip(size_t i, float maxVolume, float ratio);

  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  void fixedUpdate() override;
  void PunchSound() {}

private:
  void setUp();
  void shoot();
  void steer();
  void resolveGrab();
  void landGrabHit();
  // The hand back on its arm: moved there, its joint on again with limits.
  void handBack();
  void showLine(bool on);
  void tint(hb::Color c);
  void resetGrip();
  void standGripDown();
};
