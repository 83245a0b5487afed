/*
 * Runs a weapon swing as a counted step script that calls overridable motion hooks and turns
 * recorded contacts into damage, a clash or a recovery. A contact is used twice: resolveContact
 * answers it at the end of the step, while atAttack looks at hitthings once, at AttackTime, to
 * tell a miss from a touch. Slash ties the two together: setUp raises it, atAttack, endSlash and
 * the abort lower it, and it gates both the thrust and the knock-back of a struck body. slice2
 * keeps this script and changes only the motion and the rule values.
 */
#include "game/abilities/enemy/slice.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/limbs.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

namespace {

using limb::halve;
using limb::turnTo;

constexpr hb::Color kRestColour{1, 1, 1, 1};

} // namespace

slice1::slice1() { options.init = InitRule::NotPlayer; }

hb::SceneObject* slice1::hitBoxObject() const { return hitBox ? &hitBox->object() : nullptr; }

// ---- the step script ------------------------------------------------------------------------

void slice1::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  // The counter moves before the comparisons, so with PrepTime 10 and AttackTime 30 drawBack runs
  // at counts 1 to 9 and thrust at 10 to 30; atAttack clears Slash only after the last thrust.
  advance();
  eachStep();
  if (time == p.HitboxTime) openHit();
  if (time < p.PrepTime)
    drawBack();
  else if (timeRecovery == 0 && Slash)
    thrust();
  if (time == p.AttackTime) atAttack();
  if (recoveryRunsOut()) endSlash(true);
  if (!invincibleSlash()) abortIfStunned();
  // Still runs in the step that ended or aborted the use: the last contact belongs to it.
  if (SliceBodyv) {
    // Lowered before resolving, so one recorded contact is answered once.
    SliceBodyv = false;
    resolveContact();
  }
}

void slice1::setUp() {
  PlayerDirection& pd = *playMove;
  timeRecovery = 0;
  Slash = true;
  if (rule.combat) pd.Combat = *rule.combat;
  pd.controlBras = false;
  pd.controlBras2 = false;
  // The motion hooks here work from this copy, so a later change of pd.direction does not bend a
  // slash under way.
  dirHit = pd.direction.normalized();
  setBalance(true);
  SlashOne = false;
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(false);
  pd.controlArme = false;
  tint(rec().color);
  if (hb::SceneObject* box = hitBoxObject()) box->setLayer(sideHitLayer());
  // Called last, so a member's own set-up can override what the common one has just done.
  onSetUp();
}

void slice1::openHit() {
  setTrail(true);
  enableHitBox(true);
  playClip(0, sound::kFull);
}

void slice1::drawBack() {
  PlayerDirection& pd = *playMove;
  // Given as an impulse on each step, so the pull adds up: aim (1, 0) and ReculForce 2 over five
  // steps make five impulses of (-2, 0) on weapon and hand.
  const hb::Vec2 back = dirHit * -rec().ReculForce;
  if (auto* w = weapon()) w->addForce(back, hb::ForceMode::Impulse);
  if (auto* hand = pd.main_1.get()) hand->addForce(back, hb::ForceMode::Impulse);
  if (auto* w = weapon()) w->addForce(back + torsoVelocity());
}

void slice1::thrust() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  if (auto* w = weapon()) w->addForce(dirHit * p.DashForce + torsoVelocity());
  // SizeMax acts as a speed: 30 with a 0.02 s step shifts the hip 30 / 3 * 0.02 = 0.2 along the
  // aim.
  if (auto* hip = pd.rb2.get())
    hip->movePosition(hip->position() + dirHit * (p.SizeMax / 3 * engine().time().fixedDeltaTime));
}

void slice1::atAttack() {
  if (!invincibleSlash()) enableHitBox(false);
  Slash = false;
  // A miss is over here, with the counter back at 0, yet the function runs on: balance is still
  // set and a touched object still thrown.
  if (!hitthings) endSlash(false);
  setBalance(true);
  if (hitthings) {
    if (rule.soundAtAttack) impactSound();
    startRecovery();
  }
  // A touched object is thrown now, not on contact, at half the weapon's speed: 10 gives 5. After
  // a miss endSlash has already slowed the weapon, so the object gets less. With no weapon it is
  // stopped.
  if (hittobj) {
    hittobj = false;
    const hb::RigidBody* w = weapon();
    if (auto* b = knockBody.get()) b->setVelocity(w ? w->velocity() * 0.5f : hb::Vec2{});
  }
  hitthings = false;
  realtime = 0;
}

// ---- resolution -----------------------------------------------------------------------------

void slice1::resolveContact() {
  // A clash returns before resolveBody, so a step that met both a weapon and a body hurts nobody.
  if (hitArme) {
    if (rule.abortsOnContact) StunInCombat();
    stopOnClash(clashRecoil());
    return;
  }
  resolveBody();
}

void slice1::resolveBody() {
  if (!Slash && !rule.hurtsAfterThrust) return;
  UnitLife* v = objectInfo.get();
  const Punch& p = rec();
  // A contact that arrives after the thrust, where hurtsAfterThrust lets it through, skips this
  // block: damage and stun, but no knock-back or shake.
  if (Slash) {
    hb::log::debug(object().name(), ": slash hit at step ", time);
    // Has to come before the abort, which halves the weapon velocity that touchVelocity reads.
    if (auto* b = knockBody.get()) b->setVelocity(touchVelocity() * p.knockbackTouch);
    if (rule.abortsOnContact) StunInCombat();
    if (v && v->entier)
      if (auto* c = v->centre.get())
        if (const auto knock = centreKnock()) c->setVelocity(*knock);
    showFirstHit(kShakeSteps, kShakePower);
  }
  // A part without life has already had its knock-back and shake; damage, clip, stun and onHit
  // need a victim.
  if (!v) {
    hb::log::warnOnce("slash-no-victim", object().name(), ": struck a part with no life");
    return;
  }
  v->ApplyDamage(p.Damage);
  if (rule.hitClip >= 0) playClip(rule.hitClip, sound::kFull);
  SlashOne = true;
  // ApplyDamage may end the character; the stun still goes to the same component.
  if (UnitLife* still = objectInfo.get()) still->StunActivate(p.StunTime);
  onHit();
}

// ---- end and abort --------------------------------------------------------------------------

void slice1::endSlash(bool afterRecovery) {
  setEnabled(false);
  tint(kRestColour);
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  pd.controlBras = false;
  pd.controlBras2 = true;
  pd.controlArme = true;
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(false);
  // Zero is what makes fixedUpdate run setUp again when the ability is next enabled.
  time = 0;
  // Under this rule only the hand slows down, and the trail stays as it was.
  if (afterRecovery && rule.keepsWeaponAfterRecovery) {
    halve(pd.main_1);
  } else {
    halveWeaponAndHand();
    setTrail(false);
  }
  Slash = false;
  onEnd();
}

void slice1::StunInCombat() {
  setEnabled(false);
  tint(kRestColour);
  // Unlike endSlash, the abort allows for a missing playMove; the helpers called below check it
  // too.
  if (PlayerDirection* pd = playMove.get()) {
    pd->Combat = false;
    pd->controlBras = false;
    pd->controlArme = true;
    if (auto* j = pd->mainH_1.get()) j->setUseLimits(false);
  }
  time = 0;
  halveWeaponAndHand();
  setTrail(false);
  Slash = false;
  // A contact of the cut use must not turn the next use's miss into a recovery.
  hitthings = hittobj = false;
  if (!invincibleSlash()) enableHitBox(false);
  onEnd();
}

// ---- hooks and helpers ----------------------------------------------------------------------

hb::RigidBody* slice1::weapon() const { return playMove ? playMove->arme.get() : nullptr; }

hb::Vec2 slice1::touchVelocity() const {
  const hb::RigidBody* w = weapon();
  return w ? w->velocity() : hb::Vec2{};
}

std::optional<hb::Vec2> slice1::centreKnock() const {
  return torsoVelocity() * rec().knockbackCenter + centreLift();
}

// The absolute value lifts the victim alike for both sides: dirHit.x of -0.5 gives 11 upward, and
// a vertical aim gives none.
hb::Vec2 slice1::centreLift() const { return {0, std::fabs(dirHit.x * kLiftCentreSpeed)}; }

void slice1::setTrail(bool on) {
  if (!playMove) return;
  // Looks up the held weapon itself, not weapon(), so a member that strikes with another body
  // still switches this trail.
  if (auto* w = playMove->arme.get())
    if (auto* relay = w->object().getComponent<arme>())
      if (auto* t = relay->trail.get()) t->setActive(on);
}

void slice1::enableHitBox(bool on) {
  if (auto* c = hitBox.get()) c->setEnabled(on);
}

void slice1::tint(hb::Color c) {
  if (auto* s = sp.get()) s->color = c;
}

void slice1::halveWeaponAndHand() {
  halve(weapon());
  if (playMove) halve(playMove->main_1);
}

// clip must not be negative: the cast would turn -1 into a huge index, which is why resolveBody
// tests hitClip first.
void slice1::playClip(int clip, float maxVolume) {
  SoundCalcul(0, maxVolume, sound::kRatio, torsoPosition(), rec().sound(size_t(clip)), muted());
}

hb::Vec2 slice1::torsoVelocity() const {
  return playMove && playMove->rb ? playMove->rb->velocity() : hb::Vec2{};
}

// ---- slice2 ---------------------------------------------------------------------------------

slice2::slice2() {
  rule.hurtsAfterThrust = false;
  rule.soundAtAttack = true;
  rule.hitClip = -1;
}

void slice2::drawBack() {
  PlayerDirection& pd = *playMove;
  const hb::Vec2 back = dirHit * -rec().ReculForce;
  hb::RigidBody* w = weapon();
  if (w) w->addForce(back, hb::ForceMode::Impulse);
  if (auto* arm = pd.bras_1.get()) arm->addForce(back, hb::ForceMode::Impulse);
  const float a = attack::aimAngle(dirHit) + 90;
  turnTo(pd.main_1, a);
  turnTo(w, a);
  if (auto* t = pd.rb.get()) t->addForce({0, kLift});
  if (auto* h = pd.rb2.get()) h->addForce({0, kLift});
}

void slice2::thrust() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  if (auto* w = weapon()) w->addForce(dirHit * p.DashForce + torsoVelocity());
  // DashForce does two jobs here, so raising it also lengthens the lunge: 60 with a 0.02 s step
  // moves the hip 60 / 3 * 0.02 = 0.4.
  if (auto* hip = pd.rb2.get())
    hip->movePosition(hip->position() +
                      dirHit * (p.DashForce / 3 * engine().time().fixedDeltaTime));
}
