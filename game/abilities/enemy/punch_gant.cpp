#include "game/abilities/enemy/punch_gant.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"

namespace {

constexpr int kSetUpClip = 0;
constexpr int kOpenClip = 1;
constexpr int kHitClip = 2;

} // namespace

void PunchGant::fixedUpdate() {
  // The set-up sound; set-up itself does not move the torso it is played at.
  if (ready() && time == 0)
    SoundCalcul(0, sound::slash::kQuietVolume, sound::kRatio, torsoPosition(),
                rec().sound(kSetUpClip), muted());
  abortedNow_ = false;
  slice2::fixedUpdate();
  // Ended in this step (an abort has already done it).
  if (!enabled() && !abortedNow_) afterEnd();
}

void PunchGant::StunInCombat() {
  slice2::StunInCombat();
  afterEnd();
  abortedNow_ = true;
}

void PunchGant::afterEnd() {
  if (auto* t = Trail.get()) t->setActive(false);
  // The held weapon body is slowed by the common end; a gauntlet of its own is slowed here.
  if (auto* g = rb.get(); g && (!playMove || g != playMove->arme.get()))
    g->setVelocity(g->velocity() * 0.5f);
}

void PunchGant::pointGauntlet() { limb::turnTo(rb, attack::aimAngle(dirHit) + 90); }

void PunchGant::openHit() {
  setTrail(true);
  enableHitBox(true);
  SoundCalcul(0, sound::slash::kQuietVolume, sound::kRatio, torsoPosition(), rec().sound(kOpenClip),
              muted());
}

void PunchGant::drawBack() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  pointGauntlet();
  if (auto* arm = pd.bras_1.get())
    arm->setVelocity((pd.rb2 ? pd.rb2->velocity() : hb::Vec2{}) - dirHit * p.ReculForce +
                     pd.direction * (p.SizeMax / 10));
}

void PunchGant::thrust() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  pointGauntlet();
  if (auto* g = rb.get()) g->addForce(dirHit * p.DashForce);
  if (auto* hip = pd.rb2.get())
    hip->movePosition(hip->position() + (dirHit * p.SizeMax + pd.direction * (p.SizeMax / 10)) *
                                            engine().time().fixedDeltaTime);
}

void PunchGant::atAttack() {
  if (!invincible) enableHitBox(false);
  Slash = false;
  if (!hitthings) endSlash();
  setBalance(true);
  if (hitthings) startRecovery();
  hittobj = false;
  hitthings = false;
  realtime = 0;
}

void PunchGant::resolveBody() {
  // After a clash or past AttackTime a contact does nothing.
  if (!Slash) return;
  UnitLife* v = objectInfo.get();
  hb::log::debug(object().name(), ": gauntlet punch hit at step ", time);
  if (auto* b = knockBody.get())
    b->setVelocity(rb ? rb->velocity() * rec().knockbackTouch : hb::Vec2{});
  if (v && v->entier)
    if (auto* c = v->centre.get())
      c->setVelocity(torsoVelocity() * rec().knockbackCenter +
                     hb::Vec2{0, std::fabs(dirHit.x * kLiftCentreSpeed)});
  if (!SlashOne) {
    if (Cam* cam = camData.get()) cam->shake(kShakeSteps, kShakePower);
    if (v)
      if (auto* b = knockBody.get()) attack::takeHitParticle(partPunch, v->col, b->position());
  }
  if (!v) {
    hb::log::warnOnce("gauntlet-punch-no-victim", object().name(), ": punched a part with no life");
    return;
  }
  v->ApplyDamage(rec().Damage);
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(kHitClip), muted());
  SlashOne = true;
  if (UnitLife* still = objectInfo.get()) still->StunActivate(rec().StunTime);
}
