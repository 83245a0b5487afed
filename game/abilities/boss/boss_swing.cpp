/*
 * Steps three two-weapon swings through a shared frame: setUpSwing takes the arms from the body
 * controller, each move drives its own motion, closeSwing shuts the boxes at AttackTime, and
 * finish gives the body back. Contacts wait as flags until the later calls of a step read them.
 * Set-up runs on the step where time is 0, so an end has to pass through finish, which zeroes it.
 * A miss ends the use at AttackTime, while a touch keeps it going until the recovery runs out.
 */
#include "game/abilities/boss/boss_swing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

using limb::halve;
using limb::turnTo;

namespace {

// finish() paints this on the weapon sprites; the colour they had before set-up is not kept.
constexpr hb::Color kRestColour{0, 0, 0, 1};

} // namespace

// ---- shared part ------------------------------------------------------------------------------

BossSwing::BossSwing() { options.init = InitRule::NotPlayer; }

// The aim is copied into dirHit here, so a boss that turns during the swing does not bend its
// path. The arm and weapon controls go off because the moves turn or push those bodies themselves.
void BossSwing::setUpSwing(int only) {
  PlayerDirection& pd = *playMove;
  timeRecovery = 0;
  Slash = true;
  pd.Combat = true;
  pd.controlBras = pd.controlBras2 = false;
  dirHit = pd.direction.normalized();
  setBalance(true);
  SlashOne = false;
  handLimits(true, only < 0, false);
  pd.controlArme = false;
  for (int i = 0; i < 2; ++i)
    if (only < 0 || i == only) tint(i, TrailColor);
  boxesToSideLayer();
}

void BossSwing::sound(size_t i) {
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(i), muted());
}

void BossSwing::enableBox(int i, bool on) {
  if (auto* c = hitBox[size_t(i)].get()) c->setEnabled(on);
}

void BossSwing::setTrail(int i, bool on) {
  if (auto* t = Trail[size_t(i)].get()) t->setActive(on);
}

void BossSwing::tint(int i, hb::Color c) {
  if (auto* s = spriteArme[size_t(i)].get()) s->color = c;
}

void BossSwing::boxesToSideLayer() {
  const int layer = sideHitLayer();
  for (auto& c : hitBox)
    if (c) c->object().setLayer(layer);
}

void BossSwing::handLimits(bool first, bool second, bool on) {
  if (!playMove) return;
  if (first)
    if (auto* j = playMove->mainH_1.get()) j->setUseLimits(on);
  if (second)
    if (auto* j = playMove->mainH_2.get()) j->setUseLimits(on);
}

// Zeroing the counter makes the next enable start with a fresh set-up. A stun leaves controlBras2
// as it was and also shuts the boxes, which on a miss closeSwing has already done. After recovery
// the weapons take half the held weapon's velocity: held at (8, 0), they get (4, 0).
void BossSwing::finish(int only, bool afterRecovery, bool stunAbort) {
  setEnabled(false);
  PlayerDirection& pd = *playMove;
  for (int i = 0; i < 2; ++i)
    if (only < 0 || i == only) tint(i, kRestColour);
  pd.Combat = false;
  pd.controlBras = true;
  if (!stunAbort) pd.controlBras2 = true;
  pd.controlArme = true;
  handLimits(true, false, false);
  time = 0;
  for (int i = 0; i < 2; ++i) {
    if (only >= 0 && i != only) continue;
    // After recovery the weapons follow the held weapon; a boss holding none halves its own.
    if (afterRecovery && pd.arme && arme[size_t(i)])
      arme[size_t(i)]->setVelocity(pd.arme->velocity() * 0.5f);
    else
      halve(arme[size_t(i)]);
  }
  halve(pd.main_1);
  for (int i = 0; i < 2; ++i)
    if (only < 0 || i == only) setTrail(i, false);
  Slash = false;
  if (stunAbort)
    for (int i = 0; i < 2; ++i)
      if (only < 0 || i == only) enableBox(i, false);
}

// The outcome is saved in `miss` first, because hitthings is cleared before the return and callers
// still need the answer. Only a miss goes through finish here; after a touch the ability stays
// enabled with Slash off, so the moves stop driving the body while the recovery counts down.
bool BossSwing::closeSwing(int only, bool limitsBack) {
  for (int i = 0; i < 2; ++i)
    if (only < 0 || i == only) enableBox(i, false);
  Slash = false;
  const bool miss = !hitthings;
  if (miss) {
    if (limitsBack) handLimits(true, true, true);
    finish(only, false, false);
  }
  setBalance(true);
  if (hitthings) startRecovery();
  hitthings = false;
  realtime = 0;
  return miss;
}

// The flag is dropped before anything else, so one recorded contact is resolved once. A weapon
// clash takes precedence over a body, and a victim that no longer exists is passed over.
void BossSwing::resolveContact(float recoil) {
  if (!SliceBodyv) return;
  SliceBodyv = false;
  if (hitArme)
    stopOnClash(recoil);
  else if (UnitLife* v = objectInfo.get())
    hitBody(*v);
}

// The throw is the offset from the torso times knockbackCenter, so it grows with distance: a
// centre at (3, 1) with a factor of 10 leaves at (30, 10). Once closeSwing has cleared Slash, a
// late contact still hurts but no longer throws.
void BossSwing::knockAway(UnitLife& v) {
  if (!Slash) return;
  if (v.entier)
    if (auto* c = v.centre.get())
      c->setVelocity((c->position() - playMove->rb->position()) * rec().knockbackCenter);
  showFirstHit(kShakeSteps, kShakePower);
}

void BossSwing::hurt(UnitLife& v, size_t clip) {
  v.ApplyDamage(rec().Damage);
  sound(clip);
  SlashOne = true;
  // ApplyDamage may end the character; the stun still goes to the same component.
  if (UnitLife* still = objectInfo.get()) still->StunActivate(rec().StunTime);
}

void BossSwing::pushObjectAway() {
  if (!hittobj) return;
  hittobj = false;
  if (auto* b = knockBody.get()) b->setVelocity(b->position() - playMove->rb->position());
}

// ---- rotBoss ----------------------------------------------------------------------------------

void rotBoss::awake() {
  BossSwing::awake();
  bindMethod("combo", &rotBoss::combo);
}

// Runs after finish has disabled the ability and zeroed the counter, so enabling it is enough for
// a full set-up: the angle restarts at 0 while `select` keeps the same sense.
void rotBoss::combo() {
  // A boss that died since the miss does not spin on as a corpse.
  if (const UnitLife* life = ownerLife(); life && (life->InstantDeath || !(life->MaxHp > 0)))
    return;
  hb::log::debug(object().name(), ": spin chained");
  setEnabled(true);
}

void rotBoss::contactObject(hb::RigidBody* rbColl) {
  BossSwing::contactObject(rbColl);
  if (rbColl) hb::log::debug(object().name(), ": spin touched ", rbColl->object().name());
}

void rotBoss::flip() {
  select = select == 0 ? 1 : 0;
  hb::log::debug(object().name(), ": spin sense now ", select);
}

// The first hand is turned to `orient`, then its rotation is read back and the other bodies are
// set from it, so they follow where the hand is. The second side lies opposite: a hand at 30 puts
// it at 210.
void rotBoss::spin() {
  PlayerDirection& pd = *playMove;
  turnTo(pd.main_1, orient);
  const float a = pd.main_1 ? pd.main_1->rotation() : orient;
  turnTo(pd.bras_1, a);
  turnTo(arme[0], a);
  turnTo(pd.main_2, a + 180);
  turnTo(pd.bras_2, a + 180);
  turnTo(arme[1], a + 180);
}

void rotBoss::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) {
    setUpSwing(-1);
    orient = 0;
  }
  advance();
  if (time == p.HitboxTime)
    for (int i = 0; i < 2; ++i) enableBox(i, true), setTrail(i, true);
  if (time == p.PrepTime) sound(0);
  if (time < p.PrepTime) {
    spin();
  } else if (timeRecovery == 0 && Slash) {
    // DashForce is degrees per second here: 900 with a step of 0.02 s turns the blades 18 degrees
    // each step.
    const float d = p.DashForce * engine().time().fixedDeltaTime;
    orient += select == 0 ? d : -d;
    spin();
  }
  // A miss: most often the same spin again at once, else the sense turns for the next use.
  if (time == p.AttackTime && closeSwing(-1, true)) {
    if (engine().random().range(0, 9) >= 4)
      invoke("combo", 0.05f);
    else
      flip();
  }
  if (recoveryRunsOut()) {
    // The limits come back after finish, because finish frees the first hand's.
    finish(-1, true, false);
    handLimits(true, true, true);
    flip();
  }
  abortIfStunned();
  resolveContact(kClashRecoil);
  pushObjectAway();
}

void rotBoss::hitBody(UnitLife& v) {
  knockAway(v);
  hurt(v, 1);
}

void rotBoss::StunInCombat() {
  handLimits(true, true, true);
  finish(-1, false, true);
  flip();
}

// ---- fallBoss ---------------------------------------------------------------------------------

void fallBoss::pose() {
  // SizeMax serves as an angle, mirrored for the second side: 60 holds weapon 0 at 60 and weapon 1
  // at -60, with bras_1 and bras_2 fixed at 90 and -90.
  PlayerDirection& pd = *playMove;
  const float a = rec().SizeMax;
  turnTo(pd.main_1, a);
  turnTo(arme[0], a);
  turnTo(pd.bras_1, 90);
  turnTo(pd.main_2, -a);
  turnTo(arme[1], -a);
  turnTo(pd.bras_2, -90);
}

void fallBoss::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time == 0) {
    setUpSwing(-1);
    sound(0);
  }
  advance();
  if (time == p.HitboxTime)
    for (int i = 0; i < 2; ++i) enableBox(i, true), setTrail(i, true);
  if (time == p.PrepTime) sound(1);
  if (time < p.PrepTime) {
    // The leap: sideways towards the target (or along the aim with none), up at ReculForce.
    const hb::SceneObject* target = enManaj ? enManaj->player.get() : nullptr;
    // The side is chosen again on each step of the leap, so it follows a target that crosses over;
    // a target at the same x counts as right. Writing the whole velocity each step keeps the rise
    // at a steady speed.
    const bool right = target ? target->position2().x >= pd.rb->position().x : dirHit.x >= 0;
    pd.rb->setVelocity({right ? kLeapSideSpeed : -kLeapSideSpeed, p.ReculForce});
    pose();
  } else if (timeRecovery == 0 && Slash) {
    // The sideways speed is wiped, so the slam is vertical. DashForce is used with its own sign,
    // which therefore decides whether the boss goes down.
    pd.rb->setVelocity({0, p.DashForce});
    pose();
  }
  if (time == p.AttackTime) closeSwing(-1, true);
  if (recoveryRunsOut()) {
    finish(-1, true, false);
    handLimits(true, true, true);
  }
  // A stun does not stop the leap.
  if (time >= p.PrepTime) abortIfStunned();
  pushObjectAway();
  resolveContact(kClashRecoil);
}

void fallBoss::hitBody(UnitLife& v) {
  knockAway(v);
  hurt(v, 2);
}

void fallBoss::StunInCombat() {
  handLimits(true, true, true);
  finish(-1, false, true);
}

// ---- slice_1_boss -----------------------------------------------------------------------------

hb::RigidBody* slice_1_boss::weapon() const { return arme[size_t(select)].get(); }

void slice_1_boss::contactObject(hb::RigidBody* rbColl) {
  BossSwing::contactObject(rbColl);
  hb::log::debug(object().name(), ": thrust touched an object");
}

void slice_1_boss::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time == 0) {
    // Flipped before set-up, since the tint, trail, box and weapon() all use the new value. From
    // the initial 0, the first use strikes with weapon 1.
    select = select == 0 ? 1 : 0; // the hands alternate
    setUpSwing(select);
    setTrail(select, true);
  }
  advance();
  if (time == p.HitboxTime) enableBox(select, true);
  if (time == p.PrepTime) sound(0);
  hb::RigidBody* w = weapon();
  const hb::Vec2 torsoV = pd.rb->velocity();
  // Wind-up: the backward impulses are applied every step, so they add up, on the weapon and on
  // the hand that holds it. The torso's velocity is added to the weapon's force in both phases.
  if (time < p.PrepTime) {
    const hb::Vec2 back = dirHit * -p.ReculForce;
    const auto& hand = select == 1 ? pd.main_2 : pd.main_1;
    if (w) w->addForce(back, hb::ForceMode::Impulse);
    if (auto* h = hand.get()) h->addForce(back, hb::ForceMode::Impulse);
    if (w) w->addForce(back + torsoV);
  } else if (timeRecovery == 0 && Slash) {
    if (w) w->addForce(dirHit * p.DashForce + torsoV);
    if (auto* hip = pd.rb2.get())
      hip->movePosition(hip->position() + dirHit * (p.SizeMax * engine().time().fixedDeltaTime));
  }
  if (time == p.AttackTime) closeSwing(select, false);
  // Unlike the other two moves, the object takes the weapon's velocity instead of being pushed
  // away from the torso; with no weapon it is stopped.
  if (hittobj) {
    hittobj = false;
    if (auto* b = knockBody.get()) {
      b->setVelocity(w ? w->velocity() : hb::Vec2{});
      hb::log::debug(object().name(), ": object sent at ", b->velocity().x, ", ", b->velocity().y);
    }
  }
  if (recoveryRunsOut()) finish(select, true, false);
  abortIfStunned();
  resolveContact(kClashRecoil);
}

// The touched body follows the weapon while a whole victim's centre follows the torso, plus a lift
// that depends on how level the aim is: dirHit (0.6, 0.8) adds 0.6 x 22 = 13.2 upwards. Damage and
// stun come even when the swing is already over.
void slice_1_boss::hitBody(UnitLife& v) {
  const Punch& p = rec();
  if (Slash) {
    hb::log::debug(object().name(), ": thrust hit at step ", time);
    if (auto* b = knockBody.get())
      if (const hb::RigidBody* w = weapon()) b->setVelocity(w->velocity() * p.knockbackTouch);
    if (v.entier)
      if (auto* c = v.centre.get())
        c->setVelocity(playMove->rb->velocity() * p.knockbackCenter +
                       hb::Vec2{0, std::fabs(dirHit.x) * kLiftCentreSpeed});
    showFirstHit(kShakeSteps, kShakePower);
  }
  hurt(v, 1);
}

void slice_1_boss::StunInCombat() { finish(select, false, true); }
