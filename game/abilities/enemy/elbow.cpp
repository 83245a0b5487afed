/*
 * Runs the drop as a step script on `time`. The first step takes arms, legs and balance away from
 * their own scripts and fixes the take-off direction; the steps before PrepTime drive the torso
 * up, and the later ones pull it down with a growing force. Contacts merely leave flags and a
 * victim, which resolveDrop() reads at AttackTime before recovery starts. A stun leaves through
 * StunInCombat(), which hands the body back without resolving anything.
 */
#include "game/abilities/enemy/elbow.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

using limb::turnTo;

namespace {

using limb::setVelocity;
void push(const hb::Ref<hb::RigidBody>& b, hb::Vec2 f) {
  if (auto* body = b.get()) body->addForce(f);
}
} // namespace

elbow::elbow() { options.init = InitRule::NotPlayer; }

// The record is read only when ready() holds, because a contact can arrive outside the step
// script; otherwise the sound call gets a null clip.
void elbow::contactSol(hb::Vec2, hb::RigidBody*) {
  setHitBox(false);
  SoundCalcul(0, sound::kWindUp, sound::kRatio, torsoPosition(), ready() ? rec().sound(2) : nullptr,
              muted());
}

float elbow::targetSide() const {
  const ennemyManag* m = enManaj.get();
  const hb::SceneObject* target = m ? m->player.get() : nullptr;
  if (!target || !playMove || !playMove->rb) return 1;
  return target->position2().x >= playMove->rb->position().x ? 1.0f : -1.0f;
}

void elbow::setScripts(bool on) {
  PlayerDirection& pd = *playMove;
  for (hb::Component* c : {static_cast<hb::Component*>(pd.jambe_1.get()),
                           static_cast<hb::Component*>(pd.jambe_2.get()),
                           static_cast<hb::Component*>(pd.corpsScript1.get()),
                           static_cast<hb::Component*>(pd.corpsScript2.get())})
    if (c) c->setEnabled(on);
}

void elbow::StunInCombat() {
  setEnabled(false);
  time = 0;
  timeRecovery = 0;
  speedFall = 0;
  hitthings = hittobj = hitArme = false;
  setHitBox(false);
  if (PlayerDirection* pd = playMove.get()) {
    pd->Combat = false;
    pd->controlBras = pd->controlBras2 = true;
    if (auto* j = pd->mainH_1.get()) j->setUseLimits(true);
    setScripts(true);
  }
}

// Puts each hand halfway between torso and upper arm, then turns the two arms as mirror images
// around the hip angle. With the hip at 10, main_1 aims for 80 and bras_1 for -60, main_2 for -60
// and bras_2 for 80. The torso's angle stands in when there is no hip body.
void elbow::foldArms() {
  PlayerDirection& pd = *playMove;
  const hb::Vec2 torso = pd.rb->position();
  if (auto* h = pd.main_1.get(); h && pd.bras_1)
    h->movePosition((torso + pd.bras_1->position()) * 0.5f);
  if (auto* h = pd.main_2.get(); h && pd.bras_2)
    h->movePosition((torso + pd.bras_2->position()) * 0.5f);
  const float hip = pd.rb2 ? pd.rb2->rotation() : pd.rb->rotation();
  turnTo(pd.main_1, hip + 70);
  turnTo(pd.bras_1, hip - 70);
  turnTo(pd.main_2, hip - 70);
  turnTo(pd.bras_2, hip + 70);
}

void elbow::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time == 0) {
    hitthings = hittobj = false;
    timeRecovery = 0;
    speedFall = 0;
    pd.Combat = true;
    if (auto* j = pd.mainH_1.get()) j->setUseLimits(false);
    pd.controlBras = pd.controlBras2 = pd.control = false;
    setScripts(false);
    // Adding 2 upwards before normalising makes even a level aim climb: (1, 0) becomes about
    // (0.45, 0.89).
    dirHit = (pd.direction + hb::Vec2{0, 2}).normalized();
    if (hb::SceneObject* box = hitBoxObject()) box->setLayer(sideHitLayer());
    SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), p.sound(1), muted());
  }
  advance();
  if (time == p.HitboxTime) setHitBox(true);
  foldArms();
  const float s = targetSide();
  if (time < p.PrepTime) {
    // The extra half towards the target keeps the leap closing in when the aim is vertical. For
    // the level aim above and a target on the right, x is 0.95 times ReculForce.
    pd.rb->setVelocity({(dirHit.x + 0.5f * s) * p.ReculForce, dirHit.y * p.ReculForce});
  } else {
    // The fall keeps pulling through the recovery as well.
    push(pd.rb2, {0, -0.5f * speedFall});
    push(pd.rb, {0, -speedFall});
    // Only x is replaced; keeping the current y lets the downward pull build up from step to step.
    pd.rb->setVelocity({kFallSpeedX * s, pd.rb->velocity().y});
    push(pd.tete, {0, -2 * speedFall});
    // Raised after the pushes, so the first falling step pulls with 0, the next with 1 on the
    // torso, 0.5 on the hips and 2 on the head.
    speedFall += 1;
  }
  if (time == p.AttackTime) resolveDrop();
  if (recoveryTick()) {
    speedFall = 0;
    if (auto* j = pd.mainH_1.get()) j->setUseLimits(true);
  }
  abortIfStunned();
}

// The leg and balance scripts return here, at the start of recovery, while the hand joint limit
// waits for its end. The contact flags are cleared last because landDrop() depends on them.
void elbow::resolveDrop() {
  setHitBox(false);
  setScripts(true);
  speedFall = 0;
  startRecovery();
  if (hitthings && objectInfo) landDrop();
  hitthings = hittobj = false;
  realtime = 0;
}

void elbow::landDrop() {
  PlayerDirection& pd = *playMove;
  UnitLife* v = objectInfo.get();
  if (v->entier)
    if (auto* c = v->centre.get())
      c->setVelocity({0, -rec().knockbackCenter * std::fabs(dirHit.y)});
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(0), muted());
  hitParticle();
  const hb::Vec2 recoil = dirHit * -autoKnockback;
  for (const auto* b : {&pd.rb, &pd.rb2, &pd.jambe_1R, &pd.jambe_2R}) setVelocity(*b, recoil);
  knockTouched(rec().knockbackTouch);
  hurtVictim();
  shakeCamera();
}
