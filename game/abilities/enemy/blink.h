#pragma once
// blink: the enemy crouches back, vanishes in a puff of smoke at HitboxTime while its body is
// flung along the aim (one time in three in a random direction), and reappears where it landed
// at AttackTime. The body is hidden by moving the character's root 15 units back in depth,
// past the camera; its physics go on. A blink hurts nobody: a contact only brings the
// reappearance forward to the next step, and the owner's stun does not interrupt it.
#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class SceneObject;
}

class blink : public AbilityBase {
public:
  static constexpr float kHideDepth = 15;

  hb::Ref<hb::SceneObject> charact; // the character's root
  hb::Ref<hb::SceneObject> fumer;   // the smoke puff, detached at the first enable

  blink();

  void onEnable() override;
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  void fixedUpdate() override;
  void PunchSound() {}

private:
  void setUp();
  void vanish();
  void reappear();
  void setDepth(float z);
  bool smokeDetached_ = false;
};
