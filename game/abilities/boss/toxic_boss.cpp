/*
 * Runs the boss's face and its two mouth abilities. Each use is driven by `time`: at 0 the ability
 * captures the aim, takes the arms from the steering, opens the mouth and raises Combat, which
 * also silences the face's quiver. At AttackTime it acts and later starts a recovery, whose end in
 * endMouthUse gives the body back and returns `time` to 0 for the next use. Both abilities reach
 * the face through `managface` and carry on without one. StunInCombat is the short way out, with
 * no recovery.
 */
#include "game/abilities/boss/toxic_boss.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/shot_pool.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

namespace {

// The two scripts are switched separately because an attack keeps the first on and the second off;
// both return when the use ends or is cut.
void setBalances(PlayerDirection& pd, bool one, bool two) {
  if (auto* e = pd.corpsScript1.get()) e->setEnabled(one);
  if (auto* e = pd.corpsScript2.get()) e->setEnabled(two);
}

// The common end of both mouth abilities, once the recovery has run out.
void endMouthUse(AbilityBase& a, PlayerDirection& pd, ToxicBossManag* face) {
  if (face) face->closeMouth();
  a.setEnabled(false);
  pd.Combat = false;
  pd.controlBras = pd.controlBras2 = true;
  a.time = 0;
  pd.control = false;
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(true);
  setBalances(pd, true, true);
}

} // namespace

// ---- the face -------------------------------------------------------------------------------

void ToxicBossManag::awake() { bindMethod("Init", &ToxicBossManag::Init); }

// The delayed call finds Init by the name bound in awake, so the two strings must stay the same.
void ToxicBossManag::start() { invoke("Init", kInitDelay); }

void ToxicBossManag::openMouth() {
  if (hb::LineStrip* m = mouth.get()) m->setPositions(open);
}

// Putting the whole rest shape back also wipes out the heights that the quiver has left on single
// points.
void ToxicBossManag::closeMouth() {
  if (hb::LineStrip* m = mouth.get()) m->setPositions(closed);
}

void ToxicBossManag::fixedUpdate() {
  const ennemyManag* b = behavior.get();
  const PlayerDirection* pd = b ? b->playDir.get() : nullptr;
  if (!pd) return;
  if (init) {
    // x comes first, so the angle is measured from the y axis: an aim of (0, 1) gives 0 degrees
    // and (1, 0) gives 90.
    const float a = std::atan2(pd->direction.x, pd->direction.y) * 57.29578f;
    for (auto& e : eye)
      if (hb::SceneObject* o = e.get()) o->setRotation(a);
  }
  hb::LineStrip* m = mouth.get();
  // The test for an empty line must stay ahead of the modulo below, which would otherwise divide
  // by zero.
  if (pd->Combat || !m || m->positionCount() == 0) return;
  hb::Random& r = engine().random();
  const float r1 = r.range(-2.0f, -1.46f);
  const float r2 = r.range(-0.05f, 0.05f);
  // Opening or closing may have changed the number of points since the last step: a `pos` of 5 on
  // a line that now has 4 points becomes 1.
  pos %= m->positionCount();
  const hb::Vec3 p = m->getPosition(pos);
  // One point moves per step, in height only: the sum falls between -2.05 and -1.41, while x is
  // kept.
  m->setPosition(pos, hb::Vec3{p.x, hb::clamp(r1 + r2, -3.0f, -1.4f), 0});
  pos = (pos + 1) % m->positionCount();
}

int toxicShotCount(float maxHp, float hp) {
  return attack::healthCount(maxHp, hp, kShotRatio, kMaxShots);
}

// ---- the shots ------------------------------------------------------------------------------

ToxicProjBoss::ToxicProjBoss() { options.init = InitRule::NotPlayer; }

void ToxicProjBoss::init() {
  AbilityBase::init();
  attack::fillShotPool(Shots, false, object().name());
}

void ToxicProjBoss::onDestroy() { attack::destroyShotPool(Shots); }

// The aim is captured once here, so the shots of one use leave around the same direction even if
// the boss turns between them.
void ToxicProjBoss::setUp() {
  Shot = false;
  timeRecovery = 0;
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  pd.controlBras = pd.controlBras2 = false;
  dirHit = pd.direction.normalized();
  setBalance(true);
  ToxicBossManag* face = managface.get();
  if (face) face->openMouth();
  // With a face, the health comes from the unit that the face names; the owner's own life is read
  // only without a face. A face that names no unit gives no health, hence a single shot.
  const UnitLife* u = face ? face->unit.get() : ownerLife();
  if (u) {
    // MAXHPt is the full health and MaxHp what is left of it: with 300 at full, 200 left gives 2 x
    // 300 / 200 = 3 shots, and 100 left gives 6, clamped to 4.
    numShot = toxicShotCount(u->MAXHPt, u->MaxHp);
    hb::log::debug(object().name(), ": shot ratio ",
                   u->MaxHp != 0 ? kShotRatio * u->MAXHPt / u->MaxHp : 0);
  } else {
    numShot = 1;
  }
  if (auto* h = pd.tete.get()) h->addForce({0, kHeadLift}, hb::ForceMode::Impulse);
}

// Returns false without touching `numShot` when no shot is free or a body is missing, so the same
// shot is tried again at the next multiple of AttackTime.
bool ToxicProjBoss::fire() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  hb::RigidBody* shot = attack::freeShot(Shots);
  if (!shot || !pd.main_1 || !pd.tete) return false;
  const float turn = attack::aimAngle(dirHit) + float(engine().random().range(-20, 19));
  attack::launchShot(*shot, pd.main_1->object().layer() + 2, pd.tete->position() - hb::Vec2{0, 1},
                     turn);
  // The force is relative to the shot, so the turn given at launch, spread included, decides where
  // it flies. The head's recoil below follows the captured aim without the spread.
  shot->addRelativeForce({p.PowerCheck, 0}, hb::ForceMode::Impulse);
  pd.tete->addForce(dirHit * -p.PowerCheck, hb::ForceMode::Impulse);
  --numShot;
  SoundCalcul(0, sound::toxic::kBossSpitVolume, sound::kRatio, torsoPosition(), p.sound(0),
              muted());
  return true;
}

void ToxicProjBoss::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  PlayerDirection& pd = *playMove;
  // The first test also guards the modulo against an AttackTime of 0.
  if (p.AttackTime > 0 && time % p.AttackTime == 0) {
    setBalances(pd, true, false);
    if (numShot > 0) fire();
    // Recovery starts on the step that spends the last shot. With 3 shots and an AttackTime of 40
    // they leave at 40, 80 and 120, and `Shot` keeps the multiple at 160 from starting the
    // recovery again.
    if (numShot <= 0 && !Shot) {
      Shot = true;
      startRecovery();
    }
    hitthings = hittobj = false;
    realtime = 0;
  }
  if (recoveryRunsOut()) endMouthUse(*this, pd, managface.get());
  abortIfStunned();
}

// The counter, the hit flags and the face are reset before the body is looked at, since they can
// be cleared without one. Shots already launched fly on.
void ToxicProjBoss::StunInCombat() {
  setEnabled(false);
  time = 0;
  hitArme = hitthings = hittobj = false;
  if (ToxicBossManag* face = managface.get()) face->closeMouth();
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  pd.controlBras = pd.controlBras2 = true;
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(true);
  setBalances(pd, true, true);
}

// ---- the summons ----------------------------------------------------------------------------

ToxicNewBoss::ToxicNewBoss() { options.init = InitRule::NotPlayer; }

void ToxicNewBoss::summon() {
  PlayerDirection& pd = *playMove;
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(0), muted());
  const hb::Vec2 at = pd.tete ? pd.tete->position() : torsoPosition();
  const UnitLife* own = ownerLife();
  const bool ally = own && own->Ally;
  // The side is set inside the build: the summon's life joins its side's list when it wakes.
  hb::Engine::BuildScope build(engine());
  hb::SceneObject* u = engine().instantiate(NewUnit, at);
  if (!u) {
    hb::log::warnOnce("toxic-summon", object().name(), ": no unit template '", NewUnit, "'");
    return;
  }
  // Only an ally's summon is written to; otherwise the unit keeps the side its template gives it.
  if (ally)
    if (auto* life = u->getComponent<UnitLife>()) life->Ally = true;
}

void ToxicNewBoss::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (time == 0) {
    if (numShot <= 0) {
      setEnabled(false);
    } else {
      timeRecovery = 0;
      pd.Combat = true;
      pd.controlBras = pd.controlBras2 = false;
      dirHit = pd.direction.normalized();
      setBalance(true);
      if (ToxicBossManag* face = managface.get()) {
        face->openMouth();
        if (const UnitLife* u = face->unit.get())
          hb::log::debug(object().name(), ": summon ratio ",
                         u->MaxHp != 0 ? kShotRatio * u->MAXHPt / u->MaxHp : 0);
      }
      --numShot;
    }
  }
  advance();
  if (time == p.AttackTime) {
    setBalances(pd, true, false);
    if (numShot > 0) summon();
    startRecovery();
    hitthings = hittobj = false;
    realtime = 0;
  }
  if (recoveryRunsOut()) endMouthUse(*this, pd, managface.get());
  // No stun check: a stun does not stop a summon.
}

// The budget is not given back: a use cut here was already paid for at its first step.
void ToxicNewBoss::StunInCombat() {
  setEnabled(false);
  time = 0;
  hitArme = hitthings = hittobj = false;
  if (ToxicBossManag* face = managface.get()) face->closeMouth();
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  pd.controlBras = pd.controlBras2 = true;
  setBalances(pd, true, true);
}
