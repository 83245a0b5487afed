#pragma once
// bombBoss: once the spider boss has lost 5 % of its health it throws its one bomb every 4 s
// (the bomb brought back to it even while still out), and once it has lost 10 % it also raises
// a shield every 4.5 s that repels its opponents. Both stop at the first bomb tick after its
// death. The sounds come from the grapple's record (clips 4 and 5).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class PointForceField;
class RigidBody;
class SceneObject;
} // namespace hb
class UnitLife;
class spiderGrab;

class bombBoss : public hb::Component {
public:
  static constexpr float kBombPeriod = 4;
  static constexpr float kShieldFirst = 1;
  static constexpr float kShieldPeriod = 4.5f;
  static constexpr float kBombBelow = 0.95f;  // health ratio below which bombs start
  static constexpr float kShieldBelow = 0.9f; // health ratio below which shields start
  static constexpr float kBombImpulse = 15;

  hb::Ref<UnitLife> chara;
  hb::Ref<hb::RigidBody> bombs;
  bool shield = false; // the shield timer runs
  hb::Ref<hb::SceneObject> Shield;
  hb::Ref<hb::PointForceField> ae;
  hb::Ref<spiderGrab> scriptPlafonder;

  void bombCreate();
  void shieldCreate();

  void awake() override;
  void start() override;

private:
  void play(size_t clip);
};
