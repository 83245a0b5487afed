#pragma once
// An elbow drop: a leap up and towards the target with the arms folded, then a fall whose
// downward pull grows every step, the folded elbow leading onto the target. One victim per use
// (the contact jumps to resolution); the hit drives the victim's torso straight down. Touching
// the ground switches the elbow off. The use always recovers, hit or miss.
#include "game/core/attack/attack_class.h"

class ennemyManag;

class elbow : public AbilityBase {
public:
  hb::Ref<hb::SceneObject> HitBoxGO; // the elbow hit box (reports ground contacts)
  hb::Ref<ennemyManag> enManaj;      // the owner's controller: its `player` is the target
  float speedFall = 0;               // the growing fall force; 0 while idle

  // Horizontal speed kept during the fall, towards the target.
  static constexpr float kFallSpeedX = 7;

  elbow();

  void contactSol(hb::Vec2 pos, hb::RigidBody* rbColl) override;
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;

  hb::SceneObject* hitBoxObject() const override { return HitBoxGO.get(); }
  void fixedUpdate() override;

  // +1 when the target stands at or to the right of the torso (or there is no target), else -1.
  float targetSide() const;

private:
  void setScripts(bool on);
  void foldArms();
  void resolveDrop();
  void landDrop();
};
