#pragma once
// magnet: the enemy rises slightly, spreads its legs, holds its arms out along the aim
// (sometimes sweeping them to and fro) and switches its magnet on from HitboxTime until the
// end. Each use draws the field: seven times in ten a push of +200 shown in translucent blue,
// otherwise a pull of -300 in translucent red; the field acts on whatever bodies its area
// effector reaches. A separate collision object on the side hit layer strikes a character it
// touches (the common jump to resolution).
#include <vector>

#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class AreaForceField;
class HingeJoint;
class SceneObject;
class SpriteView;
} // namespace hb

class magnet : public AbilityBase {
public:
  static constexpr float kPush = 200, kPull = -300;
  static constexpr hb::Color kPushTint{0, 0, 1, 0.3f}, kPullTint{1, 0, 0, 0.3f};

  hb::Ref<hb::HingeJoint> piedH_1, piedH_2, jambeH_1, jambeH_2;
  float dir = 1; // facing at set-up
  hb::Ref<hb::SceneObject> aimant;
  hb::Ref<hb::SceneObject> colisionObj;
  hb::Ref<hb::AreaForceField> champ;
  hb::Ref<hb::SpriteView> champSP;
  std::vector<hb::Ref<hb::SceneObject>> champType; // shown with the push, with the pull
  bool devi = false;                               // this use sweeps its arms
  float deviation = 0;  // current sweep offset, degrees (kept between uses)
  float t = 0;          // sweep clock (kept between uses)
  float rangeDegre = 0; // sweep width, degrees

  magnet();

  hb::SceneObject* hitBoxObject() const override { return colisionObj.get(); }
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  void fixedUpdate() override;
  void PunchSound() {}

  // A value climbing from 0 to length and back as t grows.
  static float pingPong(float t, float length);

private:
  void setUp();
  void stance();
  void resolveField();
  void end();
  void setField(bool on);
  void takeBody(bool take);
};
