#pragma once
// Abilities: every attack, move and pose of a character is a component derived from
// ATTACK_CLASS, disabled while idle. Enabling it starts a use; its step script then runs once
// per physics step until the ability disables itself (done, or its owner stunned). Hit boxes
// and weapons report contacts through the five virtual operations.
//
// AbilityBase holds the fields nearly every ability shares and the common step script, split
// into small helpers so that each ability reuses the script and changes only what it must:
//
//   set-up (time 0 on entry) -> time + 1 -> hit box on at HitboxTime -> wind-up sound at
//   PrepTime -> pose (wind-up below PrepTime, strike while not recovering) -> resolution at
//   AttackTime -> recovery count -> abort when the owner is stunned.
//
// Two contact families: jump to resolution (a contact records the victim and moves `time` to
// AttackTime - 1, so the next step resolves one victim), the default here; and next-step
// resolution (a contact only records, the next step resolves wherever the counter stands).
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/attack/attack_records.h"
#include "game/core/attack/sound_levels.h"

namespace hb {
class AudioSource;
class ParticleSystem;
class Random;
class RigidBody;
class SceneObject;
} // namespace hb
class Cam;
struct ListSounds;
class PlayerDirection;
class UnitLife;

class ATTACK_CLASS : public hb::Component {
public:
  // A hit box or weapon touched a body part (or, from a weapon, a weapon). objData is the
  // touched character's life (null for a loose weapon or a part with no life above it), rbColl
  // the touched body.
  virtual void contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) = 0;
  // Ground touched (only where the reporter's ground flag is set): the contact point and the
  // ground's body (null for static ground), or from a weapon its own position and body.
  virtual void contactSol(hb::Vec2 pos, hb::RigidBody* rbColl) = 0;
  // An object (tagged ObjectTag) touched.
  virtual void contactObject(hb::RigidBody* rbColl) = 0;
  // Abort: stop at once and give the body back.
  virtual void StunInCombat() = 0;
  // Plays sf once on the shared source at clamp(1 - d² / RatioDistance, MinVolume, MaxVolume),
  // d the distance from PosCentre to the camera; nothing when Mute.
  virtual void SoundCalcul(float MinVolume, float MaxVolume, float RatioDistance,
                           hb::Vec2 PosCentre, const hb::ClipPtr& sf, bool Mute) = 0;
};

// Shared pieces usable by any striking component, ability or not.
namespace attack {

// clamp(1 - d2 / ratio, minVolume, maxVolume); a ratio of 0 or less gives minVolume.
float distanceVolume(float d2, float ratio, float minVolume, float maxVolume);
// The camera's position (x, y of the Cam object); null camera: nullopt-like false.
bool listeningPoint(const Cam* cam, hb::Vec2& out);
// The distance-scaled one-shot of SoundCalcul. Nothing when muted, without a source, camera
// or clip.
void playAt(hb::AudioSource* source, const Cam* cam, float minVolume, float maxVolume, float ratio,
            hb::Vec2 pos, const hb::ClipPtr& clip, bool mute);
// One clip of the list, drawn at random, on the source at distanceVolume(d², ratio, 0,
// maxVolume), d from pos to the camera. Nothing while effects are off, without a camera, or at a
// volume of sound::kInaudible or less (then nothing is drawn either).
void playOneAt(hb::AudioSource* source, const Cam* cam, const ListSounds& clips, hb::Vec2 pos,
               float ratio, float maxVolume, hb::Random& random);
// Sound effects are off: the shared source's priority is not 128 (no source counts as off).
bool effectsMuted(const hb::AudioSource* source);
// The hit particle: the first member of the pool whose object is inactive gets colour c, is
// activated and moved to pos (z 0). Null (nothing changed) when every member is busy.
hb::ParticleSystem* takeHitParticle(std::span<const hb::Ref<hb::ParticleSystem>> pool, hb::Color c,
                                    hb::Vec2 pos);
// atan2(d.y, d.x) x 57.29578: the aim angle in degrees.
float aimAngle(hb::Vec2 d);
// Side hit layer: 11 for the player's side, 12 for the enemies'.
int sideHitLayer(bool ally);
// A count that grows as the owner's health falls: int(maxHp / hp x factor) within 1..most. A
// health of 0 or below (or not a number) or an unbounded maximum gives 1; a ratio past `most`
// (a tiny health) gives most.
int healthCount(float maxHp, float hp, float factor, int most);

} // namespace attack

class AbilityBase : public ATTACK_CLASS {
public:
  // The common fields (an ability leaves unused ones alone).
  PunchPtr DataPunch;                // the ability's record
  hb::Ref<PlayerDirection> playMove; // the owner's body controller
  int time = 0;                      // step counter: 0 while idle
  int realtime = 0;                  // advanced with time, 0 at resolution
  int timeRecovery = 0;              // recovery countdown
  float angle = 0;
  hb::Vec2 dirHit{}; // the aim of this use
  bool hitthings = false;
  bool hittobj = false;
  bool hitArme = false;
  hb::Ref<hb::RigidBody> knockBody;
  hb::Ref<UnitLife> objectInfo;
  hb::Ref<hb::AudioSource> source;
  std::vector<hb::ClipPtr> punch; // extra clips for PunchSound
  hb::Ref<Cam> camData;
  // The scene's hit-particle pool (the weapon register's), seen in place: taking it at the
  // first use allocates nothing.
  std::span<const hb::Ref<hb::ParticleSystem>> partPunch;
  hb::Vec3 size{};
  hb::Ref<hb::RigidBody> AEnlever;
  float autoKnockback = 0;

  // Finds the scene's first audio source, its Cam and the weaponList pool. Runs at the first
  // enable, from start() (see InitRule).
  virtual void init();
  // Enables the component again (delayed call "combo").
  void combo();

  // Default contact family: jump to resolution.
  void contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) override;
  void contactSol(hb::Vec2 pos, hb::RigidBody* rbColl) override;
  void contactObject(hb::RigidBody* rbColl) override;
  // Common abort: see abortUse().
  void StunInCombat() override;
  void SoundCalcul(float MinVolume, float MaxVolume, float RatioDistance, hb::Vec2 PosCentre,
                   const hb::ClipPtr& sf, bool Mute) override;

  // The ability's hit box object (named hitbox, Hitbox or hitBox by class); null for none.
  virtual hb::SceneObject* hitBoxObject() const { return nullptr; }

  void awake() override;
  void start() override;
  // The common step script (commonStep()).
  void fixedUpdate() override;

  // What the owner's rig and the record give, read by the helpers.
  UnitLife* ownerLife() const;
  bool muted() const { return attack::effectsMuted(source.get()); }

protected:
  // Variation points of the common script, fixed by each ability in its constructor.
  enum class InitRule { Always, NotPlayer };
  struct Options {
    InitRule init = InitRule::Always;
    bool takeArm2 = true;                   // set-up also takes controlBras2
    bool hitBoxOnSideLayer = true;          // set-up puts the hit box on the side hit layer
    float windUpMaxVolume = sound::kWindUp; // wind-up sound at PrepTime; 0 or less: none
    float soundRatio = sound::kRatio;       // distance ratio of the wind-up and impact sounds
    float objectPushSpeed = 25;             // speed given to a touched object at resolution
    bool shake = true;                      // camera shake on a hit
    bool missEndsAtAttack = true; // a miss ends at AttackTime (else it goes through recovery)
  };
  Options options;

  // Hooks of commonStep() (all optional).
  virtual void onSetUp() {}    // the ability's own set-up, after the common one
  virtual void windUpPose() {} // each step below PrepTime
  virtual void strikePose() {} // each step from PrepTime while not recovering
  // Gives back the scripts and joint limits the ability took (resolution and abort). The
  // default turns the hand joints' limits back on.
  virtual void giveBack();
  // Extra work when a hit lands, after the common resolution of it.
  virtual void onHit() {}

  // One step of the common script, in order, built from the helpers below.
  void commonStep();

  // Helpers of the script.
  // The record and the body controller are present (else the step does nothing).
  bool ready() const;
  // ready(), or else the ability is switched off with time 0 and a warning is logged once per
  // key: "<object>: <what> without its record or body; switched off".
  bool readyOrOff(std::string_view onceKey, std::string_view what);
  const Punch& rec() const { return *DataPunch; }
  // The start of every use: contact flags cleared, recovery 0, the body in combat.
  void beginUse();
  // Set-up: beginUse, the arms taken (off), hand limits off, balance on, dirHit := normalised
  // direction, hit box on the side hit layer (by options).
  void setUpCommon();
  // time and realtime + 1.
  void advance() { ++time, ++realtime; }
  void setHitBox(bool on);
  void setHandLimits(bool on);
  void setBalance(bool on);
  int sideHitLayer() const;
  // SoundCalcul of sounds[0] at the owner's torso, by options.
  void windUpSound();
  // The impact sound: sounds[1] at volume up to 1.
  void impactSound();
  // Resolution at AttackTime of the jump family: give back, balance on, hit box off; a miss
  // (or a victim that is missing) ends the use, a hit lands (landHit) and starts recovery;
  // an object touched is pushed.
  void resolve();
  // The common hit: whole victim's torso knocked back, impact sound, touched body knocked back,
  // ApplyDamage then StunActivate, recovery from RecoveryTime, hit particle, camera shake.
  void landHit();
  void knockCentre();             // victim's `centre` := knockbackCenter x dirHit if whole
  void knockTouched(float speed); // knockBody := speed x dirHit
  void hurtVictim();              // ApplyDamage(Damage), StunActivate(StunTime)
  void hitParticle();             // from the pool, victim's colour, at knockBody
  void shakeCamera();             // Cam checkTime := CheckTime, powerCheck := PowerCheck
  void startRecovery();           // timeRecovery := RecoveryTime (at least 2)
  // The recovery count of every ability: while above 0 it falls by one; true in the step it
  // falls to 1, when it is set to 0 (the use's end is the caller's).
  bool recoveryRunsOut();
  // recoveryRunsOut, then the end of the use with control released. True when it ended.
  bool recoveryTick();
  // End of a use: disabled, Combat off, the arms back (the second only when taken), time and
  // timeRecovery 0; control of the body released (set false) on request.
  void endUse(bool releaseControl);
  // End of a throw that took both arms: disabled, Combat off, both arms and the first hand's
  // limits back, time 0; balance back on unless the thrower keeps it as it is.
  void endThrow(bool balanceOn = true);
  // Common abort: end of use, balance on, flags cleared, hit box off, giveBack().
  void abortUse();
  // Calls StunInCombat when the owner is stunned. True when it did.
  bool abortIfStunned();
  // One clip of `punch` at random on the shared source at full volume, whatever the effects
  // switch says.
  void PunchSound();
  // Plays one of clips drawn at random on the shared source at clamp(1 - d² / ratio, 0,
  // maxVolume), d from the owner's torso to the camera; not gated by the effects switch.
  void playRandom(std::span<const hb::ClipPtr> clips, float ratio, float maxVolume);
  hb::Vec2 torsoPosition() const;
};
