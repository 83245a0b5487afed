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
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"

namespace {

using limb::halve;
using limb::setVelocity;
using limb::turnTo;

constexpr hb::Color kRestColour{1, 1, 1, 1};

} // namespace

slice1::slice1() { options.init = InitRule::NotPlayer; }

void slice1::awake() {
  AbilityBase::awake();
  bindMethod("SliceBody", &slice1::SliceBody);
}

hb::SceneObject* slice1::hitBoxObject() const { return hitBox ? &hitBox->object() : nullptr; }

// ---- contacts -------------------------------------------------------------------------------

void slice1::contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) {
  if (rbColl && rbColl->object().compareTag(WeaponTag))
    hitArme = true;
  else
    objectInfo = objData;
  knockBody = rbColl;
  hitthings = true;
  SliceBodyv = true;
}

void slice1::contactObject(hb::RigidBody* rbColl) {
  knockBody = rbColl;
  hittobj = true;
}

// ---- the step script ------------------------------------------------------------------------

void slice1::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  if (time == p.HitboxTime) openHit();
  if (time < p.PrepTime)
    drawBack();
  else if (timeRecovery == 0 && Slash)
    thrust();
  if (time == p.AttackTime) atAttack();
  if (recoveryRunsOut()) endSlash();
  if (abortsOnStun()) abortIfStunned();
  // Still runs in the step that ended or aborted the use: the last contact belongs to it.
  if (SliceBodyv) {
    SliceBodyv = false;
    resolveContact();
  }
}

void slice1::setUp() {
  PlayerDirection& pd = *playMove;
  timeRecovery = 0;
  Slash = true;
  pd.Combat = true;
  pd.controlBras = false;
  pd.controlBras2 = false;
  dirHit = pd.direction.normalized();
  setBalance(true);
  SlashOne = false;
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(false);
  pd.controlArme = false;
  tint(rec().color);
  if (hb::SceneObject* box = hitBoxObject()) box->setLayer(sideHitLayer());
}

void slice1::openHit() {
  enableHitBox(true);
  setTrail(true);
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(0), muted());
}

void slice1::drawBack() {
  PlayerDirection& pd = *playMove;
  const hb::Vec2 back = dirHit * -rec().ReculForce;
  if (auto* w = pd.arme.get()) w->addForce(back, hb::ForceMode::Impulse);
  if (auto* hand = pd.main_1.get()) hand->addForce(back, hb::ForceMode::Impulse);
  if (auto* w = pd.arme.get()) w->addForce(back + torsoVelocity());
}

void slice1::thrust() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  if (auto* w = pd.arme.get()) w->addForce(dirHit * p.DashForce + torsoVelocity());
  if (auto* hip = pd.rb2.get())
    hip->movePosition(hip->position() + dirHit * (p.SizeMax / 3 * engine().time().fixedDeltaTime));
}

void slice1::atAttack() {
  enableHitBox(false);
  Slash = false;
  if (!hitthings) endSlash();
  setBalance(true);
  if (hitthings) startRecovery();
  if (hittobj) {
    hittobj = false;
    if (auto* b = knockBody.get())
      b->setVelocity(playMove->arme ? playMove->arme->velocity() * 0.5f : hb::Vec2{});
  }
  hitthings = false;
  realtime = 0;
}

// ---- resolution -----------------------------------------------------------------------------

void slice1::resolveContact() {
  if (hitArme) {
    clash();
    return;
  }
  resolveBody();
}

void slice1::clash() {
  hitArme = false;
  Slash = false;
  hb::log::debug(object().name(), ": weapon clash at step ", time);
  if (auto* b = knockBody.get()) attack::takeHitParticle(partPunch, {0, 0, 0, 1}, b->position());
  setVelocity(playMove->rb, dirHit * -clashRecoil());
  setVelocity(playMove->rb2, dirHit * -clashRecoil());
}

void slice1::knockVictim() {
  UnitLife* v = objectInfo.get();
  hb::log::debug(object().name(), ": slash hit at step ", time);
  if (auto* b = knockBody.get())
    b->setVelocity(playMove->arme ? playMove->arme->velocity() * rec().knockbackTouch : hb::Vec2{});
  if (v && v->entier)
    if (auto* c = v->centre.get())
      c->setVelocity(torsoVelocity() * rec().knockbackCenter +
                     hb::Vec2{0, std::fabs(dirHit.x * kLiftCentreSpeed)});
  if (!SlashOne) {
    if (Cam* cam = camData.get()) cam->shake(kShakeSteps, kShakePower);
    if (v)
      if (auto* b = knockBody.get()) attack::takeHitParticle(partPunch, v->col, b->position());
  }
}

void slice1::resolveBody() {
  if (Slash) knockVictim();
  UnitLife* v = objectInfo.get();
  if (!v) {
    hb::log::warnOnce("slash-no-victim", object().name(), ": cut a part with no life");
    return;
  }
  v->ApplyDamage(rec().Damage);
  impactSound();
  SlashOne = true;
  // ApplyDamage may end the character; the stun still goes to the same component.
  if (UnitLife* still = objectInfo.get()) still->StunActivate(rec().StunTime);
}

// ---- end and abort --------------------------------------------------------------------------

void slice1::endSlash() {
  setEnabled(false);
  tint(kRestColour);
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  pd.controlBras = false;
  pd.controlBras2 = true;
  pd.controlArme = true;
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(false);
  time = 0;
  halveWeaponAndHand();
  setTrail(false);
  Slash = false;
}

void slice1::StunInCombat() {
  setEnabled(false);
  tint(kRestColour);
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
  enableHitBox(false);
}

// ---- helpers --------------------------------------------------------------------------------

void slice1::setTrail(bool on) {
  if (!playMove) return;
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
  if (!playMove) return;
  halve(playMove->arme);
  halve(playMove->main_1);
}

hb::Vec2 slice1::torsoVelocity() const {
  return playMove && playMove->rb ? playMove->rb->velocity() : hb::Vec2{};
}

// ---- slice2 ---------------------------------------------------------------------------------

void slice2::openHit() {
  setTrail(true);
  enableHitBox(true);
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(0), muted());
}

void slice2::drawBack() {
  PlayerDirection& pd = *playMove;
  const hb::Vec2 back = dirHit * -rec().ReculForce;
  if (auto* w = pd.arme.get()) w->addForce(back, hb::ForceMode::Impulse);
  if (auto* arm = pd.bras_1.get()) arm->addForce(back, hb::ForceMode::Impulse);
  const float a = attack::aimAngle(dirHit) + 90;
  turnTo(pd.main_1, a);
  turnTo(pd.arme, a);
  if (auto* t = pd.rb.get()) t->addForce({0, kLift});
  if (auto* h = pd.rb2.get()) h->addForce({0, kLift});
}

void slice2::thrust() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  if (auto* w = pd.arme.get()) w->addForce(dirHit * p.DashForce + torsoVelocity());
  if (auto* hip = pd.rb2.get())
    hip->movePosition(hip->position() +
                      dirHit * (p.DashForce / 3 * engine().time().fixedDeltaTime));
}

void slice2::atAttack() {
  if (!invincible) enableHitBox(false);
  Slash = false;
  if (!hitthings) endSlash();
  setBalance(true);
  if (hitthings) {
    impactSound();
    startRecovery();
  }
  hittobj = false;
  hitthings = false;
  realtime = 0;
}

void slice2::resolveBody() {
  // After a clash or past AttackTime a contact does nothing.
  if (!Slash) return;
  knockVictim();
  UnitLife* v = objectInfo.get();
  if (!v) {
    hb::log::warnOnce("slash-no-victim", object().name(), ": cut a part with no life");
    return;
  }
  v->ApplyDamage(rec().Damage);
  SlashOne = true;
  if (UnitLife* still = objectInfo.get()) still->StunActivate(rec().StunTime);
}

void slice2::StunInCombat() {
  const bool keepBox = invincible;
  const bool wasOn = hitBox && hitBox->enabled();
  slice1::StunInCombat();
  if (keepBox && wasOn) enableHitBox(true);
}
