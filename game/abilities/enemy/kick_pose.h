#pragma once
// A held pose with no hit: the character stops, leans its torso and holds its legs, feet, arms
// and hands at authored angles for a 40-step cycle, run numTime more times; the first hand
// flicks from step 20 of each cycle. Its own step script (not the common one).
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/attack/attack_class.h"

namespace hb {
class AudioSource;
class HingeJoint;
} // namespace hb

class KickPose : public ATTACK_CLASS {
public:
  static constexpr int kCycleSteps = 40;
  static constexpr int kFlickStep = 20;
  static constexpr int kRepeats = 2;

  hb::Ref<PlayerDirection> playMove;
  int time = 0;
  hb::Ref<Cam> camData;            // found when created
  hb::Ref<hb::AudioSource> source; // authored
  std::vector<hb::ClipPtr> punch;  // authored
  int numTime = kRepeats;          // cycles still to run after the current one
  float dir = 1;                   // facing of this use
  float jambe1rot = 0, jambe2rot = 0, pied1rot = 0, pied2rot = 0;
  float bras1rot = 90, bras2rot = -90, main1rot = 90, main2rot = -190;
  hb::Ref<hb::HingeJoint> piedH_1, piedH_2, jambeH_1, jambeH_2;
  hb::Vec2 dirHit{};
  // Carried for the authored set-up; not read.
  float maxTime = 0, prepTime = 0;
  hb::Ref<UnitLife> objectInfo;

  // The pose never strikes.
  void contactEnnemy(UnitLife*, hb::RigidBody*) override {}
  void contactSol(hb::Vec2, hb::RigidBody*) override {}
  void contactObject(hb::RigidBody*) override {}
  void StunInCombat() override;
  void SoundCalcul(float MinVolume, float MaxVolume, float RatioDistance, hb::Vec2 PosCentre,
                   const hb::ClipPtr& sf, bool Mute) override;
  // One clip of punch at random on source at full volume.
  void PunchSound();

  void awake() override;
  void fixedUpdate() override;

private:
  void setUp();
  void pose();
  // Gives the body back (end and abort).
  void release();
  void setLimits(bool on);
};
