#include "game/player/slice_pl.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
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

void halveVelocity(const hb::Ref<hb::RigidBody>& b) {
  if (auto* body = b.get()) body->setVelocity(body->velocity() * 0.5f);
}

void setHandLimit(PlayerDirection& pd, bool on) {
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(on);
}

} // namespace

slicePl::slicePl() { options.init = InitRule::Always; }

void slicePl::awake() {
  AbilityBase::awake();
  bindMethod("SliceBody", &slicePl::SliceBody);
}

float slicePl::byStep(float value, int step) {
  if (step > kClashAfter) return value;
  if (step > kHalfUpTo) return value / 1.5f;
  return value * 0.5f;
}

// ---- equipping ------------------------------------------------------------------------------

void slicePl::weaponInit() {
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  pd.controlBras = false;
  setHandLimit(pd, false);
  pd.controlArme = true;
  alignToHand();
}

void slicePl::weaponRemove() {
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  pd.controlBras = true;
  pd.controlBras2 = true;
  setHandLimit(pd, true);
  pd.controlArme = false;
  pd.Combat = false;
}

// ---- contacts -------------------------------------------------------------------------------

void slicePl::contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) {
  if (rbColl && rbColl->object().compareTag(WeaponTag)) {
    hitArme = true;
  } else {
    objectInfo = objData;
    bodyPending_ = true;
  }
  knockBody = rbColl;
  hitthings = true;
  SliceBodyv = true;
}

void slicePl::contactObject(hb::RigidBody* rbColl) {
  knockBody = rbColl;
  hittobj = true;
}

void slicePl::contactSol(hb::Vec2, hb::RigidBody*) {}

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
  if (time == p.HitboxTime) enableBlade(true);
  drive();
  if (time == p.AttackTime) resolveSwing();
  if (timeRecovery > 0) {
    const bool out = recoveryRunsOut();
    alignToHand();
    if (out) endSwing();
  }
  abortIfStunned();
  // The rest still runs in the step that ended or aborted the use.
  processContact();
  if (hittobj) {
    hittobj = false;
    if (auto* b = knockBody.get()) b->setVelocity(rb ? rb->velocity() * 0.5f : hb::Vec2{});
  }
}

void slicePl::setUp() {
  PlayerDirection& pd = *playMove;
  hitthings = hittobj = hitArme = false;
  // A contact left from a use that was cut short belongs to that use.
  SliceBodyv = bodyPending_ = false;
  sound = false;
  realtime = 0;
  timeRecovery = 0;
  Slash = true;
  pd.Combat = true;
  pd.controlBras = false;
  pd.controlBras2 = false;
  StartHit = pd.direction;
  dirHit = pd.direction.normalized();
  angle = attack::aimAngle(dirHit);
  setBalance(true);
  SlashOne = false;
  setHandLimit(pd, false);
  pd.controlArme = false;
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
  enableBlade(false);
  Slash = false;
  if (!hitthings) endSwing();
  setBalance(true);
  if (hitthings) startRecovery();
  hitthings = false;
  hittobj = false;
  realtime = 0;
}

void slicePl::processContact() {
  if (!SliceBodyv) return;
  alignToHand();
  SliceBodyv = false;
  const bool body = bodyPending_;
  bodyPending_ = false;
  if (hitArme && time > kClashAfter) {
    clash();
    return;
  }
  if (hitArme) {
    // A weapon met early in the swing is no clash; it is dropped so that it can neither re-hit
    // the last victim nor turn the next body hit into a clash.
    hitArme = false;
    hb::log::debug(object().name(), ": blade met a weapon at step ", time, ", no clash");
  }
  if (Slash && body) hitVictim();
}

void slicePl::clash() {
  PlayerDirection& pd = *playMove;
  pd.stunBras = kClashArmBlock;
  addStamina(kClashStamina);
  hitArme = false;
  Slash = false;
  hb::log::debug(object().name(), ": clash at step ", time);
  if (auto* b = knockBody.get()) attack::takeHitParticle(partPunch, {0, 0, 0, 1}, b->position());
  setVelocity(pd.rb, dirHit * -kClashRecoil);
  setVelocity(pd.rb2, dirHit * -kClashRecoil);
  playOneOf(kClashClips, kClipChoices);
}

void slicePl::hitVictim() {
  UnitLife* v = objectInfo.get();
  if (!v) {
    hb::log::warnOnce("sword-no-victim", object().name(), ": cut a part with no life");
    return;
  }
  const Punch& p = rec();
  hb::log::debug(object().name(), ": cut ", v->object().name(), " at step ", time);
  if (!SlashOne) {
    if (Cam* c = camData.get()) c->shake(kShakeSteps, kShakePower);
    if (auto* b = knockBody.get()) attack::takeHitParticle(partPunch, v->col, b->position());
  }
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

// ---- end and abort --------------------------------------------------------------------------

void slicePl::holdArm() {
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  pd.controlBras = false;
  pd.controlBras2 = true;
  pd.controlArme = true;
  setHandLimit(pd, false);
  halveVelocity(pd.main_1);
}

void slicePl::endSwing() {
  setEnabled(false);
  alignToHand();
  if (playMove) holdArm();
  time = 0;
  setTrail(false);
  Slash = false;
}

void slicePl::StunInCombat() {
  setEnabled(false);
  if (playMove) holdArm();
  time = 0;
  realtime = 0;
  setTrail(false);
  Slash = false;
  enableBlade(false);
  setBladeColour(kRestColour);
  alignToHand();
}

// ---- small helpers --------------------------------------------------------------------------

void slicePl::alignToHand() {
  if (!rb || !playMove) return;
  if (auto* hand = playMove->main_1.get()) limb::turnTo(rb, hand->rotation());
}

void slicePl::setBladeColour(hb::Color c) {
  if (auto* s = swordSp.get()) s->color = c;
}

void slicePl::enableBlade(bool on) {
  if (auto* c = hitBox.get()) c->setEnabled(on);
}

void slicePl::setTrail(bool on) {
  if (auto* t = Trail.get()) t->setActive(on);
}

void slicePl::playOneOf(int first, int count) {
  const int k = engine().random().range(first, first + count - 1);
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(size_t(k)), muted());
}

void slicePl::addStamina(float s) {
  if (combatControl* c = cc.get()) c->stam += s;
}
