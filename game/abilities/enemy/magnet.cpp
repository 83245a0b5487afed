/*
 * Runs a stance that switches on a force field and a striking collision object. setUp takes the
 * body and draws the kind of field, stance poses it until PrepTime, setField turns both objects on
 * at HitboxTime, and resolveField turns them off at AttackTime. A miss ends the use at once; a hit
 * keeps the body taken until the recovery runs out. The end and the abort both hand it back
 * through takeBody(false).
 */
#include "game/abilities/enemy/magnet.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/effectors.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"

using limb::turnTo;

magnet::magnet() { options.init = InitRule::NotPlayer; }

// A triangle wave: with length 10, t = 7 gives 7 and t = 13 gives 20 - 13 = 7. A length of zero or
// less returns 0, which also keeps fmod from dividing by zero.
float magnet::pingPong(float t, float length) {
  if (length <= 0) return 0;
  const float m = std::fmod(std::fabs(t), 2 * length);
  return m <= length ? m : 2 * length - m;
}

void magnet::setField(bool on) {
  if (hb::SceneObject* a = aimant.get()) a->setActive(on);
  if (hb::SceneObject* c = colisionObj.get()) c->setActive(on);
}

// One switch for taking and giving back, so the two cannot drift apart: control, arm control,
// joint limits and leg scripts all get the opposite of take.
void magnet::takeBody(bool take) {
  PlayerDirection& pd = *playMove;
  pd.control = !take;
  for (const auto* j : {&pd.mainH_1, &pd.mainH_2})
    if (auto* h = j->get()) h->setUseLimits(!take);
  for (const auto* j : {&jambeH_1, &jambeH_2, &piedH_1, &piedH_2})
    if (auto* h = j->get()) h->setUseLimits(!take);
  pd.controlBras = pd.controlBras2 = !take;
  for (Jambe* leg : {pd.jambe_1.get(), pd.jambe_2.get()})
    if (leg) leg->setEnabled(!take);
}

void magnet::setUp() {
  PlayerDirection& pd = *playMove;
  timeRecovery = 0;
  if (auto* h = pd.tete.get()) h->setVelocity({});
  pd.rb->setVelocity({});
  dirHit = pd.direction.normalized();
  pd.Combat = true;
  takeBody(true);
  SoundCalcul(0, sound::kWindUp, sound::kRatio, torsoPosition(), rec().sound(0), muted());
  dir = pd.direction.x > 0 ? 1.0f : -1.0f;

  hb::Random& r = engine().random();
  // Draws 0 to 6 push and 7 to 9 pull. Tint, force and the shown object all follow this one draw,
  // so the look matches the effect.
  const bool push = r.range(0, 9) <= 6;
  if (auto* s = champSP.get()) s->color = push ? kPushTint : kPullTint;
  if (auto* f = champ.get()) f->forceMagnitude = push ? kPush : kPull;
  if (champType.size() > 0 && champType[0]) champType[0]->setActive(push);
  if (champType.size() > 1 && champType[1]) champType[1]->setActive(!push);
  // A separate draw, so the sweep can come with either field: 7, 8 or 9 turns it on.
  devi = r.range(0, 9) > 6;
  if (hb::SceneObject* c = colisionObj.get()) c->setLayer(sideHitLayer());
}

void magnet::stance() {
  PlayerDirection& pd = *playMove;
  pd.rb->addForce({0, 5});
  turnTo(pd.rb, 20 * dir);
  turnTo(pd.jambe_1R, 50 * dir);
  turnTo(pd.jambe_2R, -50 * dir);
  turnTo(pd.Pied1, 40 * dir);
  turnTo(pd.Pied2, -40 * dir);
  const float a = attack::aimAngle(dirHit);
  // Centres the sweep on the aim: with rangeDegre at 60, deviation runs from 0 to 60 and the arms
  // from -30 to +30 degrees.
  const float sweep = devi ? deviation - 0.5f * rangeDegre : 0;
  turnTo(pd.main_1, a + 90 + sweep);
  turnTo(pd.bras_1, a + 90 + sweep);
  turnTo(pd.main_2, a - 90 + sweep);
  turnTo(pd.bras_2, a - 90 + sweep);
  if (devi) {
    // Worked out after the arms are turned, so it takes effect on the next stance step.
    deviation = pingPong(t, rangeDegre);
    t += 1;
  }
}

void magnet::end() {
  setEnabled(false);
  time = 0;
  PlayerDirection& pd = *playMove;
  pd.rb->setFreezeRotation(false);
  pd.Combat = false;
  takeBody(false);
}

void magnet::resolveField() {
  setField(false);
  const bool hit = hitthings && objectInfo;
  // Tested before the flags are cleared below; on a hit the body stays taken for the recovery.
  if (!hit) end();
  setBalance(true);
  if (hit) {
    knockCentre();
    knockTouched(rec().knockbackTouch);
    hurtVictim();
    SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(2), muted());
    startRecovery();
    hitParticle();
  }
  hitthings = hittobj = false;
  realtime = 0;
}

void magnet::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  if (time == p.HitboxTime) {
    setField(true);
    SoundCalcul(0, sound::energy::kFieldVolume, sound::kRatio, torsoPosition(), p.sound(1),
                muted());
  }
  if (time < p.PrepTime) stance();
  if (time == p.AttackTime) resolveField();
  if (recoveryRunsOut()) {
    setField(false);
    end();
  }
  abortIfStunned();
}

void magnet::StunInCombat() {
  setField(false);
  setEnabled(false);
  time = 0;
  // The field is off and time reset even with no owner; only the body work needs one.
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  if (auto* b = pd.rb.get()) b->setFreezeRotation(false);
  pd.Combat = false;
  takeBody(false);
}
