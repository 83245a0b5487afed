/*
 * Runs one shot as a count of physics steps: set-up freezes the aim and lights the charge, the hip
 * is braked until PrepTime, the shot leaves at AttackTime and the arm goes back at RecoveryTime.
 * The pool filled in init serves every use until onDestroy. Both ways out put the counter back to
 * 0, which makes the next use set itself up again.
 */
#include "game/abilities/boss/boss_shot.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/shot_pool.h"
#include "game/core/body/player_direction.h"

void BossShot::init() {
  AbilityBase::init();
  attack::fillShotPool(Projectile, false, object().name());
}

void BossShot::onDestroy() { attack::destroyShotPool(Projectile); }

void BossShot::showCharge(bool on) {
  if (hb::SceneObject* o = PrepShot.get()) o->setActive(on);
}

void BossShot::setUp() {
  showCharge(true);
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  pd.controlBras = false;
  dirHit = pd.direction.normalized();
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(0), muted());
}

// The charge goes out before the checks, so a use that finds no free shot still ends its glow and
// fires nothing.
void BossShot::fire() {
  showCharge(false);
  PlayerDirection& pd = *playMove;
  hb::RigidBody* shot = attack::freeShot(Projectile);
  if (!shot || !pd.main_1 || !pd.tete) return;
  attack::launchShot(*shot, pd.main_1->object().layer() + 2, pd.tete->position(),
                     attack::aimAngle(dirHit));
  shot->addForce(dirHit * rec().DashForce, hb::ForceMode::Impulse);
  SoundCalcul(0, sound::kFull, sound::shot::kBossRatio, torsoPosition(), rec().sound(1), muted());
}

void BossShot::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  ++time;
  PlayerDirection& pd = *playMove;
  // The braking compounds: a sideways speed of 30 becomes 20, then 13.3, while the vertical speed
  // grows by 5% a step.
  if (time < p.PrepTime)
    if (hb::RigidBody* hip = pd.rb2.get()) {
      const hb::Vec2 v = hip->velocity();
      hip->setVelocity({v.x / kBrakeX, v.y * kFloatY});
    }
  if (time == p.AttackTime) fire();
  if (time == p.RecoveryTime) {
    setEnabled(false);
    pd.Combat = false;
    // The arm goes back to the body controller: left hanging, it snags on walls and holds the
    // boss in place.
    pd.controlBras = true;
    time = 0;
  }
  abortIfStunned();
}

void BossShot::StunInCombat() {
  setEnabled(false);
  time = 0;
  showCharge(false);
  if (PlayerDirection* pd = playMove.get()) pd->Combat = false;
}
