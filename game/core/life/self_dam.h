#pragma once
// Thrown-body damage: a trigger object on the character's torso, switched on when the player
// throws the character. While it is on, the flying body hurts and stuns the first character it
// strikes (resolved in the next physics step, in proportion to its squared speed), is parried
// by a weapon, and hurts itself on the ground or an object. The component stays disabled until
// a strike is pending: its contacts arrive while it is disabled, and enabling it runs the strike
// in the next step.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class Collider;
class ParticleSystem;
class RigidBody;
} // namespace hb
class UnitLife;

class selfDam : public hb::Component {
public:
  hb::Ref<UnitLife> uni;                              // the struck character
  hb::Ref<UnitLife> self;                             // the thrown character
  hb::Ref<hb::RigidBody> rbCentre;                    // the thrown character's torso
  hb::Ref<hb::Collider> struckLimb;                   // the limb the body flew into
  std::vector<hb::Ref<hb::ParticleSystem>> partPunch; // the scene's hit-particle pool
  bool Search = false;                                // the pool has been looked up
  bool TouchPlayer = false;                           // a strike waits for the next step

  // Looks the hit-particle pool up.
  void init();
  // One hit particle at this object, in the thrown character's colour (none when all are busy).
  void particlePro();

  void awake() override;
  void onEnable() override;
  void fixedUpdate() override;
  void onTriggerEnter(hb::Collider& other) override;

private:
  void playFrom(bool hit, float volume);
};
