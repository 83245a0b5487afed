#include "game/player/gant_pl.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

namespace {

// Clip indexes of the record's sounds.
constexpr int kHitClips = 0; // 0 to 2
constexpr int kChargeClip = 3;
constexpr int kClashClips = 4; // 4 to 6
constexpr int kClipChoices = 3;

} // namespace

float GantPl::steer(float from, float to) { return from > to ? from - kSteer : from + kSteer; }

// ---- equipping ------------------------------------------------------------------------------

void GantPl::weaponInit() {
  if (!playMove) return;
  playMove->controlArme = true;
  alignToHand();
}

// ---- the step script ------------------------------------------------------------------------

void GantPl::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  ++time;
  if (time == p.PrepTime)
    SoundCalcul(0, sound::punch::kChargeVolume, sound::kRatio, torsoPosition(),
                p.sound(kChargeClip), muted());
  if (time == p.HitboxTime) enableHitBox(true);
  drive();
  if (time == p.AttackTime) resolveCharge();
  if (recoveryRunsOut()) endUse(true);
  abortIfStunned();
  // The rest still runs in the step that ended or aborted the use.
  processContact();
  pushObject(1);
}

void GantPl::setUp() {
  setUpSwing(playMove->direction);
  accel = 0;
  // A joystick let go before the charge steers toward this use's own aim, not the last use's.
  dirHitMemo = playMove->direction;
  setTrail(true);
}

void GantPl::pointFist() { limb::turnTo(rb, attack::aimAngle(dirHit) + 90); }

void GantPl::drive() {
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  const hb::Vec2 d = pd.direction;
  if (time < p.PrepTime) {
    // Cocking: the fist points along the aim while the arm is drawn back.
    pointFist();
    if (auto* arm = pd.bras_1.get())
      arm->setVelocity((pd.rb2 ? pd.rb2->velocity() : hb::Vec2{}) - dirHit * p.ReculForce +
                       d * (p.SizeMax / 10));
    return;
  }
  if (timeRecovery != 0 || !Slash) return;
  // Steering toward the joystick, or toward its last pushed direction when let go.
  const hb::Vec2 target = d != hb::Vec2{} ? d : dirHitMemo;
  if (d != hb::Vec2{}) dirHitMemo = d;
  dirHit = {steer(dirHit.x, target.x), steer(dirHit.y, target.y)};
  pointFist();
  hb::log::debug(object().name(), ": charge at step ", time);
  if (auto* fist = rb.get()) fist->addForce(dirHit * p.DashForce);
  accel += kAccel;
  if (auto* hip = pd.rb2.get())
    hip->movePosition(hip->position() + (dirHit * (p.SizeMax + accel) + d * (p.SizeMax / 10)) *
                                            engine().time().fixedDeltaTime);
}

void GantPl::resolveCharge() {
  setTrail(false);
  closeSwing(true);
  hittobj = false;
}

void GantPl::clash() {
  PlayerDirection& pd = *playMove;
  pd.stunBras = kClashArmBlock;
  hitArme = false;
  Slash = false;
  // The next step resolves the use. A use already ended or aborted in this step keeps its
  // counter at 0, so that the next press still sets up.
  if (enabled()) time = rec().AttackTime - 1;
  hb::log::debug(object().name(), ": gauntlet clash at step ", time);
  clashBack(kClashClips, kClipChoices);
}

void GantPl::hitVictim() {
  UnitLife* v = objectInfo.get();
  if (!v) {
    hb::log::warnOnce("gauntlet-no-victim", object().name(), ": punched a part with no life");
    return;
  }
  const Punch& p = rec();
  hb::log::debug(object().name(), ": gauntlet hit ", v->object().name(), " at step ", time);
  showFirstHit(kShakeSteps, kShakePower);
  // A blow that takes the victim below zero gives no push; the gauntlet never cuts.
  if (v->MaxHp - p.Damage >= 0) limb::setVelocity(v->centre, ownVelocity() * p.knockbackTouch);
  v->ApplyDamage(p.Damage);
  if (p.otherParam != 1) SlashOne = true;
  if (UnitLife* still = objectInfo.get()) still->StunActivate(p.StunTime);
  playOneOf(kHitClips, kClipChoices);
}

// ---- abort ------------------------------------------------------------------------------------

void GantPl::StunInCombat() { abortSwing(true); }
