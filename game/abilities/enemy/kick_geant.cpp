/*
 * Supplies the set-up and the two poses of a leaping kick and leaves the steps, contacts and
 * resolution to its base classes. onSetUp stores the shrunken aim in dirHit, and both poses read
 * their angle and side from it.
 */
#include "game/abilities/enemy/kick_geant.h"

#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/player_direction.h"

using limb::turnTo;

KickGeant::KickGeant() {
  options.windUpMaxVolume = sound::kWindUp;
  options.soundRatio = sound::kRatio;
  options.objectPushSpeed = 25;
}

void KickGeant::onSetUp() {
  PlayerDirection& pd = *playMove;
  takeLegs();
  // For a direction of (1, 0) and a DashForce of 110 this gives an aim of about 0.91 and a leap of
  // (100, 55); the upward part ignores the aim.
  dirHit = pd.direction / kAimDivisor;
  const hb::Vec2 leap{rec().DashForce * dirHit.x, rec().DashForce * 0.5f};
  for (auto* b : {&pd.tete, &pd.rb2, &pd.rb})
    if (auto* body = b->get()) body->setVelocity(leap);
}

// Shared by both poses; s is the aim's horizontal part, and zero takes the left-hand branch.
void KickGeant::upperBody(float a, float s) {
  PlayerDirection& pd = *playMove;
  const float torso = s > 0 ? a : a - 180;
  turnTo(pd.rb, torso);
  turnTo(pd.rb2, torso);
  turnTo(pd.main_1, a + 90);
  turnTo(pd.bras_1, a + 90);
  turnTo(pd.main_2, a + 90 + 90 * s);
  turnTo(pd.bras_2, a - 90);
}

void KickGeant::windUpPose() {
  PlayerDirection& pd = *playMove;
  const float a = attack::aimAngle(dirHit), s = dirHit.x;
  // Scaling by s mirrors the pose between left and right: with a at 0 and s at 0.91 the foot turns
  // to about -164.
  turnTo(pd.Pied2, a - 180 * s);
  turnTo(pd.jambe_2R, a + 90 + 45 * s);
  turnTo(pd.Pied1, a + 90 + 45 * s);
  turnTo(pd.jambe_1R, a - 90 + 90 * s);
  upperBody(a, s);
}

void KickGeant::strikePose() {
  PlayerDirection& pd = *playMove;
  const float a = attack::aimAngle(dirHit), s = dirHit.x;
  turnTo(pd.Pied2, a + 90);
  turnTo(pd.jambe_2R, a + 90);
  turnTo(pd.Pied1, a + 90);
  turnTo(pd.jambe_1R, a - 90 + 45 * s);
  upperBody(a, s);
}
