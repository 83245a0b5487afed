/*
 * Throws the enemy's body about in two timed moves over a common base that finds the body at awake
 * and measures the distance to the target. Each setUp picks a direction: along the aim when the
 * target is far, against it when near. The body is then pulled back until PrepTime and launched.
 * Both moves finish through their own StunInCombat, at AttackTime as well as on a stun, so the
 * clean-up stands in one place.
 */
#include "game/abilities/enemy/dash.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"

using limb::turnTo;

using limb::setVelocity;

// ---- shared part ------------------------------------------------------------------------

EnemyMove::EnemyMove() {
  options.init = InitRule::Always;
  options.windUpMaxVolume = sound::kNoWindUp;
}

void EnemyMove::awake() {
  AbilityBase::awake();
  init();
}

// The distance stays squared, to be compared with a squared limit. Without a target or a body it
// is 0, which counts as near, so the move goes against the aim.
float EnemyMove::targetDistance2() const {
  const ennemyManag* ai = ctr.get();
  const hb::SceneObject* target = ai ? ai->player.get() : nullptr;
  if (!target || !playMove || !playMove->rb) return 0;
  const hb::Vec3 d = target->position() - playMove->rb->object().position();
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

bool EnemyMove::readyOrOff() { return AbilityBase::readyOrOff("enemy-move-not-ready", "a move"); }

void EnemyMove::setBalances(bool on) { limb::setBalances(*playMove, on); }

// ---- dash -------------------------------------------------------------------------------

void dash::setUp() {
  PlayerDirection& pd = *playMove;
  const hb::Vec2 aim = pd.direction;
  dirHit = aim;
  pd.controlBras = pd.controlBras2 = false;
  const float u = engine().random().range(-0.3f, 0.6f);
  const float v = targetDistance2() > kFarDistance2 ? aim.x : -aim.x;
  // Only the sign of the aim survives: an aim.x of 0.3 gives 1 when far and -1 when near, and 0
  // gives -1 in both cases. With y between 0.2 and 1.1, a dash always starts upwards.
  dirHit.x = v > 0 ? 1.0f : -1.0f;
  dirHit.y = u + 0.5f;
  dirsec = aim;
  pd.Dash = true;
  // Speed left from before is cleared, so it does not carry into the move.
  setVelocity(pd.tete, {});
  setVelocity(pd.rb, {});
  pd.Combat = true;
  setBalances(false);
  pd.control = false;
}

void dash::dashSound() {
  // Played on the shared source without consulting the effects switch.
  const hb::ClipPtr clip = rec().sound(0);
  hb::AudioSource* s = source.get();
  hb::Vec2 ear;
  if (!s || !clip || !attack::listeningPoint(camData.get(), ear)) return;
  const float q = (playMove->rb->position() - ear).sqrMagnitude();
  s->playOnce(clip, attack::distanceVolume(q, sound::kick::kDashRatio, 0, sound::kFull));
}

void dash::fixedUpdate() {
  if (!readyOrOff()) return;
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time == 0) setUp();
  // Tested before the counter advances, so an `otherParam` of 0 sounds on the first step. The
  // tests below come after it and see 1 on that step.
  if (time == p.otherParam) dashSound();
  pd.direction = dirsec; // the aim stays frozen while the move runs
  ++time;
  // Leaving here keeps a stunned body from being pushed once more after the clean-up.
  if (abortIfStunned()) return;
  hb::RigidBody& trunk = *pd.rb;
  if (time < p.PrepTime)
    trunk.setVelocity(dirHit * -p.ReculForce);
  else {
    // The trunk lies along its flight.
    const hb::Vec2 vel = trunk.velocity();
    // Less 90 because the trunk's own axis is upright: flying straight up gives 0 degrees, flying
    // to the right gives -90.
    limb::turnTo(&trunk, std::atan2(vel.y, vel.x) * 57.29578f - 90);
  }
  // The launch is set once, within a tenth of DashForce, and physics carries it on. A HitboxTime
  // before PrepTime would lose it, as the next pull-back step overwrites the speed.
  if (time == p.HitboxTime) {
    const float f = engine().random().range(0.9f, 1.1f);
    trunk.setVelocity(dirHit * (p.DashForce * f));
  }
  if (time >= p.AttackTime) StunInCombat(); // an AttackTime of 0 would never be met
}

void dash::StunInCombat() {
  setEnabled(false);
  time = 0;
  if (PlayerDirection* pd = playMove.get()) {
    pd->Dash = false;
    pd->Combat = false;
    pd->controlBras = pd->controlBras2 = true;
    setBalances(true);
  }
  // `control` stays false: the feet give it back on their next ground contact.
}

// ---- esquive ----------------------------------------------------------------------------

void esquive::setUp() {
  PlayerDirection& pd = *playMove;
  pd.Dash = true;
  setVelocity(pd.tete, {});
  setVelocity(pd.rb, {});
  pd.Combat = true;
  const hb::Vec2 aim = pd.direction;
  dirHit = aim;
  const float u = engine().random().range(-0.3f, 0.9f);
  // Unlike the dash, the sideways part keeps the size of the aim: an aim.x of 0.8 gives 1.2 when
  // far and -0.8 when near. The height runs from -0.3 to 0.9, so the move can also go downwards.
  dirHit.x = targetDistance2() > kFarDistance2 ? 1.5f * aim.x : -aim.x;
  dirHit.y = u;
  pd.control = false;
  SoundCalcul(0, sound::kFull, sound::kRatio, pd.rb->position(), rec().sound(0), muted());
}

void esquive::fixedUpdate() {
  if (!readyOrOff()) return;
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time == 0) setUp();
  ++time;
  if (abortIfStunned()) return;
  if (time < p.PrepTime) {
    const hb::Vec2 back = dirHit * -p.ReculForce;
    for (const auto* hand : {&pd.main_1, &pd.main_2})
      if (auto* h = hand->get()) h->addForce(back);
    setVelocity(pd.tete, back);
    setVelocity(pd.rb, back);
  } else {
    // Flight: the head leads, the hip and trunk are held back, the trunk leans.
    const float f = engine().random().range(1.0f, 1.3f);
    // The factor is drawn afresh on each flight step, so the head's speed wavers between 1 and 1.3
    // times DashForce.
    setVelocity(pd.tete, dirHit * (p.DashForce * f));
    // The negative divisors turn these two bodies against the flight, the hip a little faster than
    // the trunk: a ReculForce of 14.3 gives 13 and 11.
    setVelocity(pd.rb2, dirHit * (p.ReculForce / -1.1f));
    setVelocity(pd.rb, dirHit * (p.ReculForce / -1.3f));
    // The lean follows the sideways direction: with a SizeMax of 20, a dirHit.x of 1.5 leans 30
    // degrees and -1 leans -20.
    turnTo(pd.rb, dirHit.x * p.SizeMax);
  }
  if (time >= p.AttackTime) StunInCombat(); // an AttackTime of 0 would never be met
}

void esquive::StunInCombat() {
  setEnabled(false);
  time = 0;
  if (PlayerDirection* pd = playMove.get()) {
    pd->Dash = false;
    pd->Combat = false;
    pd->controlBras = true;
    dirHit = pd->direction;
    setBalances(true);
  }
}
