/*
 * Plays a kick as a script on the step counter time: set-up, wind-up, flight, resolution,
 * recovery. The whole course is in FlyingKickCore, varied by tuning and by calls Hit_one1 answers,
 * such as heldNow(). A contact does not hit at once; it notes what was touched and moves the
 * counter to just before the resolution step, so that fixedUpdate() settles it in order. The flag
 * ragdoll says whether the button is held: then the victim or object is carried on the feet until
 * release, when endOfUse() throws it. rebonSc turns ground contacts into bounce(), which rewinds
 * the counter.
 */
#include "game/player/flying_kick.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "game/abilities/enemy/run_angle.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/pied.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "game/player/combat_control.h"

using limb::turnTo;

namespace {

using limb::setVelocity;

// Clips of the record: 0 to 2 impact, 3 take-off, 4 throw, 5 bounce.
constexpr int kTakeOffClip = 3;
constexpr int kThrowClip = 4;
constexpr int kBounceClip = 5;

using limb::enable;

// Mirrors d at a surface whose normal n has length 1: (0.6, -0.8) on level ground, n = (0, 1), has
// the product -0.8 and leaves as (0.6, 0.8).
hb::Vec2 reflect(hb::Vec2 d, hb::Vec2 n) { return d - n * (2 * (d.x * n.x + d.y * n.y)); }

} // namespace

// ---- shared pieces --------------------------------------------------------------------------

int FlyingKickCore::resolutionStep() const {
  // A better run-up makes the resolution come later, since test4 stretches AttackTime; the
  // fraction is cut, so 50 steps at 1.25 give step 62. Without a record the step is 0.
  return DataPunch ? int(test4 * float(DataPunch->AttackTime)) : 0;
}

bool FlyingKickCore::ownerStunned() const {
  const UnitLife* l = ownerLife();
  return l && l->stun;
}

PlayerDirection* FlyingKickCore::victimBody() const {
  const UnitLife* v = carried_.get();
  return v ? v->playDir.get() : nullptr;
}

void FlyingKickCore::setHitBoxes(bool on) {
  for (const auto& h : Hitbox)
    if (hb::SceneObject* o = h.get()) o->setActive(on);
}

void FlyingKickCore::restartTrails() {
  for (const auto& t : partTrail)
    if (hb::ParticleSystem* p = t.get()) {
      p->object().setActive(false);
      p->object().setActive(true);
    }
}

void FlyingKickCore::tintTrails() {
  const UnitLife* l = ownerLife();
  hb::Color c = l ? l->col : hb::Color::white();
  c.a = 0.3f;
  for (const auto& t : partTrail)
    if (hb::ParticleSystem* p = t.get(); p && !p->object().activeSelf()) {
      p->startColor = c;
      p->object().setActive(true);
    }
}

void FlyingKickCore::setScripts(bool balances, bool legs, bool feet) {
  limb::setScripts(*playMove, balances, legs, feet);
}

void FlyingKickCore::slowOwner() {
  PlayerDirection& pd = *playMove;
  for (const auto* part : {&pd.tete, &pd.jambe_1R, &pd.jambe_2R, &pd.rb, &pd.rb2})
    if (auto* b = part->get()) b->setVelocity(b->velocity() / kAbortSlowDown);
}

void FlyingKickCore::fling(UnitLife& v, hb::Vec2 fly) {
  setVelocity(v.centre, fly);
  if (PlayerDirection* vd = v.playDir.get()) {
    setVelocity(vd->rb2, fly);
    setVelocity(vd->tete, fly);
  }
}

// The abort of both kicks: lets go of what is carried, slows the owner and ends the use. A limp
// abort leaves the body scripts off; otherwise they are given back first.
void FlyingKickCore::abortUse(bool limp) {
  if (!playMove) {
    setEnabled(false);
    time = 0;
    return;
  }
  PlayerDirection& pd = *playMove;
  if (!limp) setScripts(true, true, true);
  if (GrabEnnemy) {
    GrabEnnemy = false;
    // RemoveStun() has to come before letGoOnAbort(), which in Hit_one1 stuns again for
    // kThrowStun; the other way round that new stun would be lifted at once.
    if (UnitLife* v = carried_.get()) {
      v->RemoveStun();
      letGoOnAbort(*v);
      fling(*v, pd.direction * kAbortThrow);
    }
    carried_ = nullptr;
  }
  if (GrabObject) {
    GrabObject = false;
    // resolution() made the object a weapon of the player's side; its tag and layer go back here,
    // or it would keep them after being let go.
    if (hb::RigidBody* obj = knockBody.get()) {
      obj->object().setTag(std::string(ObjectTag));
      obj->object().setLayer(LooseObjectLayer);
    }
  }
  pd.TO_REMOVE = -8;
  end = true;
  pd.stunBras = tuning.endArmBlock;
  slowOwner();
  if (limp) setScripts(false, false, false);
  setHitBoxes(false);
  // setUp() does not reset this counter, and drive() flies only while it is 0.
  timeRecovery = 0;
  pd.Dash = pd.Combat = pd.control = false;
  setEnabled(false);
  time = 0;
}

bool FlyingKickCore::anchor(hb::Vec2& out) const {
  hb::Vec2 b;
  if (!anchorBase(b) || !playMove || !playMove->Pied1) return false;
  const hb::Vec2 foot = playMove->Pied1->position();
  // Goes on past the base along the line from the foot: base (2, 0), foot (1, 0) and a factor of
  // 0.5 give (2.5, 0).
  out = b + (b - foot) * tuning.anchorFactor;
  return true;
}

// ---- contacts -------------------------------------------------------------------------------

void FlyingKickCore::contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) {
  // An idle kick takes nothing: its counter must stay 0 for the next set-up.
  if (!DataPunch || time == 0) return;
  if (!tuning.characterAtAnyStep && time < DataPunch->HitboxTime) return;
  objectInfo = objData;
  knockBody = rbColl;
  hitthings = true;
  // One short of the resolution step because fixedUpdate() raises the counter before it compares:
  // with the step at 62, a contact at 20 sets 61 and the next step resolves the hit.
  time = resolutionStep() - 1;
  setHitBoxes(false);
}

void FlyingKickCore::contactObject(hb::RigidBody* rbColl) {
  if (GrabObject || !DataPunch || time == 0) return;
  knockBody = rbColl;
  hittobj = true;
  time = resolutionStep() - 1;
}

// ---- the step script ------------------------------------------------------------------------

void FlyingKickCore::fixedUpdate() {
  if (!readyOrOff("flying-kick-not-ready", "a flying kick")) return;
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time == 0) setUp();
  ++time;
  if (tuning.releaseControl) pd.control = false;
  ++realTime;
  if (tuning.hitBoxesAtHitboxTime && time == p.HitboxTime) {
    hitthings = false;
    setHitBoxes(true);
  }
  drive();
  // Fades the feet's lead from 1 to 0 over 100 steps; a bounce sets it back to 1.
  ration -= 0.01f;
  // Without this option ragdoll keeps the true given by setUp(), as if the button were held
  // throughout.
  if (tuning.followButton) ragdoll = heldNow();
  // An abort sets end, so recovery() still runs in this step and changes timeRecovery and perhaps
  // the scripts; the second check below repeats the abort and leaves the state it wants.
  if (ownerStunned()) StunInCombat();
  if (time == resolutionStep()) resolution();
  if (timeRecovery > 0 || end) recovery();
  if (ownerStunned()) StunInCombat();
  if (bounceTap) {
    SoundCalcul(0, dashPowerAdd / sound::kick::kBounceScale, sound::kRatio, torsoPosition(),
                p.sound(kBounceClip), muted());
    bounceTap = false;
  }
  // Last in the step, so that a throw or an abort made above has already cleared the flags and
  // nothing released is pulled back to the feet.
  if (GrabEnnemy) carryEnemy();
  if (GrabObject) carryObject();
}

void FlyingKickCore::setUp() {
  PlayerDirection& pd = *playMove;
  bounceTap = false;
  pd.Dash = pd.Combat = true;
  pd.control = false;
  hittobj = end = GrabEnnemy = GrabObject = Bounce = hitthings = false;
  carried_ = nullptr;
  ragdoll = true;
  realTime = 0;
  pd.TO_REMOVE = 0;
  ration = 1;

  const auto hipVelocity = [&] { return pd.rb2 ? pd.rb2->velocity() : hb::Vec2{}; };
  angle = runup::runAngle(hipVelocity(), pd.direction);
  restartTrails();
  setHitBoxes(true);
  if (angle < kRunUpAngle) {
    const float v2 = hipVelocity().sqrMagnitude();
    dashPowerAdd = tuning.clampBonus ? hb::clamp(v2 / 50, 0, kBonusMax) : v2 / 50;
    // The speed counts in full along the aim, by half at half of kRunUpAngle and not at all at its
    // edge. The clamp keeps test4 between kTimingBase and kTimingBase + kTimingBonusMax.
    test4 = hb::clamp(v2 / tuning.runDivisor * (1 - angle / kRunUpAngle), 0, kTimingBonusMax) +
            kTimingBase;
  } else {
    dashPowerAdd = 0; // the timing of the previous kick stays
  }
  // Fixed for the flight, after this only bounce() turns it; pd.direction stays the live joystick.
  dirHit = pd.direction.normalized();
  limb::setBalances(pd, false);
  limb::setFeet(pd, false);
  limb::standUp(pd);
  setVelocity(pd.tete, {});
  setVelocity(pd.rb, {});
  body = pd.Pied1;
  body2 = pd.Pied2;
  if (pd.Pied1 && pd.Pied2) runup::joinFeet(*pd.Pied1, *pd.Pied2, angle);
  if (tuning.takeOffSound) {
    const float loud = hb::clamp(hipVelocity().sqrMagnitude() / sound::kick::kTakeOffSpeed2, 0,
                                 sound::kick::kTakeOffCap) /
                       sound::kick::kBounceScale;
    SoundCalcul(0, loud, sound::kRatio, torsoPosition(), rec().sound(kTakeOffClip), muted());
  }
  onSetUpEnd();
}

void FlyingKickCore::drive() {
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (end) return;
  const float dt = engine().time().fixedDeltaTime;
  // Wind-up: head and torso move in opposite directions, the torso along the aim, by ReculForce
  // times the step's length; with test1 at 1, 10 at 0.02 s is 0.2 per step.
  if (time < p.PrepTime) {
    const hb::Vec2 back = dirHit * (p.ReculForce * dt * test1);
    if (auto* h = pd.tete.get()) h->movePosition(h->position() - back);
    pd.rb->movePosition(pd.rb->position() + back);
    return;
  }
  if (timeRecovery != 0) return;
  const float f = p.DashForce + dashPowerAdd;
  setVelocity(pd.tete, dirHit * (f * test1));
  // The live joystick steers the feet.
  const hb::Vec2 lead = (dirHit + pd.direction * tuning.steer) * (f * dt * ration * test1);
  for (auto* foot : {body.get(), body2.get()})
    if (foot) foot->movePosition(foot->position() + lead);
  // Half of DashForce, scaled by armFactor, pulls hands and arms against the aim; the run-up bonus
  // has no part in it.
  const hb::Vec2 pull = dirHit * (p.DashForce * -0.5f * tuning.armFactor);
  for (auto* arm : {pd.main_1.get(), pd.main_2.get(), pd.bras_1.get(), pd.bras_2.get()})
    if (arm) arm->addForce(pull);
}

void FlyingKickCore::resolution() {
  PlayerDirection& pd = *playMove;
  pd.Dash = pd.Combat = pd.control = false;
  // Held, the body stays loose for the grab; let go, body and leg scripts return now, while the
  // feet's scripts wait for endOfUse().
  if (ragdoll) {
    enable(pd.jambe_1.get(), false);
    enable(pd.jambe_2.get(), false);
    pd.stunBras = tuning.heldArmBlock;
  } else {
    enable(pd.corpsScript1.get(), true);
    enable(pd.corpsScript2.get(), true);
    enable(pd.jambe_1.get(), true);
    enable(pd.jambe_2.get(), true);
  }
  startRecovery();

  if (hittobj) {
    hittobj = false;
    hb::RigidBody* obj = knockBody.get();
    if (ragdoll) {
      hb::log::debug(object().name(), ": object grabbed");
      GrabObject = true;
      for (auto* part : {pd.rb.get(), pd.rb2.get()})
        if (part) part->setVelocity(part->velocity() * 0.5f);
      pd.control = false;
      if (obj) {
        // Carried, it strikes as a weapon of the player's side.
        obj->object().setLayer(PlayerSideHitboxLayer);
        obj->object().setTag(std::string(WeaponTag));
      }
      setHitBoxes(false);
    } else {
      if (obj) obj->setVelocity(dirHit * kObjectKick);
      // A test4 of 1.25 throws the kicker back at 1.25 * 20 + 5 = 30 along the reversed aim.
      autoKnockback = test4 * 20 + 5;
      for (const auto* part : {&pd.rb, &pd.rb2, &pd.jambe_1R, &pd.jambe_2R, &pd.Pied1, &pd.Pied2})
        setVelocity(*part, dirHit * -autoKnockback);
      pd.control = false;
      hb::log::debug(object().name(), ": object kicked");
    }
  }

  if (hitthings) {
    hitthings = false;
    if (victim()) {
      hitCharacter();
      return;
    }
    // A body part with no life above it: nobody to hurt or carry.
    hb::log::warnOnce("flying-kick-no-victim", object().name(),
                      ": kicked a body part with no life; counted as a miss");
  }
  missCharacter();
}

void FlyingKickCore::hitCharacter() {
  UnitLife& v = *victim();
  float duration = rec().StunTime;
  // A boss is never grabbed: with the button held it takes the plain hit and the record's
  // StunTime.
  if (ragdoll && !v.boss) {
    GrabEnnemy = true;
    carried_ = &v;
    v.changeFaction(PlayerSideLayer);
    duration = kGrabStun;
  }
  v.StunActivate(duration);
  hitParticle();
  setHitBoxes(false);
  hb::log::debug(object().name(), ": kicked ", v.object().name(), GrabEnnemy ? ", grabbed" : "");
  rebound();
  knockAndHurt();
  const int k = engine().random().range(0, 2);
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(size_t(k)), muted());
  shakeCamera();
}

void FlyingKickCore::rebound() {
  PlayerDirection& pd = *playMove;
  autoKnockback = test4 * 20 * test1 + 15;
  const float ax = std::abs(dirHit.x);
  // With test1 = 1 and test4 = 1.25 the factor is 40: a level kick (1, 0) rebounds at (20, 40),
  // one straight down at (0, 60). Flat kicks thus get lift from |x|, steep ones from the downward
  // part; held, the lift is divided by 1.4.
  hb::Vec2 r{dirHit.x * 0.5f * test1, std::abs(dirHit.x / test1) - dirHit.y * (1.5f - ax)};
  if (ragdoll) r.y /= 1.4f;
  for (const auto* part : {&pd.rb, &pd.rb2, &pd.jambe_1R, &pd.jambe_2R, &pd.Pied1, &pd.Pied2})
    setVelocity(*part, r * autoKnockback);
}

void FlyingKickCore::knockAndHurt() {
  const Punch& p = rec();
  if (UnitLife* v = victim(); v && v->entier)
    if (auto* c = v->centre.get()) c->setVelocity(dirHit * (p.knockbackCenter * test1));
  knockTouched(p.knockbackTouch);
  if (UnitLife* v = victim()) v->ApplyDamage(test1 * p.Damage);
}

void FlyingKickCore::recovery() {
  PlayerDirection& pd = *playMove;
  --timeRecovery;
  if (timeRecovery > 1) return;
  end = true;
  pd.stunBras = tuning.endArmBlock;
  enable(pd.jambe_1.get(), false);
  enable(pd.jambe_2.get(), false);
  setHitBoxes(false);
  // Held: limp every step until the button is let go.
  if (!ragdoll) endOfUse();
}

void FlyingKickCore::endOfUse() {
  PlayerDirection& pd = *playMove;
  timeRecovery = 0;
  pd.TO_REMOVE = -8;
  pd.Dash = pd.Combat = pd.control = false;
  setScripts(true, true, true);
  setEnabled(false);
  time = 0;
  // The throws come after the scripts are back and the counter is 0, and take the joystick's aim
  // at release, not dirHit.
  if (GrabEnnemy) throwEnemy(true);
  if (GrabObject) throwObject(true);
}

void FlyingKickCore::throwSound() {
  SoundCalcul(0, sound::kick::kThrowVolume, sound::kRatio, torsoPosition(), rec().sound(kThrowClip),
              muted());
}

void FlyingKickCore::throwEnemy(bool sound) {
  PlayerDirection& pd = *playMove;
  GrabEnnemy = false;
  if (UnitLife* v = carried_.get()) {
    // The grab's stun is lifted before the throw's own is set; reversed, the victim would fly
    // unstunned.
    v->RemoveStun();
    v->changeFaction(PlayerSideLayer);
    v->invoke("changeFactionDelay", 1); // back with the enemies 1 s after the throw
    v->StunActivate(kThrowStun);
    v->ActiveSelfDam();
    fling(*v, pd.direction * kThrowEnemy);
  }
  carried_ = nullptr;
  setVelocity(pd.rb, pd.direction * kThrowRecoil);
  setVelocity(pd.rb2, pd.direction * kThrowRecoil);
  if (sound) throwSound();
}

void FlyingKickCore::throwObject(bool sound) {
  PlayerDirection& pd = *playMove;
  GrabObject = false;
  if (hb::RigidBody* obj = knockBody.get()) {
    obj->object().setTag(std::string(ObjectTag));
    obj->setVelocity(pd.direction * kThrowObject);
    obj->object().setLayer(LooseObjectLayer);
  }
  setVelocity(pd.rb, pd.direction * kThrowRecoil);
  setVelocity(pd.rb2, pd.direction * kThrowRecoil);
  if (sound) throwSound();
}

void FlyingKickCore::dropObject() {
  PlayerDirection& pd = *playMove;
  GrabObject = false;
  // Unlike throwObject() this sets no velocity and makes no sound: the object keeps the motion it
  // has.
  if (hb::RigidBody* obj = knockBody.get()) {
    obj->object().setTag(std::string(ObjectTag));
    obj->object().setLayer(LooseObjectLayer);
  }
  setVelocity(pd.rb, pd.direction * kThrowRecoil);
  setVelocity(pd.rb2, pd.direction * kThrowRecoil);
}

void FlyingKickCore::carryPose() {
  PlayerDirection& pd = *playMove;
  // Equal and opposite pulls on head and torso turn the fighter to the live aim without pushing
  // the body as a whole.
  if (auto* h = pd.tete.get()) h->addForce(pd.direction * -kCarryPull);
  pd.rb->addForce(pd.direction * kCarryPull);
  const float a = attack::aimAngle(pd.direction) + 90;
  turnTo(pd.rb, a);
  turnTo(pd.rb2, a);
}

void FlyingKickCore::carryFeet() {
  PlayerDirection& pd = *playMove;
  const float r = pd.rb->rotation();
  for (const auto* part : {&pd.Pied1, &pd.Pied2, &pd.jambe_1R, &pd.jambe_2R}) turnTo(*part, r);
}

void FlyingKickCore::carryEnemy() {
  PlayerDirection& pd = *playMove;
  UnitLife* v = carried_.get();
  PlayerDirection* vd = victimBody();
  hb::Vec2 a;
  if (!v || !vd || !vd->rb || !anchor(a)) {
    // The carried character is gone: nothing left to hold.
    GrabEnnemy = false;
    carried_ = nullptr;
    return;
  }
  carryPose();
  const float r = pd.rb->rotation() + val;
  vd->rb->movePosition(a);
  limb::turnTo(vd->rb, r);
  const hb::Vec2 at = vd->rb->position();
  for (auto* hand : {vd->main_1.get(), vd->main_2.get()})
    if (hand) hand->movePosition(at);
  for (const auto* part :
       {&vd->tete, &vd->rb2, &vd->bras_1, &vd->Pied1, &vd->jambe_1R, &vd->Pied2, &vd->jambe_2R})
    turnTo(*part, r);
  carryFeet();
  if (tuning.releaseOnStunEnd && !v->stun) throwEnemy(false);
}

void FlyingKickCore::carryObject() {
  PlayerDirection& pd = *playMove;
  hb::RigidBody* obj = knockBody.get();
  hb::Vec2 a;
  carryPose();
  carryFeet();
  if (!obj || !anchor(a)) {
    dropObject();
    return;
  }
  obj->setPosition(a);
  // This speed also serves as the test below: a body that reads back zero right after being given
  // a velocity cannot be carried.
  obj->setVelocity(dirHit * kCarriedObjectSpeed);
  limb::turnTo(obj, pd.rb->rotation() + 90);
  // An object that cannot move (static) is let go.
  if (obj->velocity() == hb::Vec2{}) dropObject();
}

// ---- power 1 --------------------------------------------------------------------------------

Hit_one1::Hit_one1() { options.init = InitRule::Always; }

bool Hit_one1::heldNow() const {
  const combatControl* c = cc.get();
  return c && c->Press;
}

bool Hit_one1::anchorBase(hb::Vec2& out) const {
  if (piedSkin.empty() || !piedSkin[0]) return false;
  out = piedSkin[0]->position2();
  return true;
}

void Hit_one1::init() {
  AbilityBase::init();
  tintTrails();
}

namespace {

struct Placement {
  hb::Vec3 pos, scale;
};
constexpr Placement kTrailPlace{{0, -0.876f, 1}, {0.7f, 0.245f, 1}};
constexpr Placement kHitBoxPlace{{0, -0.76f, 1}, {0.33f, 0.22f, 1}};
constexpr Placement kBootPlace{{0, -0.36f, 1}, {3.577959f, 1.276124f, 1}};

void placeOn(hb::SceneObject* part, hb::RigidBody* foot, const Placement& at) {
  if (!part || !foot) return;
  // The parent is set first because position, rotation and scale are local to the foot; all three
  // are overwritten, so every equip gives the same fit.
  part->setParent(&foot->object(), false);
  part->setLocalPosition(at.pos);
  part->setLocalRotation(0);
  part->setLocalScale(at.scale);
}

} // namespace

void Hit_one1::weaponInit() {
  if (!playMove) return;
  hb::RigidBody* feet[2] = {playMove->Pied1.get(), playMove->Pied2.get()};
  // Part i of each list goes on foot i; shorter lists and empty slots are skipped, further entries
  // are left where they are.
  for (size_t i = 0; i < 2; ++i) {
    if (i < partTrail.size() && partTrail[i])
      placeOn(&partTrail[i]->object(), feet[i], kTrailPlace);
    if (i < Hitbox.size()) placeOn(Hitbox[i].get(), feet[i], kHitBoxPlace);
    if (i < piedSkin.size()) placeOn(piedSkin[i].get(), feet[i], kBootPlace);
  }
}

void Hit_one1::weaponRemove() {
  if (playMove) playMove->Combat = false;
}

// Each of the six parts on the feet, as an object.
template <class F> void Hit_one1::forEachPart(F&& f) const {
  for (const auto& t : partTrail)
    if (hb::ParticleSystem* p = t.get()) f(p->object());
  for (const auto& h : Hitbox)
    if (h) f(*h);
  for (const auto& b : piedSkin)
    if (b) f(*b);
}

void Hit_one1::weaponStow() {
  hb::SceneObject& home = object();
  // Back under the kick's own object, so the parts leave the feet with the weapon; weaponInit()
  // sets their places again.
  forEachPart([&](hb::SceneObject& o) { o.setParent(&home, false); });
}

void Hit_one1::onDestroy() {
  // On the feet they are not the kick's children: they go with it all the same.
  hb::SceneObject& home = object();
  forEachPart([&](hb::SceneObject& o) {
    // Parts still under the kick are destroyed with it, so only those elsewhere need their own
    // call.
    if (o.parent() != &home) engine().destroy(&o);
  });
}

void Hit_one1::StunInCombat() { abortUse(false); }

void Hit_one1::letGoOnAbort(UnitLife& v) {
  v.changeFaction(PlayerSideLayer);
  v.invoke("changeFactionDelay", 1);
  v.StunActivate(kThrowStun);
  v.ActiveSelfDam();
}

void Hit_one1::bounce(hb::Vec2 normal) {
  // One bounce per use, and only after HitboxTime; an idle kick has time 0 and is turned away too.
  if (!DataPunch || time <= DataPunch->HitboxTime || Bounce) return;
  if (playMove) playMove->control = true;
  bounceTime = 0;
  // Back to the start of the flight: from PrepTime drive() flies rather than winds up, and
  // timeRecovery must be 0 for it to do so. The resolution step then lies ahead once more.
  time = DataPunch->PrepTime;
  timeRecovery = 0;
  Bounce = bounceTap = true;
  ration = 1;
  const hb::Vec2 old = dirHit;
  dirHit = reflect(dirHit, normal);
  hb::log::debug(object().name(), ": bounce, counter back to ", time);
  if (runup::runAngle(normal, old) >= 120)
    hb::log::debug(object().name(), ": bounce against the flight");
}

void rebonSc::onCollisionEnter(const hb::Collision& c) {
  if (!c.collider || !c.object().compareTag(GroundTag)) return;
  // The first contact point gives the surface's slope where it was touched; without points the
  // collision's overall normal serves.
  const hb::Vec2 n = c.pointCount > 0 ? c.points[0].normal : c.normal;
  if (Hit_one1* k = kickData.get()) k->bounce(n);
}
