/*
 * Runs the shared course of an ability use, from taking over the body to handing it back, next to
 * free helpers for sound, particles and counts. fixedUpdate drives commonStep, where the counter
 * time decides what each step does. The contact callbacks hurt nobody themselves: they store the
 * touched body and a flag and move time, and resolve reads them in the next step. endUse, endThrow
 * and abortUse put time back to 0, the value that makes the next use begin with its set-up.
 */
#include "game/core/attack/attack_class.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "game/core/attack/limbs.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"
#include "game/core/records/shared_records.h"

namespace attack {

// The negated test also catches a ratio that is not a number and keeps the division away from 0.
// With ratio 400 and a squared distance of 100 the raw volume is 0.75; beyond a squared distance
// of 400 it would turn negative, and the clamp holds it at minVolume.
float distanceVolume(float d2, float ratio, float minVolume, float maxVolume) {
  if (!(ratio > 0)) return minVolume;
  return hb::clamp(1.0f - d2 / ratio, minVolume, maxVolume);
}

bool listeningPoint(const Cam* cam, hb::Vec2& out) {
  if (!cam) return false;
  out = cam->object().position2();
  return true;
}

void playAt(hb::AudioSource* source, const Cam* cam, float minVolume, float maxVolume, float ratio,
            hb::Vec2 pos, const hb::ClipPtr& clip, bool mute) {
  hb::Vec2 ear;
  if (mute || !source || !clip || !listeningPoint(cam, ear)) return;
  source->playOnce(clip, distanceVolume((pos - ear).sqrMagnitude(), ratio, minVolume, maxVolume));
}

void playOneAt(hb::AudioSource* source, const Cam* cam, const ListSounds& clips, hb::Vec2 pos,
               float ratio, float maxVolume, hb::Random& random) {
  hb::Vec2 ear;
  if (effectsMuted(source) || !listeningPoint(cam, ear)) return;
  const float v = distanceVolume((pos - ear).sqrMagnitude(), ratio, 0, maxVolume);
  if (v <= sound::kInaudible) return;
  if (hb::ClipPtr clip = clips.pick(random)) source->playOnce(clip, v);
}

bool effectsMuted(const hb::AudioSource* source) { return !source || source->priority != 128; }

// An inactive object is the mark of a free particle system, so an entry becomes available again
// only once something deactivates its object.
hb::ParticleSystem* takeHitParticle(std::span<const hb::Ref<hb::ParticleSystem>> pool, hb::Color c,
                                    hb::Vec2 pos) {
  for (const auto& ref : pool) {
    hb::ParticleSystem* p = ref.get();
    if (!p || p->object().activeSelf()) continue;
    p->startColor = c;
    // Placed before it wakes: the burst is emitted where the system stands when activated.
    p->object().setPosition(hb::Vec3{pos, 0});
    p->object().setActive(true);
    return p;
  }
  return nullptr;
}

float aimAngle(hb::Vec2 d) { return std::atan2(d.y, d.x) * 57.29578f; }

int sideHitLayer(bool ally) { return ally ? PlayerSideHitboxLayer : EnemySideHitboxLayer; }

// With maxHp 100, factor 1 and most 5, a health of 30 gives 3.33 and so 3, while a health of 10
// gives 10 and is cut to 5. At full health with factor 0.5 the conversion yields 0, which the
// final clamp raises to 1.
int healthCount(float maxHp, float hp, float factor, int most) {
  if (!(hp > 0) || !std::isfinite(maxHp)) return 1;
  const float raw = maxHp / hp * factor;
  // Tested before the conversion: a ratio past an int's range has no int value.
  if (!(raw < float(most))) return most;
  return std::clamp(int(raw), 1, most);
}

} // namespace attack

// ---- initialisation and the operations -------------------------------------------------

void AbilityBase::awake() { bindMethod("combo", &AbilityBase::combo); }

void AbilityBase::start() {
  // Skipping init leaves source, camData and partPunch as they were. While they are empty the
  // helpers stay quiet: no source counts as muted, and without a camera there is no shake.
  if (options.init == InitRule::NotPlayer && playMove && playMove->joueur) return;
  init();
}

void AbilityBase::init() {
  hb::Engine& e = engine();
  source = e.findFirst<hb::AudioSource>();
  camData = e.findFirst<Cam>();
  // Cleared first, so a scene without a weaponList leaves an empty pool. The span only views the
  // register's storage, so particleEffect must not be resized or destroyed while abilities use it.
  partPunch = {};
  if (weaponList* w = e.findFirst<weaponList>()) partPunch = w->particleEffect;
}

void AbilityBase::combo() { setEnabled(true); }

// With an AttackTime of 20 this sets time to 19; the next step advances it to 20 and resolves.
// AttackTime has to be above 1, since a time of 0 would run the set-up again and clear the flag
// just set. A later contact before that step replaces the victim.
void AbilityBase::contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) {
  objectInfo = objData;
  knockBody = rbColl;
  hitthings = true;
  if (DataPunch) time = DataPunch->AttackTime - 1;
}

void AbilityBase::contactSol(hb::Vec2, hb::RigidBody*) {}

// Shares knockBody and the time jump with contactEnnemy, but sets only hittobj, so on its own it
// resolves as a miss that still pushes the object.
void AbilityBase::contactObject(hb::RigidBody* rbColl) {
  knockBody = rbColl;
  hittobj = true;
  if (DataPunch) time = DataPunch->AttackTime - 1;
  hb::log::debug(object().name(), ": ability touched an object");
}

void AbilityBase::StunInCombat() { abortUse(); }

void AbilityBase::SoundCalcul(float MinVolume, float MaxVolume, float RatioDistance,
                              hb::Vec2 PosCentre, const hb::ClipPtr& sf, bool Mute) {
  attack::playAt(source.get(), camData.get(), MinVolume, MaxVolume, RatioDistance, PosCentre, sf,
                 Mute);
}

// ---- the common step script ----------------------------------------------------------------

void AbilityBase::fixedUpdate() { commonStep(); }

// With PrepTime 10 and AttackTime 20, steps 1 to 9 wind up and steps 10 to 20 strike, the last one
// just before resolving. The equality tests fire once as the counter passes, so a contact that
// jumps over PrepTime also skips the wind-up sound.
void AbilityBase::commonStep() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) {
    setUpCommon();
    onSetUp();
  }
  // Advanced before the tests below, so they see 1 in the first step of a use, and a HitboxTime or
  // PrepTime of 0 would match nothing.
  advance();
  if (time == p.HitboxTime) setHitBox(true);
  if (time == p.PrepTime) windUpSound();
  if (time < p.PrepTime)
    windUpPose();
  else if (timeRecovery == 0)
    strikePose();
  if (time == p.AttackTime) resolve();
  // Runs in the resolving step too, so a RecoveryTime of 5 falls to 4 at once and the use ends
  // three steps later.
  recoveryTick();
  // Last, so a stun overrides whatever this step has just done to the body.
  abortIfStunned();
}

bool AbilityBase::ready() const {
  return DataPunch != nullptr && playMove.get() != nullptr && playMove->rb.get() != nullptr;
}

UnitLife* AbilityBase::ownerLife() const { return playMove ? playMove->Char.get() : nullptr; }

hb::Vec2 AbilityBase::torsoPosition() const {
  if (playMove && playMove->rb) return playMove->rb->position();
  return object().position2();
}

bool AbilityBase::readyOrOff(std::string_view onceKey, std::string_view what) {
  if (ready()) return true;
  hb::log::warnOnce(onceKey, object().name(), ": ", what,
                    " without its record or body; switched off");
  setEnabled(false);
  time = 0;
  return false;
}

// Requires playMove. objectInfo and knockBody keep their values from the previous use; only the
// cleared flags tell that they are stale, so test the flags before using them.
void AbilityBase::beginUse() {
  hitthings = hittobj = hitArme = false;
  timeRecovery = 0;
  playMove->Combat = true;
}

void AbilityBase::setUpCommon() {
  beginUse();
  PlayerDirection& pd = *playMove;
  pd.controlBras = false;
  if (options.takeArm2) pd.controlBras2 = false;
  setHandLimits(false);
  setBalance(true);
  // The aim is taken once here, so steering during the use does not bend the knockback, which
  // reads dirHit at resolution.
  dirHit = pd.direction.normalized();
  if (options.hitBoxOnSideLayer)
    if (hb::SceneObject* box = hitBoxObject()) box->setLayer(sideHitLayer());
}

void AbilityBase::setHitBox(bool on) {
  if (hb::SceneObject* box = hitBoxObject()) box->setActive(on);
}

void AbilityBase::setHandLimits(bool on) {
  if (!playMove) return;
  if (auto* j = playMove->mainH_1.get()) j->setUseLimits(on);
  if (auto* j = playMove->mainH_2.get()) j->setUseLimits(on);
}

void AbilityBase::setBalance(bool on) {
  if (playMove)
    if (auto* e = playMove->corpsScript1.get()) e->setEnabled(on);
}

int AbilityBase::sideHitLayer() const {
  const UnitLife* life = ownerLife();
  return attack::sideHitLayer(life && life->Ally);
}

void AbilityBase::giveBack() { setHandLimits(true); }

void AbilityBase::windUpSound() {
  if (options.windUpMaxVolume <= 0) return;
  SoundCalcul(0, options.windUpMaxVolume, options.soundRatio, torsoPosition(), rec().sound(0),
              muted());
}

void AbilityBase::impactSound() {
  SoundCalcul(0, sound::kFull, options.soundRatio, torsoPosition(), rec().sound(1), muted());
}

// The body is given back before the outcome is known, so hit and miss both leave the hands
// limited, the balance on and the hit box off. During recovery time runs on past AttackTime, which
// keeps this from running twice in one use.
void AbilityBase::resolve() {
  giveBack();
  setBalance(true);
  setHitBox(false);
  // A body part with no life above it is reported with no victim: resolved as a miss, so the
  // use cannot be left waiting for a resolution step that has passed.
  if (hitthings && !objectInfo)
    hb::log::warnOnce("ability-no-victim", object().name(),
                      ": touched a body part with no life; counted as a miss");
  const bool hit = hitthings && objectInfo;
  if (!hit) {
    // With the option off, nothing here ends a missed use or starts its recovery; the derived
    // ability has to do it.
    if (options.missEndsAtAttack) endUse(false);
  } else {
    landHit();
    onHit();
  }
  if (hittobj) {
    knockTouched(options.objectPushSpeed);
    hittobj = false;
  }
  hitthings = false;
  realtime = 0;
}

// The order matters when the touched body is also the victim's centre: the second velocity
// replaces the first, so knockbackTouch is what remains.
void AbilityBase::landHit() {
  knockCentre();
  impactSound();
  knockTouched(rec().knockbackTouch);
  hurtVictim();
  startRecovery();
  hitParticle();
  if (options.shake) shakeCamera();
}

void AbilityBase::knockCentre() {
  UnitLife* v = objectInfo.get();
  if (v && v->entier)
    if (auto* c = v->centre.get()) c->setVelocity(dirHit * rec().knockbackCenter);
}

void AbilityBase::knockTouched(float speed) {
  if (auto* b = knockBody.get()) b->setVelocity(dirHit * speed);
}

void AbilityBase::hurtVictim() {
  // The reference is read again after the damage instead of reusing v, since v may no longer be
  // valid by then.
  if (UnitLife* v = objectInfo.get()) {
    v->ApplyDamage(rec().Damage);
    // ApplyDamage may end the character; the stun still goes to the same component.
    if (UnitLife* still = objectInfo.get()) still->StunActivate(rec().StunTime);
  }
}

// Needs both the victim, for its colour, and the touched body, for the place; with either gone the
// hit simply shows no particle.
void AbilityBase::hitParticle() {
  const UnitLife* v = objectInfo.get();
  const hb::RigidBody* b = knockBody.get();
  if (!v || !b) return;
  attack::takeHitParticle(partPunch, v->col, b->position());
}

void AbilityBase::shakeCamera() {
  if (Cam* c = camData.get()) c->shake(rec().CheckTime, rec().PowerCheck);
}

void AbilityBase::startRecovery() {
  // Below 2 the count would never reach the end; records refuse such values.
  timeRecovery = std::max(rec().RecoveryTime, 2);
}

// Started at 3, the count falls to 2 and then to 1, where it reports true and is set to 0. The 0
// makes later calls return false, so the end is reported once per recovery.
bool AbilityBase::recoveryRunsOut() {
  if (timeRecovery <= 0) return false;
  --timeRecovery;
  if (timeRecovery != 1) return false;
  timeRecovery = 0;
  return true;
}

bool AbilityBase::recoveryTick() {
  if (!recoveryRunsOut()) return false;
  endUse(true);
  return true;
}

// Leaves balance, hand limits and hit box untouched; resolve has already restored them on the
// normal path, and abortUse does so itself. Without playMove only the ability's own state is
// reset.
void AbilityBase::endUse(bool releaseControl) {
  setEnabled(false);
  if (PlayerDirection* pd = playMove.get()) {
    pd->Combat = false;
    pd->controlBras = true;
    // An ability that never took the second arm leaves it as it found it: the punches and the
    // blast give back only the arm they drive, and the second may belong to someone else.
    if (options.takeArm2) pd->controlBras2 = true;
    if (releaseControl) pd->control = false;
  }
  time = 0;
  timeRecovery = 0;
}

// Unlike endUse this dereferences playMove unchecked, so call it only when ready() holds. It
// leaves timeRecovery, control and the limits of the second hand as they are.
void AbilityBase::endThrow(bool balanceOn) {
  setEnabled(false);
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  pd.controlBras = pd.controlBras2 = true;
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(true);
  time = 0;
  if (balanceOn) setBalance(true);
}

// May come at any point of a use, so everything the set-up could have taken is restored, whatever
// had been reached. The hit box is a separate object that disabling the ability does not switch
// off. giveBack is virtual, so a derived ability returns its own extras here as well.
void AbilityBase::abortUse() {
  endUse(false);
  setBalance(true);
  hitArme = hitthings = hittobj = false;
  setHitBox(false);
  giveBack();
}

bool AbilityBase::abortIfStunned() {
  const UnitLife* life = ownerLife();
  if (!life || !life->stun) return false;
  // Called through the virtual operation, so an ability with its own abort replaces abortUse here.
  StunInCombat();
  return true;
}

void AbilityBase::PunchSound() { limb::playOneOf(source.get(), punch, engine().random()); }

void AbilityBase::playRandom(std::span<const hb::ClipPtr> clips, float ratio, float maxVolume) {
  if (clips.empty() || !source) return;
  // The draw includes both ends, hence the size minus 1; the test for an empty list above keeps
  // the upper end from becoming -1.
  const hb::ClipPtr& c = clips[size_t(engine().random().range(0, int(clips.size()) - 1))];
  hb::Vec2 ear;
  if (!c || !attack::listeningPoint(camData.get(), ear)) return;
  source->playOnce(
      c, attack::distanceVolume((torsoPosition() - ear).sqrMagnitude(), ratio, 0, maxVolume));
}
