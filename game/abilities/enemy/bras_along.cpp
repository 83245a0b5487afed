/*
 * Runs the grab around one length, `along`, which is zeroed at set-up, grows from PrepTime and
 * shrinks in the recovery. `timeRecovery` decides which: at 0 the arms reach, above 0 they come
 * back. In between, resolveGrab strikes whatever the hit boxes reported and closes them. hold runs
 * on every step, so a seized body follows its hand through both phases.
 */
#include "game/abilities/enemy/bras_along.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"

void adaptRond::awake() {
  adaptSize();
  hb::Vec3 p = object().localPosition();
  object().setLocalPosition(hb::Vec3{p.x, p.y, p.z + 0.1f});
}

void adaptRond::adaptSize() {
  const hb::SceneObject* parent = object().parent();
  const hb::Vec3 s = parent ? parent->localScale() : hb::Vec3{1, 1, 1};
  // A parent flattened to no height leaves the cap as a plain circle.
  const float ratio = s.y != 0 ? s.x / s.y : 1;
  // The y scale cancels the parent's stretch: under a parent of (1, 2) the ratio is 0.5, so the
  // cap is 0.35 high locally and 0.7 x 1 by 0.35 x 2 = 0.7 in the end, a circle.
  object().setLocalScale(hb::Vec3{kSize, kSize * ratio, 1});
}

BrasAlong::BrasAlong() { options.init = InitRule::NotPlayer; }

void BrasAlong::setBoxes(bool on) {
  for (auto& ref : hitbox)
    if (hb::SceneObject* o = ref.get()) o->setActive(on);
}

void BrasAlong::setLimits(bool on) {
  if (auto* j = playMove->mainH_1.get()) j->setUseLimits(on);
  if (auto* j = playMove->mainH_2.get()) j->setUseLimits(on);
}

// The scale is rebuilt from the rest size, not from the current one, so calls do not add up and an
// `extra` of 0 restores the arms exactly. The caps come last because they read their parents' new
// scale.
void BrasAlong::stretch(float extra) {
  PlayerDirection& pd = *playMove;
  for (hb::RigidBody* b : {pd.main_1.get(), pd.main_2.get(), pd.bras_1.get(), pd.bras_2.get()})
    if (b) b->object().setLocalScale(hb::Vec3{size.x, size.y + extra, 0});
  for (auto& cap : bout)
    if (adaptRond* c = cap.get()) c->adaptSize();
}

void BrasAlong::setUp() {
  PlayerDirection& pd = *playMove;
  grab_Main1 = grab_Main2 = false;
  timeRecovery = 0;
  along = 0;
  pd.Combat = true;
  setLimits(false);
  pd.controlBras = pd.controlBras2 = false;
  // The rest size is measured once, with 0 meaning not yet taken. Measuring again on a later use
  // could take a stretched arm for the rest length. All four arm bodies share this one size.
  if (size.x == 0)
    if (auto* j = pd.mainH_1.get()) size = j->object().localScale();
  dirHit = pd.direction.normalized();
  const int layer = sideHitLayer();
  for (auto& ref : hitbox)
    if (hb::SceneObject* o = ref.get()) o->setLayer(layer);
  SoundCalcul(0, sound::kWindUp, sound::kRatio, torsoPosition(), rec().sound(0), muted());
}

void BrasAlong::reach() {
  PlayerDirection& pd = *playMove;
  dirHit = pd.direction; // the live aim, not normalised
  for (hb::RigidBody* hand : {pd.main_1.get(), pd.main_2.get()})
    if (hand) hand->addForce(dirHit * rec().DashForce);
  pd.rb->addForce({0, kLift});
  const hb::Vec2 v = pd.rb->velocity();
  // Sideways speed is halved on each reaching step, which holds the torso back while the arms go
  // out: 8 falls to 4, 2, 1. The vertical speed is kept.
  pd.rb->setVelocity({v.x * 0.5f, v.y});
  // Stretched before growing, so the first reaching step still shows the rest length: a growth of
  // 0.1 gives 0, 0.1, 0.2.
  stretch(along);
  along += rec().knockbackCenter;
}

void BrasAlong::resolveGrab() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  startRecovery();
  setBoxes(false);
  setLimits(true);
  pd.controlBras = pd.controlBras2 = true;
  // A miss skips the blow but still goes through the recovery, as the arms have to shrink back
  // either way.
  if (hitthings && objectInfo) {
    knockCentre();
    hitParticle();
    for (const auto* part : {&pd.rb, &pd.rb2, &pd.jambe_1R, &pd.jambe_2R})
      if (auto* b = part->get()) b->setVelocity(dirHit * -autoKnockback);
    knockTouched(p.knockbackTouch);
    hurtVictim();
    SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), p.sound(2), muted());
    shakeCamera();
  }
  hitthings = false;
  if (hittobj) {
    if (hb::RigidBody* b = knockBody.get())
      if (auto* c = b->object().getComponent<hb::Collider>()) c->setEnabled(false);
    hittobj = false;
  }
  realtime = 0;
}

void BrasAlong::hold() {
  // Answers false when the hand's box is missing, which leaves the seized body where it is.
  auto at = [this](size_t i, hb::Vec2& out) {
    if (i >= hitbox.size() || !hitbox[i]) return false;
    out = hitbox[i]->position2();
    return true;
  };
  hb::Vec2 p;
  if (grab_Main1 && Grab1 && at(0, p)) Grab1->movePosition(p);
  if (grab_Main2 && Grab2 && at(1, p)) Grab2->movePosition(p);
}

void BrasAlong::recover() {
  PlayerDirection& pd = *playMove;
  const bool out = recoveryRunsOut();
  pd.rb->addForce({0, kRecoveryLift});
  stretch(along);
  // The last subtraction may pass 0: from 0.25 in steps of 0.1, `along` goes 0.15, 0.05, -0.05 and
  // stops. The final stretch(0) sets the exact size.
  if (along > 0) along -= rec().knockbackTouch;
  if (!out) return;
  grab_Main1 = grab_Main2 = false;
  setEnabled(false);
  pd.Combat = false;
  pd.controlBras = true;
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(true);
  time = 0;
  pd.control = false;
  stretch(0);
}

void BrasAlong::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  if (time == p.HitboxTime) setBoxes(true);
  if (time == p.PrepTime)
    SoundCalcul(0, sound::kWindUp, sound::punch::kStretchRatio, torsoPosition(), p.sound(1),
                muted());
  PlayerDirection& pd = *playMove;
  if (time < p.PrepTime) {
    for (hb::RigidBody* hand : {pd.main_1.get(), pd.main_2.get()})
      if (hand) hand->addForce(dirHit * -p.ReculForce);
    pd.rb->addForce({0, kLift});
  } else if (timeRecovery == 0) {
    reach();
  }
  if (time == p.AttackTime) resolveGrab();
  hold();
  if (timeRecovery > 0) recover();
  abortIfStunned();
}

void BrasAlong::StunInCombat() {
  setBoxes(false);
  setEnabled(false);
  time = 0;
  hitthings = hittobj = hitArme = false;
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  setLimits(true);
  pd.controlBras = pd.controlBras2 = true;
  // A `size` of 0 means that no use has ever been set up; stretching from it would flatten the
  // arms to nothing.
  if (size.x != 0) stretch(0);
}
