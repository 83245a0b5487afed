#pragma once
// roulade: the enemy jumps up and rolls along the aim, its whole body turning with its head,
// with two hit boxes and two effect objects on. A body touched during the roll is hit at the
// next step; touched objects are only noted and each reported ground contact bounces the roll
// up. The body scripts (balance, legs, feet) are off for the whole use.
#include <vector>

#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class SceneObject;
}

class roulade : public AbilityBase {
public:
  static constexpr float kJumpSpeed = 50;
  static constexpr float kTorsoPull = 30;
  static constexpr float kBounce = 5;

  std::vector<hb::Ref<hb::SceneObject>> hitbox;   // the first two are switched
  std::vector<hb::Ref<hb::SceneObject>> particle; // the first two are shown while rolling

  roulade();

  void contactSol(hb::Vec2 pos, hb::RigidBody* rbColl) override;
  void contactObject(hb::RigidBody* rbColl) override;
  void StunInCombat() override;
  void fixedUpdate() override;
  void PunchSound() {}

private:
  void setUp();
  void roll();
  void resolveRoll();
  void end(bool releaseControl);
  void setBodyScripts(bool on);
  void showFirstTwo(std::vector<hb::Ref<hb::SceneObject>>& list, bool on);
};
