/*
 * Scripts two electric attacks from the step counter `time`, with the aim fixed at set-up. The
 * first holds a pose and keeps a zone object at the hands, so its work is placing that zone,
 * choosing its side and returning the joints and scripts it switched off. The second borrows a
 * ball from a pool at HitboxTime, carries it with the hands and gives it speed from PrepTime. Both
 * finish at AttackTime, or earlier through StunInCombat().
 */
#include "game/abilities/enemy/electric.h"

#include "game/abilities/enemy/side_mask.h"
#include "game/core/attack/limbs.h"
#include "game/core/attack/shot_pool.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/effectors.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

using limb::turnTo;

namespace {

// With one body missing the other's position is used, and with both missing the origin, so callers
// need no check of their own.
hb::Vec2 midpoint(const hb::Ref<hb::RigidBody>& a, const hb::Ref<hb::RigidBody>& b) {
  if (!a || !b) return a ? a->position() : b ? b->position() : hb::Vec2{};
  return (a->position() + b->position()) * 0.5f;
}

} // namespace

// ---- electricSol ----------------------------------------------------------------------------

electricSol::electricSol() { options.init = InitRule::NotPlayer; }

void electricSol::legLimits(bool on) {
  for (const auto* j : {&jambeH_1, &jambeH_2, &piedH_1, &piedH_2})
    if (auto* h = j->get()) h->setUseLimits(on);
}

void electricSol::setZone(bool on) {
  if (hb::RigidBody* z = hitbox.get()) z->object().setActive(on);
}

void electricSol::setUp() {
  beginUse();
  PlayerDirection& pd = *playMove;
  pd.controlBras = pd.controlBras2 = false;
  dirHit = pd.direction.normalized();
  setHandLimits(false);
  legLimits(false);
  // The leg scripts are stopped because pose() sets the leg angles itself on each step.
  for (Jambe* leg : {pd.jambe_1.get(), pd.jambe_2.get()})
    if (leg) leg->setEnabled(false);

  const UnitLife* life = ownerLife();
  const bool ally = life && life->Ally;
  if (hb::RigidBody* z = hitbox.get()) {
    // The zone and its first child take the hit layer of the owner's side. This is redone at each
    // use, so a change of Ally counts from the next one.
    const int layer = ally ? PlayerSideHitboxLayer : EnemySideHitboxLayer;
    z->object().setLayer(layer);
    if (hb::SceneObject* child = z->object().child(0)) child->setLayer(layer);
  }
  if (hb::AreaForceField* fx = ae.get())
    fx->colliderMask = side_mask::opposing(fx->colliderMask, ally);
}

// Arms follow the frozen aim while legs and feet use fixed angles. For an aim angle of 0 both
// hands turn to 90, bras_1 to 180 and bras_2 to 0. After the wind-up the feet spread from 20 to 40
// degrees.
void electricSol::pose(bool windUp) {
  PlayerDirection& pd = *playMove;
  const float a = attack::aimAngle(dirHit);
  turnTo(pd.main_1, a + 90);
  turnTo(pd.main_2, a + 90);
  turnTo(pd.bras_1, a + 180);
  turnTo(pd.bras_2, a);
  turnTo(pd.jambe_1R, 50);
  turnTo(pd.jambe_2R, -50);
  if (windUp) {
    turnTo(pd.rb, 0);
    turnTo(pd.rb2, 0);
    turnTo(pd.Pied1, 20);
    turnTo(pd.Pied2, -20);
  } else {
    // Written directly rather than through turnTo; the torso's rotation is frozen from HitboxTime
    // on.
    pd.rb->setRotation(0);
    turnTo(pd.Pied1, 40);
    turnTo(pd.Pied2, -40);
  }
}

// Without `ahead` the zone is just centred on the hands and keeps its angle. With it, the zone
// copies main_1's rotation and moves out: at 90 degrees the offset (0, -2) turns into (2, 0).
void electricSol::zoneTo(bool ahead) {
  hb::RigidBody* z = hitbox.get();
  if (!z) return;
  PlayerDirection& pd = *playMove;
  hb::Vec2 at = midpoint(pd.main_1, pd.main_2);
  if (ahead) {
    const float r = pd.main_1 ? pd.main_1->rotation() : 0;
    z->setRotation(r);
    // Two units along the zone's own -y, which points along the aim once the hand has turned.
    at = at + hb::rotate({0, -kZoneAhead}, r);
  }
  z->setPosition(at);
}

void electricSol::end() {
  setEnabled(false);
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  pd.controlBras = pd.controlBras2 = true;
  time = 0;
  if (auto* b = pd.corpsScript2.get()) b->setEnabled(true);
  setZone(false);
  legLimits(true);
  for (Jambe* leg : {pd.jambe_1.get(), pd.jambe_2.get()})
    if (leg) leg->setEnabled(true);
  // This lifts every constraint on the torso, not just the rotation freeze set at HitboxTime.
  pd.rb->setConstraints(hb::kFreezeNone);
  hitthings = hittobj = hitArme = false;
  realtime = 0;
}

void electricSol::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  PlayerDirection& pd = *playMove;
  if (time == p.HitboxTime) {
    // The zone is brought to the hands before it is switched on, so it does not become active
    // where the last use left it.
    zoneTo(false);
    setZone(true);
    pd.rb->setFreezeRotation(true);
    if (auto* b = pd.corpsScript2.get()) b->setEnabled(false);
    SoundCalcul(0, sound::kWindUp, sound::kRatio, torsoPosition(), p.sound(0), muted());
  }
  if (time < p.PrepTime) {
    pose(true);
  } else {
    pose(false);
    zoneTo(true);
  }
  if (time == p.AttackTime) end();
  abortIfStunned();
}

// The zone and the leg joints are this component's own references, so they are reset even when
// there is no body to hand back.
void electricSol::StunInCombat() {
  setEnabled(false);
  time = timeRecovery = 0;
  hitthings = hittobj = hitArme = false;
  setZone(false);
  legLimits(true);
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  if (auto* b = pd.rb.get()) b->setConstraints(hb::kFreezeNone);
  pd.Combat = false;
  pd.controlBras = pd.controlBras2 = true;
  if (auto* b = pd.corpsScript2.get()) b->setEnabled(true);
}

// ---- electricBall ---------------------------------------------------------------------------

electricBall::electricBall() { options.init = InitRule::NotPlayer; }

void electricBall::init() {
  AbilityBase::init();
  attack::fillShotPool(elecBall, false, object().name());
}

void electricBall::onDestroy() { attack::destroyShotPool(elecBall); }

void electricBall::setUp() {
  timeRecovery = 0;
  hb::log::debug(object().name(), ": electric ball starts");
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  pd.controlBras = pd.controlBras2 = false;
  dirHit = pd.direction.normalized();
  setBalance(true);
}

void electricBall::launch() {
  PlayerDirection& pd = *playMove;
  // The recoil runs from hand to upper arm and is not normalised, so it grows with their distance:
  // 0.5 apart with a ReculForce of 4 gives a speed of 2. It happens even when the pool has no free
  // ball.
  if (pd.main_1 && pd.bras_1)
    pd.rb->setVelocity((pd.main_1->position() - pd.bras_1->position()) * -rec().ReculForce);
  hb::RigidBody* ball = attack::freeShot(elecBall);
  if (!ball || !pd.main_1 || !pd.bras_1) return;
  // The ball's layer is derived from the hand's, so it follows the layer the body is on at the
  // throw.
  attack::launchShot(*ball, pd.main_1->object().layer() + 2, pd.bras_1->position(),
                     pd.main_1->rotation());
  elecBallChoose = ball;
  SoundCalcul(0, sound::energy::kElectricVolume, sound::kRatio, torsoPosition(), rec().sound(0),
              muted());
}

void electricBall::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  ++time;
  PlayerDirection& pd = *playMove;
  if (time == p.HitboxTime) launch();
  if (time == p.PrepTime)
    SoundCalcul(0, sound::energy::kElectricVolume, sound::kRatio, torsoPosition(), p.sound(1),
                muted());
  bool moved = true;
  if (time < p.PrepTime) {
    // If something else has cleared Combat during the wind-up, the body is left alone and the ball
    // is not carried on this step.
    if (!pd.Combat) {
      moved = false;
    } else {
      if (auto* h = pd.main_1.get()) h->setVelocity({-10, 20});
      if (auto* h = pd.main_2.get()) h->setVelocity({10, 20});
      pd.rb->setVelocity({0, -5});
    }
  } else {
    for (hb::RigidBody* h : {pd.main_1.get(), pd.main_2.get()})
      if (h) h->addForce(dirHit * p.DashForce);
    pd.rb->setVelocity(dirHit * -p.ReculForce);
    if (hb::RigidBody* ball = elecBallChoose.get()) ball->setVelocity(dirHit * p.knockbackCenter);
  }
  // The strict comparison leaves the ball where launchShot() put it on the launch step; from the
  // next one it follows the hands, including after PrepTime. Hands at (0, 2) and (1, 2) put it at
  // (0.5, 3).
  if (moved && time > p.HitboxTime)
    if (hb::RigidBody* ball = elecBallChoose.get())
      ball->movePosition(midpoint(pd.main_1, pd.main_2) + hb::Vec2{0, kHoldAbove});
  if (time == p.AttackTime) endThrow();
  if (abortIfStunned()) hb::log::debug(object().name(), ": electric ball cut by a stun");
}

// The ball is not touched here: a stun ends the owner's part of the attack and leaves the ball to
// its own components.
void electricBall::StunInCombat() {
  setEnabled(false);
  time = timeRecovery = 0;
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  pd.controlBras = pd.controlBras2 = true;
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(true);
  setBalance(true);
}
