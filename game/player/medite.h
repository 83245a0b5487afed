#pragma once
// Three poses of the player's body, plain components with their own step counters:
//   Medite           the healing meditation that combatControl starts with the main button while
//                    the joystick is idle: a fixed sitting pose that hovers, pulls the camera's
//                    aim back and, while health is missing and stamina lasts, heals 0.25 and
//                    spends 0.005 stamina per step; it lasts while the button is held
//                    (`meditate`) and two tail steps after.
//   provok1          a taunt: a fixed pose held for three 40-step cycles with a hand wave.
//   PowerUnleasehed  a power release: heals half the missing health, curls the body, then sets
//                    off an explosion whose damage and size come from its record and spreads
//                    the limbs.
// Nothing in the game enables provok1 or PowerUnleasehed on its own: they sit on the player's
// fighter, switched off, for authored wiring.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/attack/attack_records.h"

namespace hb {
class AudioSource;
class HingeJoint;
class SceneObject;
} // namespace hb
class Cam;
class combatControl;
class explosion;
class PlayerDirection;
class UnitLife;

// What Medite and provok1 share: the body controller, the step counter and tail cycles, the pose
// angles and the leg and foot joints whose limits a pose frees.
class PlayerPose : public hb::Component {
public:
  hb::Ref<PlayerDirection> playMove;
  int time = 0;
  int numTime = 2; // tail cycles still to run
  hb::Vec2 dirHit{};
  float jambe1rot = 0, jambe2rot = 0, pied1rot = 0, pied2rot = 0;
  float bras1rot = 90, bras2rot = -90, main1rot = 90, main2rot = -190;
  // Found on the legs' and feet's own bodies when left unset.
  hb::Ref<hb::HingeJoint> jambeH_1, jambeH_2, piedH_1, piedH_2;
  float dir = 1; // facing sign applied to the pose angles
  hb::Ref<hb::AudioSource> source;
  std::vector<hb::ClipPtr> punch;
  // Carried for the authored set-up; not read.
  float maxTime = 0, prepTime = 0;
  hb::Ref<UnitLife> objectInfo;

  // A clip of punch at random on source at full volume (no sound-effects test).
  void PunchSound();
  virtual void StunInCombat() = 0;

  void awake() override;

protected:
  // control, controlBras, controlBras2 off, the hand, leg and foot limits off, the leg scripts
  // off (free) or all of it back on (give back).
  void setBodyFree(bool freeBody);
  // The owner is stunned.
  bool stunned() const;
};

class Medite : public PlayerPose {
public:
  static constexpr float kHealPerStep = 0.25f;
  static constexpr float kStaminaPerStep = 0.005f;
  static constexpr float kHoverSpeed = 2.295f;
  static constexpr float kHoverDrag = 1.05f;
  static constexpr float kZoom = 25, kAimRatio = -3;
  static constexpr float kRestZoom = 13;

  // Upward speed the torso is given each step. The default suits a body whose torso carries a
  // twelfth of its weight; content sets the one that holds its own rig in the air
  // (hoverSpeedFor), since a heavier torso would otherwise rise for as long as the button is
  // held and fall back hard enough to hurt.
  float hoverSpeed = kHoverSpeed;
  bool meditate = false; // the button is still held
  hb::Ref<combatControl> cc;
  hb::Ref<hb::SceneObject> Explosion; // the healing effect (switches itself off)
  hb::Ref<Cam> cam;                   // the game camera (found at set-up when unset)
  float camDefaultSize = 0;           // not read

  // The torso speed whose momentum, given each step, carries the weight of the whole body:
  // g x one 50 Hz step x total mass / torso mass.
  static float hoverSpeedFor(float torsoMass, float totalMass);

  // Health is missing (more than 0.5 below the maximum) and stamina is left.
  bool canHeal() const;

  void StunInCombat() override;
  void fixedUpdate() override;

private:
  void setUp();
  void pose(bool instantly);
  void hover();
  void end();
};

class provok1 : public PlayerPose {
public:
  static constexpr int kCycleSteps = 40;
  static constexpr int kWaveStep = 20;

  // Sets the time scale back to 1.
  void timeNorm();
  void StunInCombat() override;
  void fixedUpdate() override;

private:
  void end();
};

class PowerUnleasehed : public hb::Component {
public:
  PunchPtr DataPunch;
  int time = 0;
  hb::Ref<PlayerDirection> playMove;
  hb::Ref<UnitLife> objectInfo; // the character healed (the owner's life when unset)
  hb::Ref<hb::SceneObject> Explosion;
  hb::Ref<explosion> expData; // found on Explosion when unset
  bool sens = false;          // gait phase of the first leg at set-up
  hb::Ref<hb::AudioSource> source;
  std::vector<hb::ClipPtr> punch;
  // Carried for the authored set-up; not read.
  float size = 0;
  hb::Ref<Cam> camData;
  hb::Ref<hb::SceneObject> partPunch;
  std::vector<hb::Ref<hb::SceneObject>> Target;

  // A clip of punch at random on source at full volume.
  void PowerSound();
  // Stops the release and gives the body back.
  void StunInCombat();
  void retournLayer() {}

  void awake() override;
  void fixedUpdate() override;

private:
  void setUp();
  void explode();
  void curl(float dt);
  void spread(float dt);
  void end();
  void giveBack();
};
