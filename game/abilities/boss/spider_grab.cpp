/*
 * Takes one hand through aiming, flight and resolution on a single step counter, time.
 * fixedUpdate() sets up at 0, launches the hand at HitboxTime, turns it and redraws the tether
 * through steer(), and resolves at AttackTime. The grapple in grabArm[0] shares that counter: once
 * the hand is home it sets time to AttackTime - 1, which cuts the flight short. A miss ends the
 * use at once, while a hit goes through a recovery first. Miss, finished recovery and stun alike
 * go through handBack(), which also stands the grapple down.
 */
#include "game/abilities/boss/spider_grab.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/boss/spider_touch.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

hb::RigidBody* spiderGrab::hand() const {
  if (!playMove) return nullptr;
  return (mainType ? playMove->main_2 : playMove->main_1).get();
}

hb::HingeJoint* spiderGrab::handJoint() const {
  if (!playMove) return nullptr;
  return (mainType ? playMove->mainH_2 : playMove->mainH_1).get();
}

hb::RigidBody* spiderGrab::handArm() const {
  if (!playMove) return nullptr;
  return (mainType ? playMove->bras_2 : playMove->bras_1).get();
}

// Checks the record itself because the grapple also calls it from its own callbacks, outside this
// ability's step.
void spiderGrab::playClip(size_t i, float maxVolume, float ratio) {
  if (DataPunch) SoundCalcul(0, maxVolume, ratio, torsoPosition(), DataPunch->sound(i), muted());
}

void spiderGrab::showLine(bool on) {
  if (hb::LineStrip* l = line.get()) l->object().setActive(on);
}

void spiderGrab::tint(hb::Color c) {
  if (hb::SpriteView* s = sp.get()) s->color = c;
}

// Arms the grapple for a new throw. The hand starts beside the body, so without the kGripSteps
// delay the grapple would take it as already home and end the grab. The return force starts at 1
// and, at 0.07 a step, stands near 4.5 after 50 steps without a grip.
void spiderGrab::resetGrip() {
  if (grabArm.empty()) return;
  if (spiderTouch* g = grabArm[0].get()) {
    g->contact = false;
    g->shoot = true;
    g->time = kGripSteps;
    g->forceReturn = 1;
  }
}

void spiderGrab::standGripDown() {
  // The hand is back on its arm: a grip left out would go on pushing it with a force that
  // grows every step, and latch on what the resting hand brushes.
  if (grabArm.empty()) return;
  if (spiderTouch* g = grabArm[0].get()) g->shoot = g->contact = g->contactPlayer = false;
}

// Undoes shoot(), which cut the joint, and the lifting of the limits in setUp(). Standing the
// grapple down belongs here, so that no end can leave it pushing a hand that is attached again.
void spiderGrab::handBack() {
  hb::RigidBody* h = hand();
  if (hb::RigidBody* arm = handArm(); h && arm) h->movePosition(arm->position());
  if (hb::HingeJoint* j = handJoint()) {
    j->setUseLimits(true);
    j->setEnabled(true);
  }
  standGripDown();
}

void spiderGrab::setUp() {
  timeRecovery = 0;
  PlayerDirection& pd = *playMove;
  pd.control = false;
  pd.controlBras = pd.controlBras2 = false;
  // The aim is copied once, so steering during the wind-up or the flight does not bend the throw.
  dirHit = pd.direction;
  setHandLimits(false);
  tint(kAimColor);
  hb::Random& r = engine().random();
  if (r.range(0, 3) == 0) {
    // Diagonally upwards, on the side the aim pointed to.
    const float up = dirHit.y + r.range(2.0f, 3.0f);
    // Equal sizes in x and y give a 45 degree shot. An aim of (0.6, 0.8) with a roll of 2.2 gives
    // up = 3, so (3, 3), which normalises to about (0.71, 0.71). An aim of unit length keeps up at
    // 1 or more, so the shot rises even when the aim pointed down.
    dirHit = {dirHit.x > 0 ? up : -up, up};
    if (r.range(0, 4) == 1) dirHit.x = -dirHit.x;
  }
  // Unit length leaves the launch speed to DashForce alone.
  dirHit = dirHit.normalized();
  if (hb::RigidBody* h = hand()) h->setLinearDrag(0);
  resetGrip();
  if (hb::BoxCollider* b = boxMain.get()) b->object().setLayer(sideHitLayer());
  SoundCalcul(0, sound::kWindUp, sound::boss::kGrabRatio, torsoPosition(), rec().sound(0), muted());
}

void spiderGrab::shoot() {
  showLine(true);
  if (hb::RigidBody* h = hand()) h->setVelocity(dirHit * rec().DashForce);
  // The hand can only leave its arm with the joint off; handBack() turns it on again.
  if (hb::HingeJoint* j = handJoint()) j->setEnabled(false);
  if (hb::BoxCollider* b = boxMain.get()) b->setEnabled(true);
  SoundCalcul(0, sound::kWindUp, sound::boss::kGrabRatio, torsoPosition(), rec().sound(1), muted());
}

void spiderGrab::steer() {
  PlayerDirection& pd = *playMove;
  hb::RigidBody* h = hand();
  if (!h) return;
  if (time < rec().PrepTime) {
    // The grapple pushes along the hand's own y axis, so this turn, and the one in flight below,
    // also decide where the return force points.
    limb::turnTo(h, attack::aimAngle(dirHit) + 90);
  } else {
    // During a recovery the hand, the tether and the control locks below are left alone.
    if (timeRecovery != 0) return;
    const spiderTouch* g = grabArm.empty() ? nullptr : grabArm[0].get();
    const hb::RigidBody* arm = handArm();
    // Once latched, the hand is turned by its line from the torso, which is being reeled in;
    // before that, by its line from the arm. With no arm the difference is a zero vector.
    const hb::Vec2 from = g && g->contact ? pd.rb->position()
                          : arm           ? arm->position()
                                          : h->position();
    limb::turnTo(h, attack::aimAngle(h->position() - from) + 90);
    // The brake works on squared speed: a torso at 15 (225) drops to 10 (100) in one step and is
    // then left alone, the threshold being a speed of about 12.2.
    if (pd.rb->velocity().sqrMagnitude() > kFastTorso2)
      pd.rb->setVelocity(pd.rb->velocity() / kTorsoBrake);
  }
  if (hb::LineStrip* l = line.get()) {
    if (l->positionCount() < 2) l->setPositionCount(2);
    l->setPosition(0, hb::Vec3{h->position(), 0});
    if (const hb::RigidBody* arm = handArm()) l->setPosition(1, hb::Vec3{arm->position(), 0});
  }
  pd.control = false;
  pd.stunBras = 1000;
}

void spiderGrab::landGrabHit() {
  const Punch& p = rec();
  // The knock-backs come before the damage, while the victim is sure to be there still.
  knockCentre();
  knockTouched(p.knockbackTouch);
  if (UnitLife* v = objectInfo.get()) {
    v->ApplyDamage(p.Damage);
    hb::log::debug(object().name(), ": grab hit, stun ", p.StunTime);
    // The life is fetched again because the damage may have removed the victim.
    if (UnitLife* still = objectInfo.get()) still->StunActivate(p.StunTime);
  }
  SoundCalcul(0, sound::boss::kGrabHitVolume, sound::boss::kGrabHitRatio, torsoPosition(),
              p.sound(2), muted());
  startRecovery();
  hitParticle();
}

void spiderGrab::resolveGrab() {
  PlayerDirection& pd = *playMove;
  showLine(false);
  // A limb with no life above it is a miss: the use must not wait in a recovery for nothing.
  const bool hit = hitthings && objectInfo;
  // A miss frees the boss in this very step. On a hit Combat stays set and the hand stays off its
  // arm until the recovery runs out.
  if (!hit) {
    setEnabled(false);
    pd.Combat = false;
    handBack();
    time = 0;
  }
  tint(kRestColor);
  if (hb::BoxCollider* b = boxMain.get()) b->setEnabled(false);
  if (hit) landGrabHit();
  // Cleared on both paths, or the next throw would start with this one's hit.
  hitthings = hittobj = false;
  realtime = 0;
}

void spiderGrab::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  // Launching before steer() means the tether gets its end points in the same step that shows it,
  // not those of the last throw.
  if (time == p.HitboxTime) shoot();
  steer();
  if (time == p.AttackTime) resolveGrab();
  if (recoveryTick()) {
    handBack();
    showLine(false);
  }
  abortIfStunned();
}

void spiderGrab::StunInCombat() {
  setEnabled(false);
  if (playMove) playMove->Combat = false;
  tint(kRestColor);
  if (hb::BoxCollider* b = boxMain.get()) b->setEnabled(false);
  showLine(false);
  // resetGrip() sets shoot, so it has to run before handBack(), which clears it again.
  resetGrip();
  handBack(); // the grip stood down with the hand back on its arm
  time = 0;
}
