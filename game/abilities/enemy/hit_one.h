#pragma once
// Hit_one: a flying kick with both feet joined. The head and torso draw back against the aim
// during the wind-up, then the head is thrown along the aim while both feet are driven after
// it (steered by the live input) and the arms pulled back. A run-up along the aim adds to the
// kick's force. The feet themselves strike: they sit on the side hit layer for the kick and
// go back to the body layer on a hit, or when the delayed `stop` arrives after a miss. A hit
// rebounds the kicker and shakes the camera.
//
// Its own step script: no recovery; the end comes at test4 x AttackTime, where a recorded hit
// is resolved. A contact during a use jumps `time` to AttackTime - 1, as for every
// jump-to-resolution ability; the feet stay on the hit layer until the delayed `stop`, so a
// contact while idle is ignored (it would make the next use resolve at once). The source, camera,
// hit-particle pool and trails are authored references: nothing here looks them up, and a missing
// one only skips its own effect.
#include <vector>

#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class ParticleSystem;
class RigidBody;
} // namespace hb

class Hit_one : public AbilityBase {
public:
  static constexpr float kRunSpeed2 = 1500; // torso squared speed of a run-up
  static constexpr float kRunAngle = 45;    // a run-up within this many degrees of the aim
  static constexpr float kShakeSteps = 7;
  static constexpr float kShakePower = 0.5f;

  int realTime = 0;
  hb::Ref<hb::RigidBody> body, body2; // the striking feet
  float dashPowerAdd = 0;             // run-up bonus to DashForce
  float ration = 1;                   // 1 at each set-up, -0.01 per step
  std::vector<hb::Ref<hb::ParticleSystem>> partTrail;
  float test1 = 1; // speed factor of the first foot
  float test2 = 1; // speed factor of the second foot
  float test3 = 1; // factor of the backward pull on the arms
  float test4 = 1; // length of the kick in AttackTimes
  // Carried for the authored set-up; not read by the kick.
  int maxTime = 0, prepTime = 0;
  bool hitWeap = false, Bounce = false;
  float autoKnockback2 = 0, bounceTime = 0;

  void contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) override;
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;

  // Tints the idle trails with the owner's colour and starts them.
  void awake() override;
  // No scene look-ups: the references are authored.
  void init() override {}
  void fixedUpdate() override;

  // Feet red and back on the owner's body layer.
  void stop();
  // The resolution of a recorded hit.
  void coupEnnemy();

private:
  void setUp();
  void kickStep();
  void end();
  void feetToLayer(int layer);
  void colourFeet(hb::Color c);
  void restartTrails();
  int bodyLayer() const;
  int hitLayer() const;
};
