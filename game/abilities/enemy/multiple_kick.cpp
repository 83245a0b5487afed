/*
 * Lunges once and swings the arms until the resolution, using its own step script on the
 * leg-strike frame. The push is given only at time 0; the later steps pose the arms, open the hit
 * box and resolve.
 */
#include "game/abilities/enemy/multiple_kick.h"

#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/player_direction.h"

using limb::turnTo;

multipleKick::multipleKick() {
  options.hitBoxOnSideLayer = false;
  options.windUpMaxVolume = sound::kNoWindUp;
  options.objectPushSpeed = 25;
}

void multipleKick::armsPose() {
  PlayerDirection& pd = *playMove;
  const float a = attack::aimAngle(dirHit);
  turnTo(pd.main_1, a + 90);
  turnTo(pd.main_2, a + 90);
  // Integer division makes the flip: steps 1 to 9 point back, 10 to 19 forward, 20 to 29 back
  // again.
  const float arms = (time / kFlipSteps) % 2 == 1 ? a + 90 : a - 90;
  turnTo(pd.bras_1, arms);
  turnTo(pd.bras_2, arms);
}

void multipleKick::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) {
    setUpCommon();
    takeLegs();
    // A direction with no horizontal part lunges left.
    dirHit = playMove->direction.x > 0 ? hb::Vec2{1, 0} : hb::Vec2{-1, 0};
    playMove->rb->addForce({p.DashForce * dirHit.x, p.DashForce * 0.5f}, hb::ForceMode::Impulse);
  }
  advance();
  if (time == p.HitboxTime) setHitBox(true);
  if (timeRecovery == 0) armsPose();
  if (time == p.AttackTime) resolveSilent();
  recoveryTick();
  abortIfStunned();
}
