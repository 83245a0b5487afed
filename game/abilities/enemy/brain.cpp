/*
 * Drives two timed abilities of the same shape: setUp at 0 frees the hand joints and takes the
 * arms from the steering, PrepTime separates the charge from the release, and `end` at AttackTime
 * gives the body back. The ray ability fills its pool once and carries the current ray at the head
 * until it is loosed. The shield poses the limbs itself and leaves the pushing of others to its
 * force field. A stun takes the StunInCombat path, which also puts out the ray or the explosion.
 */
#include "game/abilities/enemy/brain.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/effectors.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/enemy/side_mask.h"
#include "game/core/attack/limbs.h"
#include "game/core/attack/shot_pool.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

using limb::turnTo;

// ---- BrainRay ---------------------------------------------------------------------------------

void BrainRay::start() {
  // A repeated start must not fill the pool a second time.
  if (started_) return;
  started_ = true;
  attack::fillShotPool(elecBall, true, object().name());
  init();
}

void BrainRay::onDestroy() { attack::destroyShotPool(elecBall); }

// The cast turns a negative `select` into a huge index, so one comparison rejects both ends.
// Callers take null as having no ray and still play the rest of the move.
hb::RigidBody* BrainRay::ray() const {
  return size_t(select) < elecBall.size() ? elecBall[size_t(select)].get() : nullptr;
}

void BrainRay::setUp() {
  timeRecovery = 0;
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  pd.controlBras = pd.controlBras2 = false;
  dirHit = pd.direction; // not normalised: a longer aim throws and recoils harder
  setHandLimits(false);
  setBalance(true);
  // The slot moves on before it is used, so from the initial 0 the uses take slots 1, 0, 1 and so
  // on.
  select = (select + 1) % 2;
  SoundCalcul(0, sound::energy::kRayChargeVolume, sound::kRatio, torsoPosition(), rec().sound(0),
              muted());
}

void BrainRay::end() {
  setEnabled(false);
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  pd.controlBras = pd.controlBras2 = true;
  setHandLimits(true);
  time = 0;
  setBalance(true);
}

void BrainRay::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  ++time;
  PlayerDirection& pd = *playMove;
  // Read after setUp, which may just have switched the slot.
  hb::RigidBody* r = ray();
  if (time == p.HitboxTime && r) {
    // Restarted at the head: where it last vanished may be inside the ground or a wall, which
    // would put it out again at once and leave the charge holding nothing.
    r->object().setActive(false);
    if (pd.tete) r->setPosition(pd.tete->position());
    r->object().setActive(true);
    SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), p.sound(1), muted());
  }
  if (time < p.PrepTime) {
    if (pd.Combat) {
      pd.rb->setVelocity({0, -5});
      if (r && pd.tete) r->movePosition(pd.tete->position());
      turnTo(pd.bras_1, bras1rot);
      turnTo(pd.bras_2, bras2rot);
      turnTo(pd.main_1, main1rot);
      turnTo(pd.main_2, main2rot);
      // The ray is loosed on the last charging step, because this branch is no longer entered at
      // PrepTime: with a PrepTime of 50 it leaves at 49. Until then the move above pins it to the
      // head.
      if (time == p.PrepTime - 1 && r) r->setVelocity(dirHit * p.knockbackCenter);
    }
  } else {
    pd.rb->setVelocity(dirHit * -p.ReculForce);
  }
  if (time == p.AttackTime) end();
  if (abortIfStunned()) hb::log::debug(object().name(), ": ray cut by a stun");
}

// Unlike the normal end, which lets a loosed ray fly on, a stun switches the current ray off.
void BrainRay::StunInCombat() {
  setEnabled(false);
  time = timeRecovery = 0;
  if (hb::RigidBody* r = ray()) r->object().setActive(false);
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  pd.controlBras = pd.controlBras2 = true;
  setHandLimits(true);
  setBalance(true);
}

// ---- BrainShield ------------------------------------------------------------------------------

void BrainShield::start() { init(); }

void BrainShield::PowerSound() { limb::playOneOf(source.get(), punch, engine().random()); }

void BrainShield::setUp() {
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  setHandLimits(false);
  pd.controlBras = pd.controlBras2 = false;
  sens = pd.jambe_1 && pd.jambe_1->direction < 0;
  // The freeze is added to the constraints the head already has; `end` clears them all.
  if (auto* h = pd.tete.get()) h->setConstraints(h->constraints() | hb::kFreezePosition);
  const UnitLife* life = ownerLife();
  // The mask is worked out at each use from the owner's present side. An owner with no life counts
  // as not allied.
  if (hb::PointForceField* fx = ae.get())
    fx->colliderMask = side_mask::opposing(fx->colliderMask, life && life->Ally);
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(0), muted());
}

void BrainShield::curl() {
  PlayerDirection& pd = *playMove;
  for (hb::RigidBody* hand : {pd.main_1.get(), pd.main_2.get()})
    if (hand && pd.rb2) hand->setPosition(pd.rb2->position());
  for (hb::RigidBody* foot : {pd.Pied1.get(), pd.Pied2.get()})
    if (foot) foot->setPosition(pd.rb->position());
  // One step's duration is used as a distance, so the body rises one unit per second: at a step of
  // 0.02 s, 50 steps make 1 unit.
  pd.rb->movePosition(pd.rb->position() + hb::Vec2{0, engine().time().fixedDeltaTime});
}

void BrainShield::burst() {
  PlayerDirection& pd = *playMove;
  const float k = rec().knockbackCenter;
  if (hb::SceneObject* e = Explosion.get()) e->setPosition(hb::Vec3{pd.rb->position(), 0});
  // Each hand moves outwards at half of `k` per second: a `k` of 20 at a step of 0.02 s gives 0.2
  // per step.
  const float dx = 0.5f * k * engine().time().fixedDeltaTime;
  if (auto* h = pd.main_1.get()) h->movePosition(h->position() + hb::Vec2{dx, 0});
  if (auto* h = pd.main_2.get()) h->movePosition(h->position() - hb::Vec2{dx, 0});
  // The sign sends the first leg one way and the second the other, both downwards. With `sens` set
  // the first goes to negative x.
  const float a = sens ? -0.5f : 0.5f;
  for (hb::RigidBody* b : {pd.Pied1.get(), pd.jambe_1R.get()})
    if (b) b->setVelocity({a * k, -0.5f * k});
  for (hb::RigidBody* b : {pd.Pied2.get(), pd.jambe_2R.get()})
    if (b) b->setVelocity({-a * k, -0.5f * k});
}

void BrainShield::end() {
  setEnabled(false);
  time = 0;
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  setHandLimits(true);
  pd.controlBras = pd.controlBras2 = true;
  for (hb::RigidBody* b : {pd.tete.get(), pd.jambe_1R.get(), pd.jambe_2R.get()})
    if (b) b->setConstraints(hb::kFreezeNone);
  // The burst set these speeds or positions on every step, so the hands and feet are stopped here
  // or they would drift on.
  for (hb::RigidBody* b : {pd.main_1.get(), pd.main_2.get(), pd.Pied1.get(), pd.Pied2.get()})
    if (b) b->setVelocity({});
}

void BrainShield::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  ++time;
  if (time == p.PrepTime)
    if (hb::SceneObject* e = Explosion.get()) {
      // Placed before it is switched on, so that it does not appear where the last use left it.
      e->setPosition(hb::Vec3{playMove->rb->position(), 0});
      e->setActive(true);
    }
  if (time < p.PrepTime)
    curl();
  else
    burst();
  if (time == p.AttackTime) end();
  abortIfStunned();
}

// `end` needs the body; the lines after it repeat the part that must happen even without one, then
// cut the shield short.
void BrainShield::StunInCombat() {
  if (playMove) end();
  setEnabled(false);
  time = 0;
  if (hb::SceneObject* e = Explosion.get()) e->setActive(false);
}
