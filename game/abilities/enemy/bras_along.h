#pragma once
// BrasAlong: the arms stretch along the aim like rubber, a hand seizes what it touches, the
// victim is struck, held at the hand while the arms shrink back, then let go. The arms grow by
// scaling the upper-arm and hand bodies lengthwise; round end caps (adaptRond) on them stay
// round on the stretched parent. Contacts come from the two grab hit boxes (HitBoxGrab, param
// 0 at the first hand, 1 at the second), which jump the counter to the resolution step.
//
// Record fields as read here: knockbackCenter is also the arms' growth per reaching step and
// knockbackTouch their shrinking per recovery step; sounds 0, 1, 2 are the wind-up, the reach
// and the impact.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/attack/hit_box.h"

namespace hb {
class SceneObject;
}

// A round end cap on an arm body: keeps its circle on a parent stretched lengthwise.
class adaptRond : public hb::Component {
public:
  static constexpr float kSize = 0.7f;
  void awake() override;
  // Local scale (0.7, 0.7 x px / py, 1) for a parent of local scale (px, py).
  void adaptSize();
};

class BrasAlong : public GrabAbility {
public:
  static constexpr float kLift = 50;         // upward force on the torso while reaching
  static constexpr float kRecoveryLift = 80; // and while shrinking back

  float along = 0; // the arms' extra length, added to their y scale
  std::vector<hb::Ref<adaptRond>> bout;
  std::vector<hb::Ref<hb::SceneObject>> hitbox; // 0 at the first hand, 1 at the second

  BrasAlong();

  void contactEnnemy(UnitLife*, hb::RigidBody*) override {}
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  void fixedUpdate() override;

private:
  void setUp();
  void reach();
  void resolveGrab();
  void hold();
  void recover();
  void stretch(float extra);
  void setBoxes(bool on);
  void setLimits(bool on);
};
