/*
 * Runs four attacks of one family, each a step counter compared with the times of its Punch
 * record. Step zero calls setUp, which fixes the aim and takes the arms from the body's own
 * control; later steps pose or push the limbs, and AttackTime resolves the use. A victim recorded
 * by contactEnnemy waits in objectInfo and hitthings until then, so those flags are read before
 * they are cleared. The leaping attacks go into recovery only after a hit and end at once on a
 * miss, while the spit always recovers.
 */
#include "game/abilities/enemy/toxic.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/attack/shot_pool.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

using limb::setBalances;
using limb::setLegs;
using limb::turnTo;

namespace {

void show(const hb::Ref<hb::SceneObject>& o, bool on) {
  if (hb::SceneObject* s = o.get()) s->setActive(on);
}

} // namespace

// ---- the family ------------------------------------------------------------------------------

ToxicAbility::ToxicAbility() { options.init = InitRule::NotPlayer; }

void ToxicAbility::contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) {
  if (enabled()) AbilityBase::contactEnnemy(objData, rbColl);
}

// Clearing hitthings is left to the caller. sautToxic goes through the same steps itself, because
// it plays a sound between the damage and the particle.
void ToxicAbility::hurtRecorded() {
  if (!objectInfo) return;
  knockCentre();
  knockTouched(rec().knockbackTouch);
  hurtVictim();
  hitParticle();
}

// ---- toxicShot -------------------------------------------------------------------------------

void toxicShot::start() {
  AbilityBase::start();
  // A repeated start leaves the pool as it is, so Shots is filled only once.
  if (filled_) return;
  filled_ = true;
  attack::fillShotPool(Shots, true, object().name());
}

void toxicShot::onDestroy() { attack::destroyShotPool(Shots); }

void toxicShot::setUp() {
  timeRecovery = 0;
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  pd.controlBras = pd.controlBras2 = false;
  dirHit = pd.direction.normalized();
  setBalance(true);
}

// The fan opens from one step below the aim and grows with the number of free shots. With
// CheckTime 10, three shots leave at -10, 0 and 10 degrees from the aim, while five reach from -10
// to 30, so only three are centred on it. The loop ends when freeShot finds nothing, which relies
// on launchShot making a shot no longer free.
int toxicShot::volley() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  const float aim = attack::aimAngle(dirHit);
  float spread = -p.CheckTime;
  int fired = 0;
  // The loop dereferences both bodies, the hand for its layer and the head for the starting point,
  // so without either nothing is fired.
  if (!pd.main_1 || !pd.tete) return 0;
  while (hb::RigidBody* shot = attack::freeShot(Shots)) {
    attack::launchShot(*shot, pd.main_1->object().layer() + 2, pd.tete->position(), aim + spread);
    // The push is along the shot's own x axis, so it must follow launchShot, which receives the
    // angle.
    shot->addRelativeForce({p.PowerCheck, 0}, hb::ForceMode::Impulse);
    spread += p.CheckTime;
    ++fired;
  }
  return fired;
}

// The spit ends like a throw but leaves the balance as it is.
void toxicShot::end() { endThrow(false); }

void toxicShot::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  PlayerDirection& pd = *playMove;
  // No hit box opens at HitboxTime here; it is the step at which the indicator appears, turned to
  // the aim that setUp fixed.
  if (time == p.HitboxTime) {
    if (hb::SceneObject* i = indic.get()) {
      i->setActive(true);
      i->setRotation(attack::aimAngle(dirHit) - 90);
    }
    SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), p.sound(0), muted());
  }
  if (time == p.AttackTime) {
    setBalances(pd, false);
    show(indic, false);
    setBalance(true);
    // The head recoils with three times the impulse of one shot, however many go out: with
    // PowerCheck 20 each shot gets 20 and the head 60 backwards.
    if (auto* h = pd.tete.get()) h->addForce(dirHit * (-3 * p.PowerCheck), hb::ForceMode::Impulse);
    volley();
    SoundCalcul(0, sound::kFull, sound::toxic::kVolleyRatio, torsoPosition(), p.sound(1), muted());
    startRecovery();
    hitthings = hittobj = hitArme = false;
    realtime = 0;
  }
  if (recoveryRunsOut()) {
    end();
    pd.control = false;
    setBalances(pd, true);
  }
  abortIfStunned();
}

void toxicShot::StunInCombat() {
  show(indic, false);
  setEnabled(false);
  time = 0;
  hitthings = hittobj = hitArme = false;
  if (!playMove) return;
  end();
  setBalances(*playMove, true);
}

// ---- exploseToxic ----------------------------------------------------------------------------

void exploseToxic::setUp() {
  show(indic, true);
  timeRecovery = 0;
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  pd.controlBras = pd.controlBras2 = false;
  setHandLimits(false);
  dirHit = pd.direction.normalized();
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(0), muted());
}

// A recorded victim is hurt first and the owner last.
void exploseToxic::explode() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  setEnabled(false);
  pd.controlBras = pd.controlBras2 = true;
  time = 0;
  setBalance(true);
  setHandLimits(true);
  if (hitthings && objectInfo) {
    hurtRecorded();
    startRecovery();
  }
  hitthings = hittobj = hitArme = false;
  realtime = 0;
  UnitLife* own = ownerLife();
  // MaxHp is read before the self-damage: an owner at 150 still shows the explosion and then takes
  // 200. One already at zero shows none, yet ApplyDamage is still called.
  if (own && own->MaxHp > 0) {
    show(explos, true);
    SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), p.sound(1), muted());
  }
  if (own) own->ApplyDamage(kSelfDamage);
  show(indic, false);
}

void exploseToxic::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  PlayerDirection& pd = *playMove;
  // The hands are pushed apart by equal and opposite forces while the arms turn outwards and the
  // legs are steered to angle 0. From PrepTime on, none of this is applied.
  if (time < p.PrepTime) {
    if (auto* h = pd.main_1.get()) h->addForce({-p.DashForce, 0});
    if (auto* h = pd.main_2.get()) h->addForce({p.DashForce, 0});
    turnTo(pd.main_1, -90);
    turnTo(pd.bras_1, -90);
    turnTo(pd.main_2, 90);
    turnTo(pd.bras_2, 90);
    for (const auto* b : {&pd.Pied1, &pd.Pied2, &pd.jambe_1R, &pd.jambe_2R}) turnTo(*b, 0);
  }
  // No recovery and no stun check: once started, the owner blows up.
  if (time == p.AttackTime) explode();
}

void exploseToxic::StunInCombat() {
  setEnabled(false);
  time = 0;
  hitthings = hittobj = hitArme = false;
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  pd.controlBras = pd.controlBras2 = true;
  setBalance(true);
  setHandLimits(true);
}

// ---- sautToxic -------------------------------------------------------------------------------

void sautToxic::contactSol(hb::Vec2, hb::RigidBody* rbColl) {
  knockBody = rbColl;
  // With AttackTime 60 the counter is set to 59, and the next fixedUpdate raises it to 60 and runs
  // resolveLeap.
  if (DataPunch) time = DataPunch->AttackTime - 1;
  SoundCalcul(0, sound::toxic::kLandingVolume, sound::kRatio, torsoPosition(),
              DataPunch ? DataPunch->sound(2) : nullptr, muted());
}

void sautToxic::setUp() {
  timeRecovery = 0;
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  pd.control = false;
  pd.controlBras = pd.controlBras2 = false;
  hb::Random& r = engine().random();
  // A DashForce of 50 gives a leap speed between 20 and 50, drawn anew for each use.
  leapSpeed = rec().DashForce * r.range(0.4f, 1.0f);
  // The lift is added before normalising, so it bends the aim upwards without lengthening it: (1,
  // 0) with a draw of 0.5 becomes about (0.89, 0.45).
  dirHit = (pd.direction + hb::Vec2{0, r.range(0.1f, 0.6f)}).normalized();
  setLegs(pd, false);
  if (hb::SceneObject* box = hitbox.get()) box->setLayer(sideHitLayer());
  SoundCalcul(0, sound::toxic::kSetUpVolume, sound::kRatio, torsoPosition(), rec().sound(0),
              muted());
}

// For the first kPushSteps calls the velocities are overwritten: the head gets the drawn
// leapSpeed, the trunk always half of DashForce. After that the body flies freely, and only the
// trailing hands and the turning of the torso go on. realtime counts the pushes, so it must be
// back at zero before the next leap; endLeap and StunInCombat see to that.
void sautToxic::leap() {
  PlayerDirection& pd = *playMove;
  if (realtime < kPushSteps) {
    ++realtime;
    setBalances(pd, false);
    if (auto* h = pd.tete.get()) h->setVelocity(dirHit * leapSpeed);
    pd.rb->setVelocity(dirHit * (0.5f * rec().DashForce));
  }
  const hb::Vec2 v = pd.rb->velocity();
  for (hb::RigidBody* hand : {pd.main_1.get(), pd.main_2.get()})
    if (hand) hand->addForce(v * -1.0f);
  // The factor turns radians into degrees, and the 90 makes straight up the zero angle: a velocity
  // of (0, 5) gives 0 and (5, 5) gives -45.
  const float along = std::atan2(v.y, v.x) * 57.29578f - 90;
  turnTo(pd.rb, along);
  turnTo(pd.rb2, along);
}

// releaseControl is true only when recovery has run out. A miss passes false and leaves mainH_1's
// limits and the control flag untouched.
void sautToxic::endLeap(bool releaseControl) {
  setEnabled(false);
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  setLegs(pd, true);
  pd.controlBras = pd.controlBras2 = true;
  time = realtime = 0;
  if (releaseControl) {
    if (auto* j = pd.mainH_1.get()) j->setUseLimits(true);
    pd.control = false;
  }
}

// A miss ends the use here. A hit keeps the ability enabled through recovery, and fixedUpdate then
// calls endLeap(true).
void sautToxic::resolveLeap() {
  PlayerDirection& pd = *playMove;
  const bool hit = hitthings && objectInfo;
  if (!hit) endLeap(false);
  setBalances(pd, true);
  show(hitbox, false);
  if (hit) {
    knockCentre();
    knockTouched(rec().knockbackTouch);
    hurtVictim();
    SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(3), muted());
    hitParticle();
    startRecovery();
  }
  hitthings = hittobj = hitArme = false;
}

void sautToxic::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  ++time;
  PlayerDirection& pd = *playMove;
  if (time == p.PrepTime)
    SoundCalcul(0, sound::toxic::kSetUpVolume, sound::kRatio, torsoPosition(), p.sound(1), muted());
  if (time == p.HitboxTime) show(hitbox, true);
  if (time < p.PrepTime) {
    if (auto* h = pd.tete.get()) h->addForce(dirHit * -p.ReculForce);
    // Sideways motion is stopped and vertical speed divided by 1.5 on each step, so by this line
    // alone 9 falls to 6 and then 4.
    for (hb::RigidBody* b : {pd.rb.get(), pd.rb2.get(), pd.Pied1.get(), pd.Pied2.get()})
      if (b) b->setVelocity({0, b->velocity().y / 1.5f});
  } else {
    leap();
  }
  if (time == p.AttackTime) resolveLeap();
  if (recoveryRunsOut()) endLeap(true);
  abortIfStunned();
}

void sautToxic::StunInCombat() {
  setEnabled(false);
  time = realtime = 0;
  hitthings = hittobj = hitArme = false;
  show(hitbox, false);
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  pd.controlBras = pd.controlBras2 = true;
  setBalances(pd, true);
  setLegs(pd, true);
}

// ---- ToxicJump -------------------------------------------------------------------------------

void ToxicJump::setUp() {
  timeRecovery = 0;
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  pd.controlBras = pd.controlBras2 = false;
  setBalance(true);
  dirHit = pd.direction.normalized();
  // The aim is not normalised again: (0.6, 0.8) becomes (0.2, 0.8). fixedUpdate reads only x, so
  // with DashForce 30 the head rises at (6, 30).
  dirHit.x /= 3; // mostly upward
}

// The leap ends like a throw, balance left as it is.
void ToxicJump::end(bool releaseControl) {
  endThrow(false);
  if (releaseControl) playMove->control = false;
}

void ToxicJump::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  PlayerDirection& pd = *playMove;
  const float f = p.DashForce;
  if (time == p.HitboxTime)
    SoundCalcul(0, sound::toxic::kDiveVolume, sound::kRatio, torsoPosition(), p.sound(0), muted());
  if (time < p.PrepTime) {
    hb::RigidBody* head = pd.tete.get();
    hb::RigidBody* hip = pd.rb2.get();
    // Steps up to 9 press the body down and steps 10 to PrepTime - 1 throw it up, so PrepTime must
    // be at least 11 for any jump to happen.
    if (time <= kCrouchSteps) {
      if (head) head->setVelocity({0, -f});
      if (hip) hip->setVelocity({0, -0.9f * f});
    } else {
      if (head) head->setVelocity({f * dirHit.x, f});
      if (hip) hip->setVelocity({f * dirHit.x, 0.9f * f});
    }
  } else {
    // From PrepTime on, forces replace the set velocities, so the dive builds on the speed the
    // jump left instead of overwriting it.
    const float r = p.ReculForce;
    if (auto* h = pd.tete.get()) h->addForce({r * dirHit.x, -r});
    pd.rb->addForce({r * dirHit.x, -1.1f * r});
  }
  if (time == p.AttackTime) {
    // The outcome is taken before the flags are cleared below. A miss ends the use now, while a
    // hit stays enabled until recovery runs out.
    const bool hit = hitthings && objectInfo;
    if (!hit) end(false);
    setBalance(true);
    if (hit) {
      hurtRecorded();
      startRecovery();
    }
    hitthings = hittobj = hitArme = false;
    realtime = 0;
  }
  if (recoveryRunsOut()) end(true);
  abortIfStunned();
}

void ToxicJump::StunInCombat() {
  setEnabled(false);
  time = 0;
  hitthings = hittobj = hitArme = false;
  if (!playMove) return;
  end(false);
  setBalance(true);
}
