/*
 * Plays the lash as a script of counted steps: set-up, a wind-up until PrepTime, the live lash
 * until AttackTime, then an immediate end on a miss or a recovery after a hit. In each step the
 * arm is driven first, the tip is then moved onto the line, and flagged contacts are answered
 * last. hitthings decides how the use closes, while Slash tells whether the lash still drives and
 * throws. Equipping moves the tip to the scene root, so stowing and destroying the whip handle it
 * separately.
 */
#include "game/player/fouet_pl.h"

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
#include "game/core/attack/limbs.h"
#include "game/core/body/player_direction.h"
#include "game/core/body/strand.h"
#include "game/core/life/unit_life.h"

using limb::turnTo;

namespace {

// Clip indexes of the record's sounds.
constexpr int kHitClips = 0; // 0 to 2
constexpr int kLashClip = 3;
constexpr int kClashClips = 4; // 4 to 6
constexpr int kClipChoices = 3;
constexpr hb::Color kRestEnd{0, 0, 0, 1};

void setHandLimit(PlayerDirection& pd, bool on) {
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(on);
}

} // namespace

fouetPl::fouetPl() { options.init = InitRule::Always; }

// The sign stored here is the opposite of the first spin, because setUp flips it before use:
// facing right stores 1, and the first lash spins with -1.
void fouetPl::init() {
  AbilityBase::init();
  dir = playMove && playMove->direction.x > 0 ? 1 : -1;
}

// With Damage 30, a line of 12 points leaves 18; with Damage 8 the difference of -4 is raised to
// 0.
float fouetPl::hitDamage(float damage, int points) {
  return std::max(0.0f, damage - float(points));
}

// ---- equipping ------------------------------------------------------------------------------

void fouetPl::weaponInit() {
  if (auto* tip = rb.get()) {
    hb::SceneObject& o = tip->object();
    // The tip's place in the whip is recorded once. On a later equip tipParent_ is already set, so
    // the first pose stays the one weaponStow restores.
    if (!tipParent_ && o.parent()) {
      tipParent_ = o.parent();
      tipPos_ = o.localPosition();
      tipRot_ = o.localRotation();
      tipScale_ = o.localScale();
    }
    o.setParent(nullptr, true);
    const float x = o.localScale().x;
    o.setLocalScale({x, x, 0});
  }
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  pd.controlBras = false;
  setHandLimit(pd, false);
  pd.controlArme = true;
}

void fouetPl::weaponRemove() {
  if (PlayerDirection* pd = playMove.get()) {
    pd->controlBras = true;
    pd->controlBras2 = true;
    setHandLimit(*pd, true);
    pd->controlArme = false;
    pd->Combat = false;
  }
}

void fouetPl::weaponStow() {
  hb::RigidBody* tip = rb.get();
  hb::SceneObject* home = tipParent_.get();
  if (!tip || !home) return;
  hb::SceneObject& o = tip->object();
  // The parent comes first, since the three values below are relative to it.
  o.setParent(home, false);
  o.setLocalPosition(tipPos_);
  o.setLocalRotation(tipRot_);
  o.setLocalScale(tipScale_);
  tip->setVelocity({});
  tip->setAngularVelocity(0);
}

void fouetPl::onDestroy() {
  // The tip lives at the scene root once equipped: it goes with the whip whatever removes it.
  if (auto* tip = rb.get()) engine().destroy(&tip->object());
}

// ---- the step script ------------------------------------------------------------------------

void fouetPl::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  dirHit = playMove->direction;
  advance();
  if (time == p.HitboxTime) enableTip(true);
  drive();
  followLine();
  if (time == p.AttackTime) resolveLash();
  recoveryStep();
  abortIfStunned();
  // The rest still runs in the step that ended or aborted the use: its contacts belong to it.
  dragObject();
  processContact();
  // Stored last, because dragObject and processContact measure the tip's motion against its
  // position at the end of the step before. Stored ahead of them, that motion would come out as
  // zero.
  pos = tipPosition();
}

void fouetPl::setUp() {
  PlayerDirection& pd = *playMove;
  timeRecovery = 0;
  Slash = true;
  pd.controlBras = false;
  pd.controlBras2 = false;
  sound = false;
  dirHit = pd.direction;
  setBalance(true);
  SlashOne = false;
  setHandLimit(pd, false);
  pd.controlArme = false;
  dir = -dir;
  // The tip starts on the line rather than travelling there from where the last use left it.
  if (auto* tip = rb.get())
    if (linePoints() > 0) tip->object().setPosition(hb::Vec3{lineTipPoint(), 0});
  showTip(true);
  setLength(kRestLength);
  setLineEnd(TrailColor);
  SoundCalcul(0, sound::slash::kLashVolume, sound::kRatio, torsoPosition(), rec().sound(kLashClip),
              muted());
}

// Arm and hand swap angles, so both are read before either part turns. The spacing changes with
// every call: ten calls take the strand from -2.59 to -2.89.
void fouetPl::windArm() {
  if (auto* f = fouet.get()) f->targetDist -= kWindStep;
  PlayerDirection& pd = *playMove;
  const float arm = pd.bras_1 ? pd.bras_1->rotation() : 0;
  const float hand = pd.main_1 ? pd.main_1->rotation() : 0;
  turnTo(pd.bras_1, hand);
  turnTo(pd.main_1, arm);
}

void fouetPl::drive() {
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time < p.PrepTime) {
    windArm();
    if (auto* h = pd.main_1.get()) h->addForce(dirHit * -p.ReculForce, hb::ForceMode::Impulse);
    return;
  }
  // A weapon clash clears Slash, which stops the drive while time still runs on to AttackTime,
  // where resolveLash closes the use.
  if (timeRecovery != 0 || !Slash) return;
  windArm();
  if (auto* t = pd.rb.get()) t->addForce(dirHit * kLean);
  if (time >= p.PrepTime + kSpinDelay) {
    const float torque = p.DashForce * float(dir);
    if (auto* h = pd.main_1.get()) h->addTorque(torque);
    if (auto* a = pd.bras_1.get()) a->addTorque(torque);
  }
}

hb::Vec2 fouetPl::lineTipPoint() const {
  const hb::LineStrip* line = whip.get();
  const int n = linePoints();
  if (!line || n == 0) return tipPosition();
  int a = kTipPoint, b = kTipPoint + 1;
  if (n < kMinPoints) {
    // A line too short for the tip's points gives its last two.
    hb::log::warnOnce("fouetPl:short-line", object().name(), ": the whip's line has ", n,
                      " points; the tip needs ", kMinPoints);
    // Three points give indexes 1 and 2. A single point gives 0 and 0, so the midpoint is that
    // point itself; without the max, a would be -1.
    a = std::max(0, n - 2), b = n - 1;
  }
  return (line->worldPoint(a) + line->worldPoint(b)) * 0.5f;
}

void fouetPl::followLine() {
  if (auto* tip = rb.get())
    if (linePoints() > 0) tip->movePosition(lineTipPoint());
}

// A miss ends the use in this very step. After a hit the component stays enabled, and recoveryStep
// closes the use once the recovery has run out. The struck body leaves with half the tip's
// velocity.
void fouetPl::resolveLash() {
  enableTip(false);
  Slash = false;
  if (!hitthings) {
    setLength(kRestLength);
    setEnabled(false);
    finishUse();
  }
  setBalance(true);
  if (hitthings) {
    startRecovery();
    if (auto* b = knockBody.get()) b->setVelocity(rb ? rb->velocity() * 0.5f : hb::Vec2{});
  }
  hitthings = false;
  realtime = 0;
}

void fouetPl::recoveryStep() {
  if (!recoveryRunsOut()) return;
  setEnabled(false);
  setLength(kRestLength);
  finishUse();
}

void fouetPl::dragObject() {
  if (!hittobj) return;
  hittobj = false;
  hb::log::debug(object().name(), ": whip drags an object at step ", time);
  // tipMotion is the distance covered since the last step, not a speed: a tip that moved 0.3 sends
  // the object off at 3.
  if (auto* b = knockBody.get()) b->setVelocity(tipMotion() * kObjectDrag);
}

void fouetPl::processContact() {
  if (!SliceBodyv) return;
  SliceBodyv = false;
  if (hitArme) {
    hitArme = false;
    Slash = false;
    hb::log::debug(object().name(), ": whip clash at step ", time);
    if (auto* b = knockBody.get()) attack::takeHitParticle(partPunch, {0, 0, 0, 1}, b->position());
    playOneOf(kClashClips, sound::kFull);
    return;
  }
  const Punch& p = rec();
  UnitLife* v = objectInfo.get();
  // Slash is already false in the AttackTime step, as resolveLash ran earlier in it. A contact
  // answered then still hurts and stuns, but throws nobody.
  if (Slash) {
    hb::log::debug(object().name(), ": whip lashes at step ", time, ", tip moved ",
                   tipMotion().magnitude());
    if (auto* b = knockBody.get()) b->setVelocity(tipMotion() * p.knockbackTouch);
    // The lift points upward for either facing: a dirHit.x of -0.5 adds 11. A victim that is no
    // longer whole gets no push on its centre.
    if (v && v->entier)
      if (auto* c = v->centre.get())
        c->setVelocity(tipMotion() * p.knockbackCenter + hb::Vec2{0, std::fabs(dirHit.x * kLift)});
    if (!SlashOne && v)
      if (auto* b = knockBody.get()) attack::takeHitParticle(partPunch, v->col, b->position());
  }
  if (!v) {
    hb::log::warnOnce("fouetPl:no-victim", object().name(), ": lashed a part with no life");
    return;
  }
  hb::log::debug(object().name(), ": whip hits ", v->object().name());
  v->ApplyDamage(hitDamage(p.Damage, linePoints()));
  SlashOne = true;
  // ApplyDamage may end the character; the stun still goes to the same component.
  if (UnitLife* still = objectInfo.get()) still->StunActivate(p.StunTime);
  if (!sound) {
    playOneOf(kHitClips, sound::kFull);
    sound = true;
  }
}

// ---- end and abort --------------------------------------------------------------------------

void fouetPl::finishUse() {
  setLineEnd(kRestEnd);
  // The whip is still equipped, so the arm goes back to the weapon-holding state of weaponInit;
  // weaponRemove is what returns it to normal control.
  if (PlayerDirection* pd = playMove.get()) {
    pd->Combat = false;
    pd->controlBras = false;
    pd->controlBras2 = true;
    pd->controlArme = true;
    setHandLimit(*pd, false);
  }
  time = 0;
  Slash = false;
  showTip(false);
}

void fouetPl::StunInCombat() {
  setLength(kAbortLength);
  setEnabled(false);
  setLineEnd(kRestEnd);
  if (PlayerDirection* pd = playMove.get()) {
    pd->Combat = false;
    pd->controlBras = false;
    pd->controlArme = true;
    setHandLimit(*pd, false);
  }
  time = 0;
  Slash = false;
  // A contact of the cut use must not send the next use's miss into a recovery.
  hitthings = false;
  // An abort may fall between HitboxTime and AttackTime, while the collider is on and resolveLash
  // has not yet switched it off.
  enableTip(false);
  showTip(false);
}

// ---- small helpers --------------------------------------------------------------------------

void fouetPl::setLength(float d) {
  if (auto* f = fouet.get()) f->targetDist = d;
}

void fouetPl::setLineEnd(hb::Color c) {
  if (auto* l = whip.get()) l->endColor = c;
}

void fouetPl::showTip(bool on) {
  if (auto* tip = rb.get()) tip->object().setActive(on);
}

void fouetPl::enableTip(bool on) {
  if (auto* c = hitBox.get()) c->setEnabled(on);
}

void fouetPl::playOneOf(int first, float maxVolume) {
  const int k = engine().random().range(first, first + kClipChoices - 1);
  SoundCalcul(0, maxVolume, sound::kRatio, torsoPosition(), rec().sound(size_t(k)), muted());
}

hb::Vec2 fouetPl::tipPosition() const { return rb ? rb->position() : object().position2(); }

int fouetPl::linePoints() const { return whip ? whip->positionCount() : 0; }
