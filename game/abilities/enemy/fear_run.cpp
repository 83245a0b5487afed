/*
 * Drives a flight in the reverse of the steering direction, one step at a time. Set-up saves the
 * gait and turns the owner round, run() then moves the torso directly, and stop() closes the run
 * at AttackTime. A collision jumps the counter close to that point, so both endings share stop(),
 * and `hittobj` decides whether it also stumbles.
 */
#include "game/abilities/enemy/fear_run.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

FearRun::FearRun() { options.init = InitRule::NotPlayer; }

// Setting the counter one short lets the next advance() reach AttackTime: with 60 it becomes 59,
// then 60, and stop() runs. The hit box closes at once to prevent further contacts.
void FearRun::touched(hb::RigidBody* rbColl) {
  knockBody = rbColl;
  hittobj = true;
  if (DataPunch) time = DataPunch->AttackTime - 1;
  setHitBox(false);
}

void FearRun::contactSol(hb::Vec2, hb::RigidBody* rbColl) { touched(rbColl); }
void FearRun::contactObject(hb::RigidBody* rbColl) { touched(rbColl); }

void FearRun::setLegs(float speed, float ratio) {
  for (Jambe* j : {playMove->jambe_1.get(), playMove->jambe_2.get()})
    if (j) {
      j->multSpeedJambe = speed;
      j->multRatioJambe = ratio;
    }
}

void FearRun::armsBack() {
  playMove->controlBras = true;
  playMove->controlBras2 = !playMove->controlArme;
}

// At 45 degrees the tangent is about 1, so the climb equals the horizontal speed. It grows without
// useful limit near 90, so `angle` must stay well below that.
float FearRun::climbSpeed() const {
  const PlayerDirection& pd = *playMove;
  return std::abs(dirHit.x) * std::tan(angle * 3.14f / 180) * pd.accel * pd.speed;
}

void FearRun::setUp() {
  PlayerDirection& pd = *playMove;
  hitthings = false;
  timeRecovery = 0;
  // Horizontally the flight is a full 1 whatever the steering's size, and a steering x of 0 flees
  // left. (0.6, 0.8) becomes (-1, -0.8).
  dirHit = {pd.direction.x < 0 ? 1.0f : -1.0f, -pd.direction.y};
  pd.direction = dirHit;
  pd.Combat = true;
  const Jambe* j1 = pd.jambe_1.get();
  // Must come before setLegs(), which overwrites the leg values being saved.
  jambeValue = {j1 ? j1->multSpeedJambe : 0, j1 ? j1->multRatioJambe : 0, pd.maxSpeed};
  setLegs(rec().SizeMax, rec().ReculForce);
  if (hb::SceneObject* box = Hitbox.get()) box->setLayer(sideHitLayer());
}

void FearRun::run(bool starting) {
  PlayerDirection& pd = *playMove;
  for (hb::RigidBody* hand : {pd.main_1.get(), pd.main_2.get()})
    if (hand) hand->addForce({0, kHandLift});
  // Rewritten on each step so that other steering cannot turn the owner back.
  pd.direction = dirHit;
  if (starting) {
    // Until PrepTime the trunk and head just rise at speed 2; the run itself has not begun.
    for (hb::RigidBody* b : {pd.rb.get(), pd.rb2.get(), pd.tete.get()})
      if (b) b->setVelocity({0, 2});
    return;
  }
  pd.jump = climbSpeed();
  const float dt = engine().time().fixedDeltaTime;
  pd.rb->movePosition(pd.rb->position() + hb::Vec2{dirHit.x * pd.speed * pd.accel, pd.jump} * dt);
}

void FearRun::stumble() {
  const Punch& p = rec();
  if (UnitLife* own = ownerLife()) {
    own->StunActivate(p.StunTime);
    own->ApplyDamage(p.Damage);
  }
  playMove->rb->addForce(dirHit * -p.knockbackCenter, hb::ForceMode::Impulse);
  hittobj = false;
  SoundCalcul(0, sound::kWindUp, sound::kRatio, torsoPosition(), p.sound(0), muted());
  hb::log::debug(object().name(), ": stumbled while fleeing");
}

void FearRun::stop() {
  PlayerDirection& pd = *playMove;
  if (!hitthings) {
    setEnabled(false);
    pd.Combat = false;
    time = 0;
    pd.maxSpeed = jambeValue[2];
    setLegs(kStopLegSpeed, kStopLegRatio);
    armsBack();
  }
  setHitBox(false);
  setBalance(true);
  hitthings = false;
  // The stumble comes after the gait and arms are handed back, and clears `hittobj` so one
  // collision counts once.
  if (hittobj) stumble();
  realtime = 0;
}

void FearRun::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  if (time == p.HitboxTime) {
    setHitBox(true);
    playMove->controlBras = playMove->controlBras2 = false;
    playMove->maxSpeed = kRunMaxSpeed;
  }
  run(time < p.PrepTime);
  if (time == p.AttackTime) stop();
  abortIfStunned();
}

void FearRun::StunInCombat() {
  setEnabled(false);
  time = 0;
  setHitBox(false);
  hitthings = hittobj = hitArme = false;
  if (PlayerDirection* pd = playMove.get()) {
    pd->Combat = false;
    pd->maxSpeed = jambeValue[2];
    setLegs(jambeValue[0], jambeValue[1]);
    armsBack();
  }
}
