#pragma once
// A body launch with both arms swung over the head: after a crouched wind-up the head, torso
// and hip are thrown along the raw aim at HitboxTime, and every character contact of the two
// hit boxes is resolved in the step after it, as often as contacts come. The use always
// recovers, hit or miss.
#include <vector>

#include "game/core/attack/attack_class.h"

namespace hb {
class HingeJoint;
}

class TIredHit : public AbilityBase {
public:
  std::vector<hb::Ref<hb::SceneObject>>
      hitbox; // elements 0 and 1: the two hit boxes (authored layer)
  hb::Ref<hb::HingeJoint> piedH_1, piedH_2, jambeH_1, jambeH_2;

  static constexpr float kObjectSpeed = 25;

  TIredHit();

  // Next-step resolution: the contact only records the victim.
  void contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) override;
  void StunInCombat() override;
  void PunchSound() {}

  void fixedUpdate() override;

private:
  void setHitBoxes(bool on);
  void setLegJoints(bool feet, bool legs, bool on);
  // The weapon arm (controlArme) stays with its weapon; the other arm goes back to the body.
  void giveArmsBack();
  void launchPose(float A);
  void windUp(float A);
  void landContact();
  void resolveLaunch();
  void finish();
};
