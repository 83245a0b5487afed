/*
 * Holds the player's body in set poses by writing limb angles, positions and velocities at each
 * physics step. A step counter at 0 triggers the set-up, which raises Combat and takes control
 * from PlayerDirection; later steps drive the limbs; end disables the component, rewinds the
 * counter and hands the body back. The poses write the same PlayerDirection flags and hand limits,
 * so the last one to end decides their state.
 */
#include "game/player/medite.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/explosion.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "game/player/combat_control.h"

namespace {

using hb::RigidBody;
using hb::Vec2;

// A missing limb is skipped, so an incomplete body still takes the rest of the pose. With
// `instantly` the angle is written outright; otherwise limb::turnTo drives the limb towards it.
void turn(const hb::Ref<RigidBody>& limb, float deg, bool instantly) {
  RigidBody* b = limb.get();
  if (!b) return;
  if (instantly)
    b->setRotation(deg);
  else
    limb::turnTo(b, deg);
}

void setVelocity(const hb::Ref<RigidBody>& b, Vec2 v) {
  if (b) b->setVelocity(v);
}

void setLimits(const hb::Ref<hb::HingeJoint>& j, bool on) {
  if (j) j->setUseLimits(on);
}

void setBalance(PlayerDirection& pd, bool on) {
  if (pd.corpsScript1) pd.corpsScript1->setEnabled(on);
  if (pd.corpsScript2) pd.corpsScript2->setEnabled(on);
}

// Null for a missing limb or one without a hinge; setLimits then skips that joint.
hb::HingeJoint* jointOn(const hb::Ref<RigidBody>& limb) {
  return limb ? limb->object().getComponent<hb::HingeJoint>() : nullptr;
}

} // namespace

// Shared ------------------------------------------------------------------------------------

void PlayerPose::awake() {
  // Only empty links are filled, so authored ones win. Without a controller the joints stay unset,
  // and the step scripts disable themselves.
  if (!playMove) playMove = object().getComponent<PlayerDirection>();
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  if (!jambeH_1) jambeH_1 = jointOn(pd.jambe_1R);
  if (!jambeH_2) jambeH_2 = jointOn(pd.jambe_2R);
  if (!piedH_1) piedH_1 = jointOn(pd.Pied1);
  if (!piedH_2) piedH_2 = jointOn(pd.Pied2);
  if (!objectInfo) objectInfo = pd.Char;
}

void PlayerPose::PunchSound() { limb::playOneOf(source.get(), punch, engine().random()); }

// playMove must be set: it is not tested here. Each pose has to pair the call with true at set-up
// with one with false at its end, or the limits and controls stay off.
void PlayerPose::setBodyFree(bool freeBody) {
  PlayerDirection& pd = *playMove;
  const bool on = !freeBody;
  pd.control = pd.controlBras = pd.controlBras2 = on;
  for (auto* j : {&pd.mainH_1, &pd.mainH_2, &jambeH_1, &jambeH_2, &piedH_1, &piedH_2})
    setLimits(*j, on);
  if (pd.jambe_1) pd.jambe_1->setEnabled(on);
  if (pd.jambe_2) pd.jambe_2->setEnabled(on);
}

bool PlayerPose::stunned() const {
  const UnitLife* l = playMove ? playMove->Char.get() : nullptr;
  return l && l->stun;
}

// Meditation --------------------------------------------------------------------------------

float Medite::hoverSpeedFor(float torsoMass, float totalMass) {
  // Without usable masses the default avoids a division by zero. A torso of 2 in a body of 20 gets
  // 9.81 x 0.02 x 10 = 1.962.
  if (torsoMass <= 0 || totalMass <= 0) return kHoverSpeed;
  return 9.81f * 0.02f * totalMass / torsoMass;
}

bool Medite::canHeal() const {
  const UnitLife* l = playMove ? playMove->Char.get() : nullptr;
  // A corpse is never healed, and without the controller there is no stamina to spend.
  return l && !l->InstantDeath && l->MAXHPt > l->MaxHp + 0.5f && cc && cc->stam > 0;
}

void Medite::setUp() {
  PlayerDirection& pd = *playMove;
  // Raised here, so the caller only has to clear it when the button is released.
  meditate = true;
  for (auto* b : {&pd.tete, &pd.rb, &pd.rb2})
    if (RigidBody* body = b->get()) body->setVelocity(-body->velocity());
  setBalance(pd, false);
  dirHit = pd.direction.normalized();
  pd.Combat = true;
  setBodyFree(true);
  pd.TO_REMOVE = 0;
  if (!cam) cam = engine().findFirst<Cam>();
  // The effect is switched on only if it is off and there is something to heal, so a running one
  // is not restarted.
  if (Explosion && !Explosion->activeSelf() && canHeal()) {
    Explosion->setPosition(pd.rb->position());
    Explosion->setActive(true);
  }
  pose(true);
}

void Medite::pose(bool instantly) {
  PlayerDirection& pd = *playMove;
  const float s = dir;
  turn(pd.rb, 0, instantly);
  turn(pd.rb2, 0, instantly);
  turn(pd.jambe_1R, s * jambe1rot, instantly);
  turn(pd.jambe_2R, -s * jambe2rot, instantly);
  turn(pd.Pied1, s * pied1rot, instantly);
  turn(pd.Pied2, -s * pied2rot, instantly);
  turn(pd.bras_1, s * bras1rot, instantly);
  turn(pd.bras_2, s * bras2rot, instantly);
  turn(pd.main_1, s * main1rot, instantly);
  turn(pd.main_2, s * main2rot, instantly);
}

// The torso keeps t.x - t.x / 1.05, about a twentieth of its sideways speed: 2.1 becomes 0.1. Its
// vertical speed is replaced, not added to, so the lift does not build up. The hip then loses the
// torso's new sideways speed over 1.05, about 0.095 here, and its vertical terms cancel once the
// torso moves at hoverSpeed.
void Medite::hover() {
  PlayerDirection& pd = *playMove;
  RigidBody& torso = *pd.rb;
  const Vec2 t = torso.velocity();
  torso.setVelocity({t.x - t.x / kHoverDrag, hoverSpeed});
  if (RigidBody* hip = pd.rb2.get()) {
    const Vec2 t2 = torso.velocity(); // read again after the change
    const Vec2 h = hip->velocity();
    hip->setVelocity({h.x - t2.x / kHoverDrag, h.y + hoverSpeed - t2.y});
  }
}

void Medite::fixedUpdate() {
  if (!playMove || !playMove->rb) {
    hb::log::warnOnce("Medite:body", "Medite: no body controller with a torso; not meditating");
    setEnabled(false);
    return;
  }
  PlayerDirection& pd = *playMove;
  if (time == 0) setUp();
  ++time;
  pd.stunBras = 50;
  hover();
  pose(false);
  // Written again at each step, so the zoom and aim hold for as long as the pose does.
  if (cam) cam->baseZoom = kZoom, cam->Ratio = kAimRatio;
  if (canHeal()) {
    if (Explosion) Explosion->setPosition(pd.rb->position());
    pd.Char->ApplyDamage(-kHealPerStep);
    cc->stam -= kStaminaPerStep;
  }
  if (stunned()) {
    StunInCombat();
    return;
  }
  if (meditate) return;
  // With numTime at 2, two steps pass here after the release and the third reaches end. time goes
  // back to 1, not 0, because 0 would run the set-up again and raise meditate.
  if (numTime > 0) { // the tail
    --numTime;
    time = 1;
    return;
  }
  end();
}

void Medite::end() {
  setEnabled(false);
  time = 0;
  numTime = 2;
  // The camera gets fixed rest values; nothing is saved at set-up to be restored.
  if (cam) cam->baseZoom = kRestZoom, cam->Ratio = 0;
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  if (pd.rb) pd.rb->setFreezeRotation(false);
  pd.Combat = false;
  setBodyFree(false);
  pd.TO_REMOVE = -8;
  setBalance(pd, true);
}

void Medite::StunInCombat() { end(); }

// Taunt -------------------------------------------------------------------------------------

void provok1::timeNorm() { engine().setTimeScale(1); }

void provok1::fixedUpdate() {
  if (!playMove || !playMove->rb) {
    hb::log::warnOnce("provok1:body", "provok1: no body controller with a torso; no taunt");
    setEnabled(false);
    return;
  }
  PlayerDirection& pd = *playMove;
  if (time == 0) {
    setVelocity(pd.tete, {});
    setVelocity(pd.rb, {});
    dirHit = pd.direction.normalized();
    pd.Combat = true;
    setBodyFree(true);
    dir = pd.direction.x > 0 ? 1.0f : -1.0f;
    time = 1;
  } else {
    ++time;
  }
  // The sign mirrors the pose. In the wave the default main1rot of 90 gives 90 + 50 = 140 on the
  // positive side and 90 + 130 = 220 on the other, which is the same angle as -140. Both hands
  // thus swing 50 degrees on from 90 or -90.
  const float s = dir;
  turn(pd.rb, s * 20, false);
  turn(pd.jambe_1R, s * jambe1rot, false);
  turn(pd.jambe_2R, -s * jambe2rot, false);
  turn(pd.Pied1, s * pied1rot, false);
  turn(pd.Pied2, s * pied2rot, false);
  turn(pd.bras_1, s * bras1rot, false);
  turn(pd.bras_2, s * bras2rot, false);
  turn(pd.main_2, s * main2rot, false);
  // The wave: the right hand swings from step 20 of each cycle.
  if (time < kWaveStep)
    turn(pd.main_1, s * main1rot, false);
  else
    turn(pd.main_1, main1rot + (s > 0 ? 50.0f : 130.0f), false);
  if (stunned()) {
    StunInCombat();
    return;
  }
  // The first cycle counts 1 to 40. Later ones start at 2, because the rewind to 1 is followed by
  // an increment, so numTime 2 gives 40 + 39 + 39 = 118 steps.
  if (time >= kCycleSteps) {
    if (numTime > 0) {
      --numTime;
      time = 1;
    } else {
      end();
    }
  }
}

void provok1::end() {
  setEnabled(false);
  time = 0;
  numTime = 2;
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  if (pd.rb) pd.rb->setFreezeRotation(false);
  pd.Combat = false;
  setBodyFree(false);
}

void provok1::StunInCombat() { end(); }

// Power release -----------------------------------------------------------------------------

void PowerUnleasehed::awake() {
  if (!playMove) playMove = object().getComponent<PlayerDirection>();
  if (!objectInfo && playMove) objectInfo = playMove->Char;
  if (!expData && Explosion) expData = Explosion->getComponent<explosion>();
}

void PowerUnleasehed::PowerSound() { limb::playOneOf(source.get(), punch, engine().random()); }

void PowerUnleasehed::setUp() {
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  setLimits(pd.mainH_1, false);
  setLimits(pd.mainH_2, false);
  pd.controlBras = pd.controlBras2 = false;
  sens = pd.jambe_1 && pd.jambe_1->direction < 0;
  // Pins the head in place while keeping the constraints it already had; giveBack clears them all.
  if (pd.tete) pd.tete->setConstraints(pd.tete->constraints() | hb::kFreezePosition);
  // Half of the missing health comes back (a corpse stays one).
  if (UnitLife* l = objectInfo.get(); l && !l->InstantDeath && l->MaxHp > 0) {
    // Health 40 of 100 becomes 70, and a second release would make it 85.
    l->MaxHp = (l->MaxHp + l->MAXHPt) / 2;
    l->ApplyDamage(0); // refreshes the health bar
  }
}

void PowerUnleasehed::explode() {
  if (!Explosion || !expData) {
    hb::log::warnOnce("PowerUnleasehed:explosion", "PowerUnleasehed: no explosion to set off");
    return;
  }
  // Switched off first, so a blast still running from the last use restarts, and so the
  // explosion's own reset on disable comes before the new values.
  Explosion->setActive(false);
  Explosion->setPosition(playMove->rb->position());
  expData->Touch = false;
  expData->Damage = DataPunch->Damage;
  expData->Size = 0;
  expData->MaxSize = DataPunch->DashForce;
  Explosion->setActive(true);
}

// The hands are put on the hip, or on the torso when there is no hip, and the feet on the torso.
// The torso sinks one unit per second. Both positions are read first, so every limb uses the same
// step's values.
void PowerUnleasehed::curl(float dt) {
  PlayerDirection& pd = *playMove;
  const Vec2 hip = pd.rb2 ? pd.rb2->position() : pd.rb->position();
  const Vec2 torso = pd.rb->position();
  for (auto* h : {&pd.main_1, &pd.main_2})
    if (RigidBody* b = h->get()) b->setPosition(hip);
  for (auto* f : {&pd.Pied1, &pd.Pied2})
    if (RigidBody* b = f->get()) b->setPosition(torso);
  pd.rb->movePosition(torso - Vec2{0, dt});
}

void PowerUnleasehed::spread(float dt) {
  PlayerDirection& pd = *playMove;
  const float k = DataPunch->knockbackCenter;
  if (RigidBody* b = pd.main_1.get()) b->movePosition(b->position() + Vec2{0.5f * k * dt, 0});
  if (RigidBody* b = pd.main_2.get()) b->movePosition(b->position() - Vec2{0.5f * k * dt, 0});
  const float a = sens ? -0.5f : 0.5f;
  for (auto* b : {&pd.Pied1, &pd.jambe_1R}) setVelocity(*b, {k * a, -0.5f * k});
  for (auto* b : {&pd.Pied2, &pd.jambe_2R}) setVelocity(*b, {-k * a, -0.5f * k});
}

void PowerUnleasehed::fixedUpdate() {
  if (!playMove || !playMove->rb || !DataPunch) {
    hb::log::warnOnce("PowerUnleasehed:setup",
                      "PowerUnleasehed: no body controller with a torso or no record; no release");
    setEnabled(false);
    return;
  }
  const Punch& p = *DataPunch;
  if (time == 0) setUp();
  ++time;
  // Both record times are compared for equality with a counter that starts at 1, so they must be
  // whole and at least 1. With PrepTime 10 and AttackTime 30, steps 1 to 9 curl, step 10 sets off
  // the blast and starts the spread, and step 30 ends it.
  if (time == p.PrepTime) explode();
  const float dt = engine().time().fixedDeltaTime;
  if (time < p.PrepTime)
    curl(dt);
  else
    spread(dt);
  if (time == p.AttackTime) {
    end();
    PlayerDirection& pd = *playMove;
    // Stops the hands and feet so they do not carry the spread's speed into normal control.
    for (auto* b : {&pd.main_1, &pd.main_2, &pd.Pied1, &pd.Pied2}) setVelocity(*b, {});
  }
}

void PowerUnleasehed::giveBack() {
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  setLimits(pd.mainH_1, true);
  setLimits(pd.mainH_2, true);
  pd.controlBras = pd.controlBras2 = true;
  for (auto* b : {&pd.tete, &pd.jambe_1R, &pd.jambe_2R})
    if (RigidBody* body = b->get()) body->setConstraints(hb::kFreezeNone);
}

void PowerUnleasehed::end() {
  setEnabled(false);
  time = 0;
  giveBack();
}

// An interrupted release gives the body back as its end does: the head would otherwise stay
// pinned in the air and the arms limp for good.
void PowerUnleasehed::StunInCombat() { end(); }
