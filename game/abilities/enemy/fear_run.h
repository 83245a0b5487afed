#pragma once
// FearRun: a frightened enemy throws its arms up and runs away from its target. It turns its
// steering round, switches its legs to a running gait and drives its torso along the ground,
// climbing slopes up to `angle` degrees, until AttackTime. When its hit box runs into the
// ground geometry or a movable object it stumbles at the next step: stunned and hurt by its
// own record, and thrown back against its flight. Touching a character does nothing.
//
// Record fields as read here: SizeMax is the running leg speed, ReculForce the running leg
// ratio, knockbackCenter the stumble impulse, Damage and StunTime what the stumble does to
// the owner, sounds[0] the stumble sound.
#include <array>

#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

class FearRun : public AbilityBase {
public:
  // Leg values of the plain stop (the saved gait comes back only through the abort).
  static constexpr float kStopLegSpeed = 200;
  static constexpr float kStopLegRatio = 1680;
  static constexpr float kRunMaxSpeed = 6;
  static constexpr float kHandLift = 20; // upward force on each hand while running

  float angle = 0; // the steepest slope the run climbs, degrees
  hb::Ref<hb::SceneObject> Hitbox;
  // The owner's gait saved at set-up: jambe_1's multSpeedJambe and multRatioJambe, maxSpeed.
  std::array<float, 3> jambeValue{};

  FearRun();

  hb::SceneObject* hitBoxObject() const override { return Hitbox.get(); }
  void contactEnnemy(UnitLife*, hb::RigidBody*) override {}
  void contactSol(hb::Vec2 pos, hb::RigidBody* rbColl) override;
  void contactObject(hb::RigidBody* rbColl) override;
  void StunInCombat() override;
  void fixedUpdate() override;

  // The vertical speed of the run's climb: |dirHit.x| x tan(angle) x accel x speed.
  float climbSpeed() const;

private:
  void setUp();
  void run(bool starting);
  void stop();
  void stumble();
  void setLegs(float speed, float ratio);
  void armsBack();
  void touched(hb::RigidBody* rbColl);
};
