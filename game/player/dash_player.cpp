/*
 * Runs a dash as a script on the step counter time, which fixedUpdate() raises by one and compares
 * with the record's PrepTime and AttackTime. Step 0 calls setUp(), which fixes the direction in
 * dirHit and measures the run-up; later turns of the joystick do not change the flight. The phases
 * share timeRecovery and end: the body is laid along the flight while the first is 0, and goes
 * limp once the countdown runs out. StunInCombat() is the way out and resets the counters, so that
 * the next use starts at setUp() again.
 */
#include "game/player/dash_player.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/enemy/run_angle.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/pied.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "game/player/combat_control.h"

using limb::turnTo;

namespace {

using limb::setVelocity;

using limb::enable;
} // namespace

dashPlayer::dashPlayer() { options.init = InitRule::Always; }

void dashPlayer::awake() {
  AbilityBase::awake();
  hb::Engine& e = engine();
  source = e.findFirst<hb::AudioSource>();
  camData = e.findFirst<Cam>();
}

void dashPlayer::PunchSound() {
  if (DataPunch) playRandom(DataPunch->sounds, sound::kick::kPlayerHitRatio, sound::kFull);
}

bool dashPlayer::ownerStunned() const {
  const UnitLife* l = ownerLife();
  return l && l->stun;
}

void dashPlayer::setHitBoxes(bool on) {
  for (const auto& h : Hitbox)
    if (hb::SceneObject* o = h.get()) o->setActive(on);
}

void dashPlayer::setScripts(bool balances, bool legs, bool feet) {
  limb::setScripts(*playMove, balances, legs, feet);
}

void dashPlayer::setUp() {
  PlayerDirection& pd = *playMove;
  pd.TO_REMOVE = 0;
  ragdoll = true;
  end = false;
  realTime = 0;
  setHitBoxes(true);
  const hb::Vec2 hip = pd.rb2 ? pd.rb2->velocity() : hb::Vec2{};
  angle = runup::runAngle(hip, pd.direction);
  // The bonus grows with the square of the hip speed: a speed of 10 along the aim gives 100 / 50 =
  // 2 on top of DashForce, while at 60 degrees or more off the aim nothing is added.
  dashPowerAdd = angle < kRunUpAngle ? hip.sqrMagnitude() / 50 : 0;
  pd.Dash = true;
  setVelocity(pd.tete, {});
  setVelocity(pd.rb, {});
  dirHit = pd.direction.normalized();
  pd.Combat = true;
  limb::setBalances(pd, false);
  limb::setFeet(pd, false);
  limb::standUp(pd);
  if (pd.Pied1 && pd.Pied2) runup::joinFeet(*pd.Pied1, *pd.Pied2, angle);
}

void dashPlayer::fixedUpdate() {
  if (!readyOrOff("dash-kick-not-ready", "a dash kick")) return;
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time == 0) setUp();
  ++time;
  ++realTime;
  if (time == p.HitboxTime) setHitBoxes(true);

  if (time < p.PrepTime && !end) {
    const float v = (p.DashForce + dashPowerAdd) * test1;
    const bool grounded = pd.control || (combatcont && combatcont->Control);
    if (grounded)
      setVelocity(pd.tete, dirHit * v);
    else if (dirHit.y < 0) // in the air only a downward dash is driven, at half speed
      setVelocity(pd.tete, dirHit * (0.5f * v));
  } else if (timeRecovery == 0 && !end) {
    // Laid along the flight, head first.
    const float g = attack::aimAngle(dirHit) - 90;
    for (const auto* part :
         {&pd.rb, &pd.rb2, &pd.tete, &pd.main_1, &pd.main_2, &pd.bras_1, &pd.bras_2})
      turnTo(*part, g);
  }
  // An abort here sets end, so the block further down still runs in this step and takes
  // timeRecovery to -1. The second check at the bottom puts it back to 0, which setUp() does not
  // do and the next flight needs.
  if (ownerStunned()) StunInCombat();

  if (time == p.AttackTime) {
    pd.Dash = pd.Combat = pd.control = false;
    enable(pd.jambe_1.get(), false);
    enable(pd.jambe_2.get(), false);
    pd.stunBras = kFlightArmBlock;
    startRecovery();
  }
  // Once end is set this block runs every step and the countdown goes on below 0.
  if (timeRecovery > 0 || end) {
    --timeRecovery;
    if (timeRecovery <= 1) {
      // Limp from now on, renewed every step until the abort.
      end = true;
      pd.stunBras = kLimpArmBlock;
      enable(pd.jambe_1.get(), false);
      enable(pd.jambe_2.get(), false);
      setHitBoxes(false);
    }
  }
  if (ownerStunned()) StunInCombat();
}

void dashPlayer::StunInCombat() {
  if (!playMove) {
    setEnabled(false);
    time = 0;
    return;
  }
  PlayerDirection& pd = *playMove;
  pd.TO_REMOVE = -8;
  end = true;
  pd.stunBras = kLimpArmBlock;
  // Damps the motion instead of stopping it: a speed of 11 becomes 10.
  for (const auto* part : {&pd.tete, &pd.jambe_1R, &pd.jambe_2R, &pd.rb, &pd.rb2})
    if (auto* b = part->get()) b->setVelocity(b->velocity() / kAbortSlowDown);
  limb::setLegs(pd, false);
  limb::setFeet(pd, false);
  setHitBoxes(false);
  timeRecovery = 0;
  pd.Dash = pd.Combat = pd.control = false;
  // Left limp: balance, legs and feet stay off until a stance change or another ability.
  setScripts(false, false, false);
  setEnabled(false);
  time = 0;
}
