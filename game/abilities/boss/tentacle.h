#pragma once
// Tentacle bosses: one to four tentacles, more as the boss's health falls, rooted on the four
// arm limbs (main_1, bras_1, main_2, bras_2 for tentacles 0 to 3). Each tentacle is a line that
// trails behind its root, with a tip body riding on its fourth point and a hit box of its own.
//   tentaculSlashBoss - the roots turn as a ring with the steering, then lash under a torque;
//                       tips striking the ground shove the body along;
//   tentaculSpykeBoss - the roots are held at fixed angles around the aim while the boss hangs
//                       still, and the tentacles shoot out as spikes.
//   tentacleControl   - the trailing line of a tentacle, computed each frame.
//
// Next-step resolution as for the boss weapon swings: a contact is resolved on the next step
// while the lash runs on; a touched weapon is a clash that throws the boss back.
#include <vector>

#include "game/core/attack/swing_ability.h"
#include "game/core/body/strand.h"

namespace hb {
class Collider;
class LineStrip;
class SpriteView;
} // namespace hb

class tentacleControl : public StrandBase {
public:
  float trailSpeed = 1; // adds 1 / trailSpeed to the smoothing time

  void update() override;
};

class TentacleAbility : public SwingAbility {
public:
  static constexpr int kMaxTentacles = 4;
  static constexpr float kTentacleRatio = 1.9f; // tentacles per unit of maxHp / hp
  static constexpr float kClashRecoil = 100;
  static constexpr float kShakeSteps = 7;
  static constexpr float kShakePower = 0.5f;
  static constexpr float kGroundShove = 50; // impulse per unit of a tip's last move
  static constexpr hb::Color kRestColour{0.1f, 0.1f, 0.1f, 1};
  static constexpr hb::Color kClashParticle{0.5f, 0.5f, 0.5f, 1};

  hb::Ref<UnitLife> unitLife; // the boss's own life: its health sets the count
  int numT = 1;
  hb::Color TrailColor{0.7f, 0.2f, 0.9f, 1};
  std::vector<hb::Ref<hb::Collider>> hitBox;
  std::vector<hb::Ref<hb::LineStrip>> whip;
  std::vector<hb::Ref<hb::RigidBody>> arme; // the tips
  std::vector<hb::Ref<hb::SpriteView>> spriteArme;
  std::vector<hb::Vec2> pos; // each tip's position before its last move

  TentacleAbility();

  // The count for a maximum and a current health: int(maxHp / hp x 1.9) within 1..4; a health
  // of 0 or below gives 1.
  static int tentacleCount(float maxHp, float hp);
  // The tentacle a tip body belongs to, by its linear drag (bands up to 0.12, 0.22, 0.32 and
  // 0.42); -1 for none.
  static int tentacleOfDrag(float drag);

  // A tip touched the ground: past HitboxTime + 4 the tip's last move shoves the body back.
  void contactSol(hb::Vec2 posi, hb::RigidBody* rbColl) override;
  void StunInCombat() override;
  void PunchSound() {}

  void fixedUpdate() override;

protected:
  // Variation points of the two abilities.
  virtual void onSetUp() override {}
  virtual void atHitbox() {}
  virtual void onStep() {}
  virtual void pose() = 0;
  virtual void bodyHit(UnitLife& v) = 0;
  virtual void groundSound() {}
  virtual void onEnd() {}

  // The root limb of tentacle i.
  hb::RigidBody* root(int i) const;
  void sound(size_t i, float ratio = sound::kRatio);
  void setUpTentacles();
  void tipsFollowLines();
  // The ends: after recovery also closes the used hit boxes; the abort closes them all.
  enum class End { Miss, AfterRecovery, Abort };
  void finish(End how);
  int used() const; // numT, bounded by the lists
};

class tentaculSlashBoss : public TentacleAbility {
public:
  static constexpr float kLiftCentreSpeed = 22;
  void combo() { setEnabled(true); }

protected:
  void pose() override;
  void bodyHit(UnitLife& v) override;
  void groundSound() override;
};

class tentaculSpykeBoss : public TentacleAbility {
public:
  static constexpr float kRestSpacing = -2.19f;
  static constexpr float kShotSpacing = -0.01f;
  static constexpr float kSpikeGrowth = 0.15f;
  std::vector<hb::Ref<tentacleControl>> tentacle;

protected:
  void onSetUp() override;
  void atHitbox() override;
  void onStep() override;
  void pose() override;
  void bodyHit(UnitLife& v) override;
  void onEnd() override;

private:
  void spacing(float d);
};
