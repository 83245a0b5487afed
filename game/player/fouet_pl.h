#pragma once
// The player's whip, power 9. The whip hangs from the right hand as a strand (its line drawn
// through trailing points); a tip body with a round reporting collider rides the line between
// its points 4 and 5 and carries the hits. A use winds the arm back, then lashes: the arm and
// hand are spun by torque in a sense that alternates from one use to the next, the body leans
// back, and the line stretches a little every step.
//
// Contacts are resolved in the next step while the lash runs on (next-step resolution): every
// body the tip meets is dragged along with the tip's own motion over the last step and thrown
// up a little while the lash is live, and is hurt by the record's Damage less the number of
// points of the whip's line (never below 0). A weapon met stops the lash.
#include "engine/core/math.h"
#include "game/core/attack/swing_ability.h"
#include "game/player/player_power.h"

namespace hb {
class Collider;
class LineStrip;
} // namespace hb
class jiggletesst;

class fouetPl : public SwingAbility, public PlayerPower {
public:
  // Target spacing of the strand's points: at rest, after an abort, and the stretch of every
  // wind-up and lash step.
  static constexpr float kRestLength = -2.59f;
  static constexpr float kAbortLength = -1.83f;
  static constexpr float kWindStep = 0.03f;
  static constexpr float kLean = -30;      // force along the aim on the torso while lashing
  static constexpr int kSpinDelay = 10;    // the spin torque starts this many steps after PrepTime
  static constexpr float kLift = 22;       // |dirHit.x| x this lifts a whole victim's torso
  static constexpr float kObjectDrag = 10; // an object touched takes the tip's motion x this
  // The tip rides between these points of the line (so the line needs one more).
  static constexpr int kTipPoint = 4;
  static constexpr int kMinPoints = kTipPoint + 2;

  int chanceJump = 7;           // carried, not read
  bool sound = false;           // the hit sound was played in this use
  hb::Color TrailColor{};       // end colour of the line while lashing
  hb::Ref<hb::Collider> hitBox; // the tip's collider, on from HitboxTime to AttackTime
  hb::Ref<hb::LineStrip> whip;  // the whip's line (drawn by the strand)
  hb::Vec2 pos{};               // the tip's position at the end of the previous step
  hb::Ref<hb::RigidBody> rb;    // the tip
  int dir = 1;                  // spin sense, -1 or 1
  hb::Ref<jiggletesst> fouet;   // the strand
  float actualAngle = 0;        // carried, not read

  fouetPl();

  // Also sets the first spin sense from the facing (it is flipped at every set-up).
  void init() override;
  // The tip leaves the whip's object for the scene root; the arm takes the weapon-holding
  // state for as long as the whip is equipped.
  void weaponInit() override;
  // The arm back.
  void weaponRemove() override;
  // The tip back in the whip, where it first was, at rest.
  void weaponStow() override;

  void StunInCombat() override;

  // Damage of one hit: Damage less the line's point count, at least 0 (a long line never
  // heals).
  static float hitDamage(float damage, int points);

  void fixedUpdate() override;
  void onDestroy() override;

private:
  // Where the tip sat in the whip before its first equip.
  hb::Ref<hb::SceneObject> tipParent_;
  hb::Vec3 tipPos_{}, tipScale_{1, 1, 1};
  float tipRot_ = 0;
  void setUp();
  void drive();
  void windArm();
  void followLine();
  void resolveLash();
  void recoveryStep();
  void dragObject();
  void processContact();
  void finishUse();
  hb::Vec2 lineTipPoint() const;
  void setLength(float d);
  void setLineEnd(hb::Color c);
  void showTip(bool on);
  void enableTip(bool on);
  void playOneOf(int first, float maxVolume);
  hb::Vec2 tipPosition() const;
  hb::Vec2 tipMotion() const { return tipPosition() - pos; }
  int linePoints() const;
};
