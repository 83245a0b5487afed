/*
 * Plays a blast in fixedUpdate() as a script on two counters, time for the record's steps and
 * realtime for the hop, and throws balls from a pool that lives as long as the ability. The pool
 * is filled on the first equip, stowed with the weapon and destroyed in onDestroy(). A use goes
 * through hop(), launch(), pose() and settle(); its end, weaponRemove() and StunInCombat() all
 * leave realtime at 0 for the next one. A blastFuse on a ball counts separately and bursts it when
 * its flight is over.
 */
#include "game/player/energy_blast.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/attack/shot_pool.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/world/objects/blast_proj.h"

using limb::turnTo;

namespace {

using limb::setVelocity;

void push(const hb::Ref<hb::RigidBody>& b, hb::Vec2 f) {
  if (auto* body = b.get()) body->addForce(f);
}

} // namespace

energyBlast::energyBlast() {
  options.init = InitRule::Always;
  options.takeArm2 = false;
  options.hitBoxOnSideLayer = false;
  options.windUpMaxVolume = sound::kFull; // the launch sound at PrepTime
}

// Examples with r = 30: a level aim (1, 0) has no lift, so |x| serves for both parts and the hop
// is (5, 5); straight up (0, 1) gives (0, 10); straight down gives no hop at all. The threshold is
// compared with the lift after it is multiplied by r.
hb::Vec2 energyBlast::hopVelocity(hb::Vec2 d, float r) {
  const float hx = d.x * r * kHopHorizontal;
  const float hy = d.y * r;
  const float v = hy < kHopLift ? std::fabs(hx) : hy;
  return {hx / kHopDivisor, v / kHopDivisor};
}

// ---- equipping ------------------------------------------------------------------------------

void energyBlast::weaponInit() {
  // The flag keeps a second equip from filling the pool again; a fill that reported failure is
  // tried anew.
  if (!poolFilled_) poolFilled_ = attack::fillShotPool(Projectile, true, object().name());
  if (playMove && playMove->main_1) main = &playMove->main_1->object();
}

void energyBlast::onDestroy() {
  if (poolFilled_) attack::destroyShotPool(Projectile);
}

void energyBlast::weaponStow() { attack::stowShotPool(Projectile); }

void energyBlast::weaponRemove() {
  setEnabled(false);
  giveBody();
  realtime = 0;
}

// ---- the step script ------------------------------------------------------------------------

void energyBlast::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUpCommon();
  if (realtime == 1) hop();
  advance();
  if (time == p.HitboxTime) launch();
  if (time == p.PrepTime) windUpSound();
  pose();
  if (time == p.AttackTime) settle();
  if (recoveryTick()) {
    // The end also gives back the hands' limits, as the base punch does.
    setHandLimits(true);
    if (auto* i = blastIndic.get()) i->setActive(true);
    realtime = 0;
  }
  if (abortIfStunned())
    hb::log::debug(object().name(), ": blast aborted, enabled ", enabled() ? "yes" : "no");
}

void energyBlast::hop() {
  const hb::Vec2 v = hopVelocity(dirHit, rec().ReculForce);
  for (const auto* b : {&playMove->rb2, &playMove->rb, &playMove->tete}) setVelocity(*b, v);
}

void energyBlast::launch() {
  if (auto* i = blastIndic.get()) i->setActive(false);
  hb::RigidBody* ball = attack::freeShot(Projectile);
  if (!ball) {
    hb::log::debug(object().name(), ": every ball is in flight; nothing thrown");
    return;
  }
  const hb::Vec2 from = main ? main->position2() : object().position2();
  hb::SceneObject& o = ball->object();
  hb::log::debug(object().name(), ": throws ", o.name(), " from ",
                 (o.position2() - from).magnitude(), " away");
  attack::launchShot(*ball, o.layer(), from, o.rotation());
  // The live aim, not normalised: a released joystick throws a still ball.
  ball->setVelocity(playMove->direction * rec().knockbackCenter);
}

void energyBlast::pose() {
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time < p.PrepTime) {
    const float a = attack::aimAngle(dirHit);
    // The live joystick turns this hand over a half circle: x = 1 gives a + 180, 0 gives a + 90
    // and -1 gives a, while the other parts follow the fixed dirHit.
    turnTo(pd.main_1, a + 90 + 90 * pd.direction.x);
    turnTo(pd.bras_1, a - 90);
    turnTo(pd.main_2, a + 90);
    turnTo(pd.bras_2, a + 90);
  } else if (timeRecovery == 0) {
    const hb::Vec2 f = dirHit * (p.DashForce * p.SizeMax);
    push(pd.bras_1, f);
    push(pd.main_1, f);
    push(pd.main_2, f * -1);
  }
}

void energyBlast::settle() {
  PlayerDirection& pd = *playMove;
  startRecovery();
  setBalance(true);
  for (const auto* b : {&pd.rb, &pd.rb2, &pd.tete, &pd.jambe_1R, &pd.jambe_2R}) setVelocity(*b, {});
  hitthings = false;
  realtime = 0;
}

// ---- abort ----------------------------------------------------------------------------------

void energyBlast::giveBody() {
  if (PlayerDirection* pd = playMove.get()) {
    pd->Combat = false;
    pd->controlBras = true;
  }
  setHandLimits(true);
  time = 0;
  setBalance(true);
  hitArme = hitthings = hittobj = false;
}

void energyBlast::StunInCombat() {
  setEnabled(false);
  // launch() may have hidden the indicator, and after an abort the recovery tick that would show
  // it again does not come.
  if (auto* i = blastIndic.get()) i->setActive(true);
  giveBody();
  realtime = 0;
  hb::log::debug(object().name(), ": blast stopped by a stun");
}

// ---- the balls' fuse ------------------------------------------------------------------------

void blastFuse::fixedUpdate() {
  // With 75 flight steps the ball bursts in the 75th step after it was enabled; onEnable()
  // restarts the count for a ball taken from the pool again.
  if (++time < flightSteps) return;
  time = 0;
  if (auto* ball = getComponent<blastProj>()) ball->burst();
}
