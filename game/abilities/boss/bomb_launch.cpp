/*
 * Throws a pooled ball through steps counted in fixedUpdate(): the arm winds back until PrepTime,
 * pushes along the aim from then on, takes the ball at HitboxTime and ends at AttackTime. The aim
 * is chosen once in setUp() and shared by the arm's force and the ball's speed.
 */
#include "game/abilities/boss/bomb_launch.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/shot_pool.h"
#include "game/core/body/player_direction.h"

bombLaunch::bombLaunch() { options.init = InitRule::NotPlayer; }

void bombLaunch::init() {
  AbilityBase::init();
  attack::fillShotPool(elecBall, false, object().name());
}

void bombLaunch::onDestroy() { attack::destroyShotPool(elecBall); }

void bombLaunch::setUp() {
  timeRecovery = 0;
  hb::log::debug(object().name(), ": ball throw starts");
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  pd.controlBras = pd.controlBras2 = false;
  setBalance(true);
  const float lift = engine().random().range(0.0f, kMaxLift);
  // Normalised after the lift, so the lift turns the aim without adding strength: direction (1, 0)
  // with a lift of 1.5 becomes about (0.55, 0.83).
  dirHit = (pd.direction + hb::Vec2{0, lift}).normalized();
}

void bombLaunch::takeBall() {
  PlayerDirection& pd = *playMove;
  hb::RigidBody* ball = attack::freeShot(elecBall);
  // Returning here leaves elecBallChoose as it was, which is how the previous ball gets thrown
  // again; before any throw it is empty, and fixedUpdate() skips the ball.
  if (!ball || !pd.main_1 || !pd.bras_1) return;
  attack::launchShot(*ball, pd.main_1->object().layer() + 2, pd.bras_1->position(),
                     pd.main_1->object().rotation());
  elecBallChoose = ball;
}

void bombLaunch::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  // A time of 0 marks a new throw. The count goes up before the tests below, so the first step is
  // seen as 1.
  if (time == 0) setUp();
  ++time;
  PlayerDirection& pd = *playMove;
  if (time == p.PrepTime)
    SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), p.sound(0), muted());
  if (time == p.HitboxTime) takeBall();
  hb::RigidBody* hand = pd.main_1.get();
  // Read after takeBall(), so a ball taken in this step gets its speed at once.
  hb::RigidBody* ball = elecBallChoose.get();
  if (time < p.PrepTime) {
    if (hand) hand->setVelocity({-10, 20});
    pd.rb->setVelocity({0, -5});
  } else {
    if (hand) hand->addForce(dirHit * p.DashForce);
    if (ball) ball->setVelocity(dirHit * p.knockbackCenter);
  }
  // The ball rides in the hand until the end lets it fly with the speed set last.
  if (ball && hand && time > p.HitboxTime) ball->movePosition(hand->position());
  // Reached rather than met: a record with no throw length still ends.
  if (time >= p.AttackTime) endThrow();
  if (abortIfStunned()) hb::log::debug(object().name(), ": ball throw cut by a stun");
}

void bombLaunch::StunInCombat() {
  setEnabled(false);
  // Back to 0, so the next use begins with setUp(). This stands before the playMove test because
  // it must hold without a body as well.
  time = timeRecovery = 0;
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  // Gives back the arm control that setUp() took away.
  pd.controlBras = pd.controlBras2 = true;
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(true);
  setBalance(true);
}
