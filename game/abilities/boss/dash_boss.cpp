/*
 * Drives a dash by moving the boss's feet along a fixed aim, after a short gathering phase, and
 * settles the hit, recovery and limp ending. Two counters run together: `time` picks the phase and
 * may be rewound, while realTime decides when the dash is resolved. RebonBoss reacts to ground and
 * objects by rewinding `time` and changing the aim, so a bounce replays part of the gathering
 * without lengthening the dash. A stun instead leaves the body limp until a repeating check sees
 * it over.
 */
#include "game/abilities/boss/dash_boss.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/run_angle.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/pied.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

namespace {

using limb::setVelocity;
using limb::turnTo;

constexpr float kRunUpAngle = 45;     // degrees between the hip's motion and the aim
constexpr float kRunUpSpeed2 = 1500;  // torso squared speed above which a run-up counts
constexpr float kStunSlowDown = 1.1f; // the abort divides the body's speeds by this
constexpr float kArmsTrail = 0.5f;    // arms pulled back by this part of DashForce
constexpr float kLevelDashY = 1.25f;  // the aim's height is divided by this
constexpr int kEndTurnedTo = -8;      // TO_REMOVE after a dash
constexpr float kArmsLimp = 50;       // stunBras after a dash
constexpr float kStunCheck = 0.1f;    // seconds between looks at a stun's end after an abort

using limb::enable;

} // namespace

DashBoss::DashBoss() {
  options.init = InitRule::Always;
  options.windUpMaxVolume = sound::kNoWindUp;
}

void DashBoss::awake() {
  AbilityBase::awake();
  bindMethod("balanceAfterStun", &DashBoss::balanceAfterStun);
}

// Repeats until the stun is over, then cancels itself before the other checks, so a dead boss or a
// new dash also ends the repetition. Giving the balances back during a running dash would undo
// what setUp switched off.
void DashBoss::balanceAfterStun() {
  const UnitLife* life = ownerLife();
  if (life && life->stun) return;
  cancelInvoke("balanceAfterStun");
  // A dead boss stays limp; a new dash takes the body itself.
  if (!playMove || !life || !(life->MaxHp > 0) || running()) return;
  balances(true);
}

// At time 0 an enabled dash has not been set up yet, so it does not count as running.
bool DashBoss::running() const { return enabled() && time > 0; }

void DashBoss::timeNorm() { engine().setTimeScale(1); }

// Both counters jump to one step before AttackTime, so the next step resolves the hit: with
// AttackTime 40 they become 39, then 40. The boxes go off at once because a further contact would
// overwrite the recorded victim and body.
void DashBoss::contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) {
  objectInfo = objData;
  knockBody = rbColl;
  hitthings = true;
  if (DataPunch) time = realTime = DataPunch->AttackTime - 1;
  setHitboxes(false);
}

// ---- helpers ----------------------------------------------------------------------------------

void DashBoss::setHitboxes(bool on) {
  for (auto& h : Hitbox)
    if (h) h->setActive(on);
}

void DashBoss::redFeet() {
  for (auto* f : {playMove->Pied1.get(), playMove->Pied2.get()})
    if (f)
      if (auto* s = f->object().getComponent<hb::SpriteView>()) s->color = {1, 0, 0, 1};
}

void DashBoss::legs(bool on) { limb::setLegs(*playMove, on); }

void DashBoss::balances(bool on) { limb::setBalances(*playMove, on); }

// ---- the step ---------------------------------------------------------------------------------

void DashBoss::setUp() {
  PlayerDirection& pd = *playMove;
  pd.TO_REMOVE = 0;
  realTime = 0;
  hittobj = hitthings = end = false;
  // The trail starts afresh with each dash.
  for (auto& t : partTrail)
    if (t) t->object().setActive(false), t->object().setActive(true);

  // The run-up is measured before the torso is stopped below; afterwards its speed would read 0
  // and the bonus would be lost. A hip speed of 50 towards the aim gives 2500 / 100 = 25 extra
  // power, provided the torso is faster than about 38.7.
  const hb::Vec2 hipV = pd.rb2 ? pd.rb2->velocity() : hb::Vec2{};
  angle = runup::runAngle(hipV, pd.direction);
  dashPowerAdd = angle < kRunUpAngle && pd.rb->velocity().sqrMagnitude() > kRunUpSpeed2
                     ? hipV.sqrMagnitude() / 100
                     : 0;
  ration = 1;
  pd.Dash = true;
  setVelocity(pd.tete, {});
  setVelocity(pd.rb, {});
  dirHit = pd.direction.normalized();
  // Flattened after normalising, so a steep aim is shorter than 1 and drives more slowly: straight
  // up gives (0, 0.8).
  dirHit.y /= kLevelDashY;
  pd.Combat = true;
  pd.control = false;
  balances(false);
  limb::setFeet(*playMove, false);
  limb::standUp(pd);
  body = pd.Pied1;
  body2 = pd.Pied2;
  if (pd.Pied1 && pd.Pied2) runup::joinFeet(*pd.Pied1, *pd.Pied2, angle);
  const int layer = sideHitLayer();
  for (auto& h : Hitbox)
    if (h) h->setLayer(layer);
  SoundCalcul(0, sound::boss::kDashStartVolume, sound::kRatio, torsoPosition(), rec().sound(0),
              muted());
}

void DashBoss::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  const float dt = engine().time().fixedDeltaTime;
  if (time == 0) setUp();
  ++time, ++realTime;
  if (time == p.HitboxTime) setHitboxes(true);
  if (time < p.PrepTime && !end) {
    // Gathering: the head draws back while the torso leans into the dash.
    const hb::Vec2 d = dirHit * (p.ReculForce * dt);
    if (auto* h = pd.tete.get()) h->movePosition(h->position() - d);
    pd.rb->movePosition(pd.rb->position() + d);
  } else if (timeRecovery == 0 && !end) {
    const float a = attack::aimAngle(dirHit) + 90;
    turnTo(pd.rb, a);
    turnTo(pd.rb2, a);
    turnTo(pd.tete, a);
    // Feet move by distance per step: with DashForce 50, a bonus of 25, `ration` 1.1 and a step of
    // 0.02 s, that is 1.65 units along a level aim.
    const hb::Vec2 drive = dirHit * (ration * dt * (p.DashForce + dashPowerAdd));
    for (auto* f : {body.get(), body2.get()})
      if (f) f->movePosition(f->position() + drive);
    const hb::Vec2 trail = dirHit * (-kArmsTrail * p.DashForce);
    for (auto* arm : {pd.main_1.get(), pd.bras_1.get(), pd.main_2.get(), pd.bras_2.get()})
      if (arm) arm->addForce(trail);
  }
  // StunInCombat sets `end`, so an abort through it here still lets finishDash run below, which
  // switches balances, legs and feet back on; the stun is looked at again after that.
  abortIfStunned();
  if (realTime == p.AttackTime) resolveDash();
  if (end || recoveryRunsOut()) finishDash();
  abortIfStunned();
  // Counts the bounce cooldown down once a step. The sound belongs to its first step, when the
  // value is still the full cooldown, so one bounce is heard once.
  if (BounceTime >= 1) {
    if (BounceTime == kBounceCooldown)
      SoundCalcul(0, sound::kFull, sound::boss::kDashBounceRatio, torsoPosition(), p.sound(1),
                  muted());
    --BounceTime;
  }
}

// Reached on a miss as well, which only hands the body back and starts the recovery. A hit goes on
// to stun the victim, throw the boss back and then throw and hurt the victim.
void DashBoss::resolveDash() {
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  time = 0;
  pd.Dash = pd.Combat = pd.control = false;
  balances(true);
  legs(true);
  // Unguarded: a record with no recovery dashes on, use after use, until a stun.
  timeRecovery = p.RecoveryTime;
  if (!hitthings) return;
  hitthings = false;
  UnitLife* v = objectInfo.get();
  // Stunned before it is hurt.
  if (v) v->StunActivate(p.StunTime);
  if (v)
    if (auto* b = knockBody.get()) attack::takeHitParticle(partPunch, v->col, b->position());
  setHitboxes(false);
  autoKnockback = kRebound;
  const float dx = dirHit.x, dy = dirHit.y;
  // A level dash, dirHit (1, 0), throws the boss on and up at (0.5, 1) x kRebound. A dash straight
  // down, flattened to (0, -0.8), gives (0, 0.8 x 1.5) = (0, 1.2) x kRebound.
  const hb::Vec2 bounce =
      hb::Vec2{0.5f * dx, std::fabs(dx) - dy * (1.5f - std::fabs(dx))} * autoKnockback;
  for (auto* b : {&pd.rb, &pd.rb2, &pd.jambe_1R, &pd.jambe_2R, &pd.Pied1, &pd.Pied2})
    setVelocity(*b, bounce);
  // The victim is looked up again because the stun above may have changed what objectInfo refers
  // to. Its velocities are set before the damage, while its parts are still there to throw.
  if (UnitLife* still = objectInfo.get()) {
    if (still->entier) setVelocity(still->centre, dirHit * p.knockbackCenter);
    setVelocity(knockBody, dirHit * p.knockbackTouch);
    still->ApplyDamage(p.Damage);
  }
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), p.sound(2), muted());
}

// `end` stays set until the next setUp clears it, and the zeroed counter is what makes that set-up
// run.
void DashBoss::finishDash() {
  PlayerDirection& pd = *playMove;
  end = true;
  pd.stunBras = kArmsLimp;
  legs(false);
  setHitboxes(false);
  redFeet();
  timeRecovery = 0;
  pd.TO_REMOVE = kEndTurnedTo;
  pd.Dash = pd.Combat = pd.control = false;
  balances(true);
  legs(true);
  limb::setFeet(*playMove, true);
  setEnabled(false);
  time = 0;
}

void DashBoss::StunInCombat() {
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  pd.TO_REMOVE = kEndTurnedTo;
  end = true;
  pd.stunBras = kArmsLimp;
  for (auto* b : {&pd.tete, &pd.jambe_1R, &pd.jambe_2R, &pd.rb, &pd.rb2})
    if (auto* r = b->get()) r->setVelocity(r->velocity() / kStunSlowDown);
  legs(false);
  limb::setFeet(*playMove, false);
  setHitboxes(false);
  redFeet();
  timeRecovery = 0;
  pd.Dash = pd.Combat = pd.control = false;
  // Limp for the stun: its end gives the legs and feet back, and the balances come back then.
  balances(false);
  legs(false);
  limb::setFeet(*playMove, false);
  setEnabled(false);
  time = 0;
  // Cancelled before being started, so a second abort restarts the check instead of adding another
  // one.
  cancelInvoke("balanceAfterStun");
  invokeRepeating("balanceAfterStun", kStunCheck, kStunCheck);
}

// ---- RebonBoss --------------------------------------------------------------------------------

void RebonBoss::onCollisionEnter(const hb::Collision& c) {
  hb::SceneObject& other = c.object();
  if (!other.compareTag(GroundTag) && !other.compareTag(ObjectTag)) return;
  DashBoss* d = kickData.get();
  // Only a dash under way rebounds: rewinding an idle one would skip its next set-up.
  if (!d || !d->running() || !d->DataPunch || !d->playMove || !d->playMove->rb) return;
  // Until the cooldown has run down, further contacts are ignored; otherwise touching several
  // surfaces would rewind and speed up the dash several times.
  if (d->BounceTime > 0) return;
  d->BounceTime = DashBoss::kBounceCooldown;
  // PrepTime 30 puts the counter at 20, so ten steps of gathering come before the next drive.
  // realTime is left alone. The speed-up compounds over bounces: 1, 1.1, 1.21.
  d->time = int(float(d->DataPunch->PrepTime) / 1.5f);
  d->timeRecovery = 0;
  d->ration *= 1.1f;
  const ennemyManag* ai = d->ctr.get();
  const hb::SceneObject* target = ai ? ai->player.get() : nullptr;
  const hb::Vec2 torso = d->playMove->rb->position();
  // A far target makes the dash aim afresh along the boss's direction. With a near one, or none,
  // the aim is mirrored on the surface: (0.6, -0.8) on flat ground with normal (0, 1) becomes
  // (0.6, 0.8).
  if (target && (target->position2() - torso).sqrMagnitude() > kFarTarget2) {
    d->dirHit = d->playMove->direction;
  } else {
    const hb::Vec2 n = c.normal;
    const hb::Vec2 v = d->dirHit;
    d->dirHit = v - n * (2 * (v.x * n.x + v.y * n.y));
  }
}
