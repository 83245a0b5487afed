#include "game/player/slice_pl.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/player/combat_control.h"

namespace {

using limb::setVelocity;

constexpr float kHipSink = -50; // downward force on the hip while the swing runs airborne

// Clip indexes of the record's sounds.
constexpr int kHitClips = 0; // 0 to 2
constexpr int kSwingClip = 3;
constexpr int kClashClips = 4; // 4 to 6
constexpr int kClipChoices = 3;
constexpr float kObjectShare = 0.5f; // of the sword's velocity given to a touched object

} // namespace

float slicePl::byStep(float value, int step) {
  if (step > kClashAfter) return value;
  if (step > kHalfUpTo) return value / 1.5f;
  return value * 0.5f;
}

// ---- contacts -------------------------------------------------------------------------------

void slicePl::contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) {
  MeleePower::contactEnnemy(objData, rbColl);
  if (!isWeapon(rbColl)) bodyPending_ = true;
}

// ---- the step script ------------------------------------------------------------------------

void slicePl::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  aim();
  if (time == 1) {
    setTrail(true);
    setBladeColour(kSwingColour);
  }
  if (time == p.HitboxTime) enableHitBox(true);
  drive();
  if (time == p.AttackTime) resolveSwing();
  if (timeRecovery > 0) {
    const bool out = recoveryRunsOut();
    alignToHand();
    if (out) endUse(false);
  }
  abortIfStunned();
  // The rest still runs in the step that ended or aborted the use.
  if (processContact()) alignToHand();
  bodyPending_ = false;
  pushObject(kObjectShare);
}

void slicePl::setUp() {
  PlayerDirection& pd = *playMove;
  setUpSwing(pd.direction.normalized());
  // A contact left from a use that was cut short belongs to that use.
  bodyPending_ = false;
  sound = false;
  realtime = 0;
  pd.Combat = true;
  StartHit = pd.direction;
  setBladeColour(kSetUpColour);
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(kSwingClip), muted());
}

void slicePl::aim() {
  PlayerDirection& pd = *playMove;
  if (pd.direction != hb::Vec2{}) {
    dirHitMemo = StartHit * 0.25f + pd.direction * 0.75f;
    dirHit = dirHitMemo;
  } else {
    // The joystick was let go: the swing keeps its line, and so does the fighter.
    dirHit = dirHitMemo;
    pd.direction = dirHitMemo;
  }
  if (rec().otherParam == 1) dirHit = pd.direction;
}

void slicePl::drive() {
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time < p.PrepTime) {
    if (auto* hand = pd.main_1.get())
      hand->setVelocity((pd.rb2 ? pd.rb2->velocity() : hb::Vec2{}) - dirHit * p.ReculForce);
    return;
  }
  if (timeRecovery != 0 || !Slash) return;
  if (auto* sword = rb.get()) sword->addForce(dirHit * p.DashForce + pd.rb->velocity());
  if (auto* hip = pd.rb2.get()) {
    if (pd.control)
      hip->movePosition(hip->position() + dirHit * (p.SizeMax * engine().time().fixedDeltaTime));
    else
      hip->addForce({0, kHipSink});
  }
}

void slicePl::resolveSwing() {
  setBladeColour(kRestColour);
  closeSwing(false);
  hittobj = false;
}

void slicePl::clash() {
  if (time <= kClashAfter) {
    // A weapon met early in the swing is no clash; it is dropped so that it can neither re-hit
    // the last victim nor turn the next body hit into a clash.
    hitArme = false;
    hb::log::debug(object().name(), ": blade met a weapon at step ", time, ", no clash");
    if (Slash) hitVictim();
    return;
  }
  playMove->stunBras = kClashArmBlock;
  addStamina(kClashStamina);
  stopOnClash(kClashRecoil);
  playOneOf(kClashClips, kClipChoices);
}

void slicePl::hitVictim() {
  // Only a body part named by the pending contact is hit, never the last victim again.
  if (!bodyPending_) return;
  UnitLife* v = objectInfo.get();
  if (!v) {
    hb::log::warnOnce("sword-no-victim", object().name(), ": cut a part with no life");
    return;
  }
  const Punch& p = rec();
  hb::log::debug(object().name(), ": cut ", v->object().name(), " at step ", time);
  showFirstHit(kShakeSteps, kShakePower);
  if (v->MaxHp - p.Damage < 0) {
    // Marked: its death cuts the body apart.
    v->entier = false;
    hb::log::debug(v->object().name(), ": will be cut apart");
  } else if (PlayerDirection* vd = v->playDir.get()) {
    const hb::Vec2 push = (rb ? rb->velocity() : hb::Vec2{}) * p.knockbackTouch;
    for (const auto* part : {&vd->rb, &vd->rb2, &vd->tete, &vd->Pied1, &vd->Pied2, &vd->jambe_1R,
                             &vd->jambe_2R, &vd->main_1, &vd->main_2, &vd->bras_1, &vd->bras_2})
      setVelocity(*part, push);
    // The touched part is thrown along the aim.
    if (auto* b = knockBody.get()) b->setVelocity(dirHit * p.knockbackCenter);
  }
  v->ApplyDamage(byStep(p.Damage, time));
  if (UnitLife* still = objectInfo.get()) still->StunActivate(byStep(p.StunTime, time));
  addStamina(kHitStamina);
  if (!sound) {
    playOneOf(kHitClips, kClipChoices);
    sound = true;
  }
  if (p.otherParam != 1) SlashOne = true;
}

// ---- abort ------------------------------------------------------------------------------------

void slicePl::StunInCombat() {
  abortSwing(false);
  setBladeColour(kRestColour);
}

// ---- small helpers --------------------------------------------------------------------------

void slicePl::setBladeColour(hb::Color c) {
  if (auto* s = swordSp.get()) s->color = c;
}

void slicePl::addStamina(float s) {
  if (combatControl* c = cc.get()) c->stam += s;
}
