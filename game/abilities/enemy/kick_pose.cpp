/*
 * Holds the character in an authored pose for several cycles and then gives the body back. setUp
 * runs when time is 0, pose is applied again on each step, and release undoes the set-up at the
 * end or on a stun. Both time and numTime must be back at their starting values before the next
 * use.
 */
#include "game/abilities/enemy/kick_pose.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"

using limb::turnTo;

void KickPose::awake() {
  camData = engine().findFirst<Cam>();
  // An authored source is kept; the search only fills an empty reference.
  if (!source) source = engine().findFirst<hb::AudioSource>();
}

void KickPose::SoundCalcul(float MinVolume, float MaxVolume, float RatioDistance,
                           hb::Vec2 PosCentre, const hb::ClipPtr& sf, bool Mute) {
  attack::playAt(source.get(), camData.get(), MinVolume, MaxVolume, RatioDistance, PosCentre, sf,
                 Mute);
}

void KickPose::PunchSound() { limb::playOneOf(source.get(), punch, engine().random()); }

// Frees or restores the hand, leg and foot joints together; missing joints are skipped.
void KickPose::setLimits(bool on) {
  PlayerDirection& pd = *playMove;
  for (auto* j : {&pd.mainH_1, &pd.mainH_2, &jambeH_1, &jambeH_2, &piedH_1, &piedH_2})
    if (auto* joint = j->get()) joint->setUseLimits(on);
}

void KickPose::setUp() {
  PlayerDirection& pd = *playMove;
  for (auto* b : {&pd.tete, &pd.rb})
    if (auto* body = b->get()) body->setVelocity({});
  dirHit = pd.direction.normalized();
  pd.Combat = true;
  pd.control = false;
  setLimits(false);
  pd.controlBras = pd.controlBras2 = false;
  limb::setLegs(pd, false);
  // Facing is fixed for the whole use, and a direction with no horizontal part counts as left.
  dir = pd.direction.x > 0 ? 1.0f : -1.0f;
}

void KickPose::pose() {
  PlayerDirection& pd = *playMove;
  turnTo(pd.rb, 20 * dir);
  turnTo(pd.jambe_1R, dir * jambe1rot);
  turnTo(pd.jambe_2R, -dir * jambe2rot);
  turnTo(pd.Pied1, dir * pied1rot);
  turnTo(pd.Pied2, dir * pied2rot);
  turnTo(pd.bras_1, dir * bras1rot);
  turnTo(pd.bras_2, dir * bras2rot);
  if (time < kFlickStep)
    turnTo(pd.main_1, dir * main1rot);
  else
    turnTo(pd.main_1, main1rot + (dir == 1 ? 50.0f : 130.0f));
  turnTo(pd.main_2, dir * main2rot);
}

void KickPose::release() {
  PlayerDirection& pd = *playMove;
  setEnabled(false);
  time = 0;
  if (auto* torso = pd.rb.get()) torso->setFreezeRotation(false);
  pd.Combat = false;
  pd.control = true;
  setLimits(true);
  pd.controlBras = pd.controlBras2 = true;
  limb::setLegs(pd, true);
}

void KickPose::fixedUpdate() {
  if (!playMove || !playMove->rb) return;
  if (time == 0) setUp();
  ++time;
  pose();
  // Checked before the cycle count, so a stun on the last step of a cycle cannot start another
  // one.
  if (const UnitLife* life = playMove->Char.get(); life && life->stun) {
    StunInCombat();
    return;
  }
  if (time >= kCycleSteps) {
    if (numTime > 0) {
      --numTime;
      // Restarts at 1, not 0, so setUp does not run again. The first cycle takes 40 steps and each
      // repeat 39: with two repeats, 118 in all.
      time = 1;
    } else {
      release();
      numTime = kRepeats;
    }
  }
}

// Refills numTime so that a cut-short use does not shorten the next one, and still switches off
// when there is no owner.
void KickPose::StunInCombat() {
  numTime = kRepeats;
  if (playMove)
    release();
  else {
    setEnabled(false);
    time = 0;
  }
}
