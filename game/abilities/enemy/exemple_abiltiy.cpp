/*
 * Shows the bare cycle of an ability: set-up on step 0, hit box at HitboxTime, resolution at
 * AttackTime, then recovery, with a stun check closing each step.
 */
#include "game/abilities/enemy/exemple_abiltiy.h"

#include "engine/core/scene_object.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

exempleAbiltiy::exempleAbiltiy() {
  options.init = InitRule::NotPlayer;
  options.hitBoxOnSideLayer = false;
  options.windUpMaxVolume = sound::kNoWindUp;
  options.shake = false;
}

void exempleAbiltiy::setUp() {
  hitArme = hitthings = hittobj = false;
  timeRecovery = 0;
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  pd.controlBras = pd.controlBras2 = false;
  setBalance(true);
  dirHit = pd.direction.normalized();
}

void exempleAbiltiy::resolveUse() {
  setBalance(true);
  setHitBox(false);
  // Recovery follows only a contact that has a victim; anything else ends the use at once. The
  // flags are cleared after this test because it reads them.
  if (hitthings && objectInfo) {
    knockCentre();
    knockTouched(rec().knockbackTouch);
    hurtVictim();
    startRecovery();
    hitParticle();
  } else {
    endUse(false);
  }
  hitthings = hittobj = false;
  realtime = 0;
}

void exempleAbiltiy::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  if (time == p.HitboxTime) setHitBox(true);
  if (time == p.AttackTime) resolveUse();
  recoveryTick();
  abortIfStunned();
}

void exempleAbiltiy::StunInCombat() {
  abortUse();
  timeRecovery = 0;
}
