#include "game/abilities/enemy/spyke.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"

namespace {

using limb::halve;
using limb::setVelocity;
using limb::turnTo;

} // namespace

hb::Vec2 spyke::aim() const { return playMove->direction; }

void spyke::setTrail(bool on) {
  if (hb::SceneObject* t = Trail.get()) t->setActive(on);
}

void spyke::halveWeaponAndHand() {
  halve(rb);
  if (playMove) halve(playMove->main_1);
}

void spyke::setUpThrust() {
  PlayerDirection& pd = *playMove;
  timeRecovery = 0;
  Slash = true;
  pd.Combat = false;
  pd.controlBras = pd.controlBras2 = false;
  setBalance(true);
  SoundCalcul(0, sound::slash::kQuietVolume, sound::kRatio, torsoPosition(), rec().sound(0),
              muted());
  SlashOne = false;
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(false);
  pd.controlArme = false;
  tint(rec().color);
  if (hb::SceneObject* box = hitBoxObject()) box->setLayer(sideHitLayer());
}

void spyke::drawBackSpear(hb::Vec2 d) {
  PlayerDirection& pd = *playMove;
  const hb::Vec2 back = d * -rec().ReculForce;
  if (auto* s = rb.get()) s->addForce(back, hb::ForceMode::Impulse);
  if (auto* arm = pd.bras_1.get()) arm->addForce(back, hb::ForceMode::Impulse);
  const float a = attack::aimAngle(d) + 90;
  turnTo(pd.main_1, a);
  turnTo(rb, a);
  if (auto* t = pd.rb.get()) t->addForce({0, kLift});
  if (auto* h = pd.rb2.get()) h->addForce({0, kLift});
}

void spyke::thrustSpear(hb::Vec2 d) {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  if (auto* arm = pd.bras_1.get()) arm->addForce({0, kArmPull});
  if (auto* hand = pd.main_1.get()) hand->addForce({0, -kArmPull});
  if (auto* s = rb.get()) s->addForce(d * p.DashForce + torsoVelocity());
  if (auto* hip = pd.rb2.get())
    hip->movePosition(hip->position() + d * (p.DashForce / 3 * engine().time().fixedDeltaTime));
}

void spyke::atAttackTime() {
  if (!invincible) enableHitBox(false);
  Slash = false;
  if (!hitthings) endSlash();
  setBalance(true);
  if (hitthings) startRecovery();
  hittobj = false;
  hitthings = false;
  realtime = 0;
}

void spyke::resolveThrust(hb::Vec2 d) {
  PlayerDirection& pd = *playMove;
  if (hitArme) {
    StunInCombat();
    hitArme = false;
    Slash = false;
    hb::log::debug(object().name(), ": spear met a weapon at step ", time);
    if (auto* b = knockBody.get()) attack::takeHitParticle(partPunch, {0, 0, 0, 1}, b->position());
    const float recoil = invincible ? kInvincibleRecoil : kClashRecoil;
    setVelocity(pd.rb, d * -recoil);
    setVelocity(pd.rb2, d * -recoil);
    return;
  }
  if (!Slash) return;
  hb::log::debug(object().name(), ": spear hit at step ", time);
  const Punch& p = rec();
  if (auto* b = knockBody.get())
    b->setVelocity(rb ? rb->velocity() * p.knockbackTouch : hb::Vec2{});
  StunInCombat();
  UnitLife* v = objectInfo.get();
  if (v && v->entier && pd.main_1 && pd.bras_1)
    if (auto* c = v->centre.get())
      c->setVelocity((pd.main_1->position() - pd.bras_1->position()) * p.knockbackCenter);
  if (!SlashOne) {
    if (Cam* cam = camData.get()) cam->shake(kShakeSteps, kShakePower);
    if (v)
      if (auto* b = knockBody.get()) attack::takeHitParticle(partPunch, v->col, b->position());
  }
  if (!v) {
    hb::log::warnOnce("spear-no-victim", object().name(), ": struck a part with no life");
    return;
  }
  v->ApplyDamage(p.Damage);
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), p.sound(1), muted());
  SlashOne = true;
  // ApplyDamage may end the character; the stun still goes to the same component.
  if (UnitLife* still = objectInfo.get()) still->StunActivate(p.StunTime);
}

void spyke::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUpThrust();
  advance();
  const hb::Vec2 d = aim();
  if (time == p.HitboxTime) {
    setTrail(true);
    enableHitBox(true);
  }
  if (time < p.PrepTime)
    drawBackSpear(d);
  else if (timeRecovery == 0 && Slash)
    thrustSpear(d);
  if (time == p.AttackTime) atAttackTime();
  if (recoveryRunsOut()) endSlash();
  if (!invincible) abortIfStunned();
  if (SliceBodyv) {
    SliceBodyv = false;
    resolveThrust(d);
  }
}
