#include "game/abilities/enemy/whip_slice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/dash.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"

using limb::turnTo;

namespace {

void halveVelocity(const hb::Ref<hb::RigidBody>& b) {
  if (auto* body = b.get()) body->setVelocity(body->velocity() * 0.5f);
}

} // namespace

whipSlice::whipSlice() { options.init = InitRule::NotPlayer; }

void whipSlice::init() {
  slice1::init();
  dir = engine().random().range(0, 1) == 0 ? -1 : 1;
}

// ---- the step script ------------------------------------------------------------------------

void whipSlice::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  if (time == p.HitboxTime) {
    if (auto* h = playMove->main_1.get()) h->addForce(dirHit * p.DashForce, hb::ForceMode::Impulse);
    enableHitBox(true);
    SoundCalcul(0, sound::slash::kWhipHitBoxVolume, sound::kRatio, torsoPosition(), p.sound(0),
                muted());
  }
  if (time < p.PrepTime) {
    if (auto* h = playMove->main_1.get())
      h->addForce(dirHit * -p.ReculForce, hb::ForceMode::Impulse);
  } else if (timeRecovery == 0 && Slash) {
    lash();
  }
  followLine();
  if (time == p.AttackTime) atAttackTime();
  if (recoveryRunsOut()) endWhip(true);
  abortIfStunned();
  // Still runs in the step that ended or aborted the use: the last contact belongs to it.
  if (SliceBodyv) {
    SliceBodyv = false;
    resolveWhipContact();
  }
}

void whipSlice::setUp() {
  PlayerDirection& pd = *playMove;
  if (const UnitLife* life = ownerLife(); life && life->MaxHp < life->MAXHPt / 2) {
    // Worn down: slower, and quicker to dodge, from now on.
    pd.speed = kLowHealthSpeed;
    pd.maxSpeed = kLowHealthSpeed;
    pd.RatioJambe = 1;
    chanceJump = kLowHealthChance;
  }
  timeRecovery = 0;
  Slash = true;
  pd.controlBras = false;
  pd.controlBras2 = false;
  dirHit = pd.direction.normalized();
  setBalance(true);
  SlashOne = false;
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(false);
  pd.controlArme = false;
  tintWeapon(TrailColor);
  setTrail(true);
  // The weapon starts on the line rather than travelling there from where the last use left it.
  hb::Vec2 at;
  if (auto* weapon = pd.arme.get(); weapon && linePoint(at))
    weapon->object().setPosition(hb::Vec3{at, 0});
  showWeapon(true);
  if (hb::SceneObject* box = hitBoxObject()) box->setLayer(sideHitLayer());
}

void whipSlice::lash() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  if (auto* hand = pd.main_1.get()) {
    turnTo(pd.bras_1, hand->rotation());
    hand->addTorque(p.DashForce * float(dir));
  }
  if (time % kDrawEvery == 0) draws();
}

void whipSlice::draws() {
  PlayerDirection& pd = *playMove;
  hb::Random& r = engine().random();
  if (r.range(0, 3) == 1) {
    dir = -dir;
  } else if (r.range(0, 1) == 1) {
    if (auto* h = pd.main_1.get()) h->addForce(dirHit * rec().DashForce, hb::ForceMode::Impulse);
  }
  if (r.rangeExclusive(0, chanceJump) == 2 && pd.control)
    if (auto* d = esquive.get()) d->setEnabled(true);
}

bool whipSlice::linePoint(hb::Vec2& out) const {
  const hb::LineStrip* line = whip.get();
  const int n = line ? line->positionCount() : 0;
  if (n == 0) return false;
  int a = kTipPoint, b = kTipPoint + 1;
  if (n <= b) {
    // A line too short for the weapon's points gives its last two.
    hb::log::warnOnce("whipSlice:short-line", object().name(), ": the whip's line has ", n,
                      " points; the weapon needs ", b + 1);
    a = std::max(0, n - 2), b = n - 1;
  }
  out = (line->worldPoint(a) + line->worldPoint(b)) * 0.5f;
  return true;
}

void whipSlice::followLine() {
  hb::Vec2 at;
  if (auto* weapon = playMove->arme.get(); weapon && linePoint(at)) weapon->movePosition(at);
}

void whipSlice::atAttackTime() {
  enableHitBox(false);
  Slash = false;
  if (!hitthings) endWhip(false);
  setBalance(true);
  if (hitthings) startRecovery();
  hittobj = false;
  hitthings = false;
  realtime = 0;
}

void whipSlice::resolveWhipContact() {
  if (hitArme) {
    clash();
    return;
  }
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  UnitLife* v = objectInfo.get();
  if (Slash) {
    const hb::Vec2 hand = pd.main_1 ? pd.main_1->velocity() : hb::Vec2{};
    hb::log::debug(object().name(), ": whip lashes at step ", time, ", hand speed ",
                   hand.magnitude());
    if (auto* b = knockBody.get()) b->setVelocity(hand * -p.knockbackTouch);
    if (v && v->entier)
      if (auto* c = v->centre.get())
        c->setVelocity(hand * -p.knockbackCenter +
                       hb::Vec2{0, std::fabs(dirHit.x * kLiftCentreSpeed)});
    if (!SlashOne) {
      if (Cam* cam = camData.get()) cam->shake(kShakeSteps, kShakePower);
      if (v)
        if (auto* b = knockBody.get()) attack::takeHitParticle(partPunch, v->col, b->position());
    }
  }
  if (!v) {
    hb::log::warnOnce("whip-no-victim", object().name(), ": lashed a part with no life");
    return;
  }
  v->ApplyDamage(p.Damage);
  SlashOne = true;
  // ApplyDamage may end the character; the stun still goes to the same component.
  if (UnitLife* still = objectInfo.get()) still->StunActivate(p.StunTime);
  impactSound();
}

// ---- ends and abort -------------------------------------------------------------------------

void whipSlice::endWhip(bool afterRecovery) {
  setEnabled(false);
  tintWeapon(kRestColour);
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  pd.controlBras = false;
  pd.controlBras2 = true;
  pd.controlArme = true;
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(false);
  time = 0;
  if (!afterRecovery) {
    halveVelocity(pd.arme);
    setTrail(false);
  }
  halveVelocity(pd.main_1);
  Slash = false;
  showWeapon(false);
}

void whipSlice::StunInCombat() {
  setEnabled(false);
  tintWeapon(kRestColour);
  if (PlayerDirection* pd = playMove.get()) {
    pd->Combat = false;
    pd->controlBras = false;
    pd->controlArme = true;
    if (auto* j = pd->mainH_1.get()) j->setUseLimits(false);
  }
  time = 0;
  halveWeaponAndHand();
  setTrail(false);
  Slash = false;
  // A contact of the cut use must not turn the next use's miss into a recovery.
  hitthings = hittobj = false;
  enableHitBox(false);
  showWeapon(false);
}

// ---- helpers --------------------------------------------------------------------------------

hb::SpriteView* whipSlice::weaponSprite() const {
  hb::RigidBody* w = playMove ? playMove->arme.get() : nullptr;
  return w ? w->object().getComponent<hb::SpriteView>() : nullptr;
}

void whipSlice::tintWeapon(hb::Color c) {
  if (auto* s = weaponSprite()) s->color = c;
}

void whipSlice::showWeapon(bool on) {
  if (playMove)
    if (auto* w = playMove->arme.get()) w->object().setActive(on);
}
