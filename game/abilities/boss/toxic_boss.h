#pragma once
// The toxic boss's face and its two mouth abilities.
//   ToxicBossManag - turns the two eyes with the steering (after a one-second wait) and keeps
//                    the mouth, a line through points, quivering while the boss is not
//                    attacking; the abilities open and close the mouth.
//   ToxicProjBoss  - opens the mouth and spits toxic shots from the head, one at every
//                    multiple of AttackTime: two at full health, up to four as health falls.
//   ToxicNewBoss   - opens the mouth and summons a new unit at the head, from a budget that
//                    every use takes one from.
// Neither ability has a hit box, a hit resolution, a particle or a camera shake.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class LineStrip;
class SceneObject;
} // namespace hb
class ennemyManag;

class ToxicBossManag : public hb::Component {
public:
  static constexpr float kInitDelay = 1;

  std::vector<hb::Ref<hb::SceneObject>> eye;
  hb::Ref<UnitLife> unit;
  hb::Ref<ennemyManag> behavior;
  bool init = false;
  hb::Ref<hb::LineStrip> mouth;
  std::vector<hb::Vec3> open, closed;
  int pos = 0;

  void openMouth();
  void closeMouth();
  void Init() { init = true; }

  void awake() override;
  void start() override;
  void fixedUpdate() override;
};

// Shots of one use: trunc(2 x MAXHPt / MaxHp) clamped to 1..4; one for a health at or below 0,
// four for a tiny one.
inline constexpr float kShotRatio = 2;
inline constexpr int kMaxShots = 4;
int toxicShotCount(float maxHp, float hp);

class ToxicProjBoss : public AbilityBase {
public:
  static constexpr float kHeadLift = 65;
  std::vector<hb::Ref<hb::RigidBody>> Shots;
  hb::Ref<ToxicBossManag> managface;
  int numShot = 0;
  bool Shot = false;

  ToxicProjBoss();
  void init() override;
  void onDestroy() override;
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  void fixedUpdate() override;
  void PunchSound() {}

private:
  void setUp();
  bool fire();
};

class ToxicNewBoss : public AbilityBase {
public:
  std::string NewUnit; // template of the summoned unit
  hb::Ref<ToxicBossManag> managface;
  int numShot = 0; // the summon budget

  ToxicNewBoss();
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  void fixedUpdate() override;

private:
  void summon();
};
