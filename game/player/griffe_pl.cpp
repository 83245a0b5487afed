/*
 * Swings the claw in one spinning slash per use: a dash along the aim until PrepTime, then torque
 * on hand and claw while the hip slides forward until AttackTime, then the close and any recovery.
 * Contacts are handled after that in the step, so a blow can still land in the step that ends the
 * use. The spin sense in dir outlives a use and flips at each set-up.
 */
#include "game/player/griffe_pl.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

namespace {

using limb::setVelocity;

// Clip indexes of the record's sounds.
constexpr int kHitClips = 0; // 0 to 2
constexpr int kSetUpClip = 3;
constexpr int kStrikeClip = 4;
constexpr int kClashClips = 5; // 5 to 7
constexpr int kClipChoices = 3;

} // namespace

void GriffePl::init() {
  MeleePower::init();
  dir = engine().random().range(0, 1) == 0 ? -1 : 1;
}

// ---- the step script ------------------------------------------------------------------------

void GriffePl::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  // Counted after the set-up, so a use begins at step 1 and a record time of 0 would not match any
  // of the checks below.
  ++time;
  dirHit = playMove->direction;
  if (time == p.HitboxTime) enableHitBox(true);
  if (time == p.PrepTime)
    SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), p.sound(kStrikeClip), muted());
  drive();
  if (time == p.AttackTime) resolveSpin();
  if (recoveryRunsOut()) endUse(false);
  abortIfStunned();
  // The rest still runs in the step that ended or aborted the use.
  if (processContact()) alignToHand();
  pushObject(kObjectShare);
}

void GriffePl::setUp() {
  setUpSwing(playMove->direction);
  sound = false;
  dir = -dir;
  playMove->Combat = true;
  if (auto* s = swordSp.get()) s->color = rec().color;
  setTrail(true);
  SoundCalcul(0, sound::kWindUp, sound::kRatio, torsoPosition(), rec().sound(kSetUpClip), muted());
}

void GriffePl::drive() {
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time < p.PrepTime) {
    // The wind-up dash: the body runs along the aim, the hand and claw are held back.
    setVelocity(pd.rb, dirHit * p.knockbackCenter);
    setVelocity(pd.rb2, dirHit * p.knockbackCenter);
    // Read after the hip has been given its dash speed, so the hand lags behind a moving body:
    // along a unit aim, knockbackCenter 10 and ReculForce 4 give 6.
    const hb::Vec2 held = (pd.rb2 ? pd.rb2->velocity() : hb::Vec2{}) - dirHit * p.ReculForce;
    setVelocity(rb, held);
    setVelocity(pd.main_1, held);
    return;
  }
  if (timeRecovery != 0 || !Slash) return;
  hb::RigidBody* hand = pd.main_1.get();
  if (auto* arm = pd.bras_1.get(); arm && hand) limb::turnTo(arm, hand->rotation());
  const float torque = p.DashForce * float(dir);
  if (auto* claw = rb.get()) claw->addTorque(torque);
  if (hand) hand->addTorque(torque);
  // SizeMax acts as a speed: at 5, with a fixed step of 0.02 s, the hip advances 0.1 per step
  // along a unit aim.
  if (auto* hip = pd.rb2.get())
    hip->movePosition(hip->position() + dirHit * (p.SizeMax * engine().time().fixedDeltaTime));
  alignToHand();
}

void GriffePl::resolveSpin() {
  alignToHand();
  closeSwing(false);
  pushObject(kObjectShare);
}

void GriffePl::clash() {
  PlayerDirection& pd = *playMove;
  pd.stunBras = kClashArmBlock;
  hitArme = false;
  hb::log::debug(object().name(), ": claw clash at step ", time);
  clashBack(kClashClips, kClipChoices);
}

void GriffePl::hitVictim() {
  UnitLife* v = objectInfo.get();
  if (!v) {
    hb::log::warnOnce("claw-no-victim", object().name(), ": clawed a part with no life");
    return;
  }
  const Punch& p = rec();
  hb::log::debug(object().name(), ": claw hit ", v->object().name(), " at step ", time);
  showHit(kShakeSteps, kShakePower);
  // Decided before ApplyDamage, which may end the character, so the mark must be in place by then.
  // With MaxHp 10, a Damage of 12 gives -2 and marks the victim; a Damage of 10 gives 0, which
  // still counts as a push.
  if (v->MaxHp - p.Damage < 0) {
    // Marked: its death cuts the body apart.
    v->entier = false;
    hb::log::debug(v->object().name(), ": will be cut apart");
  } else {
    const hb::Vec2 push = handVelocity() * p.knockbackTouch;
    setVelocity(v->centre, push);
    setVelocity(knockBody, push / 10);
  }
  v->ApplyDamage(p.Damage);
  // ApplyDamage may end the character; the stun still goes to the same component.
  if (UnitLife* still = objectInfo.get()) still->StunActivate(p.StunTime);
  playOneOf(kHitClips, kClipChoices);
}

// ---- abort ------------------------------------------------------------------------------------

void GriffePl::StunInCombat() { abortSwing(false); }
