/*
 * Carries out one gun use as a physics-step script and manages its bullet pool. fixedUpdate runs
 * setUp at step 0, aims until recovery begins, fires the burst at AttackTime, and when recovery
 * runs out calls endShot and then refire. Projectile and Proj share their indexes, so shoot can
 * write the record's values into the bullet it launches. Hits come back through shotReport, which
 * hands the contact to the gun for the next step to turn into rage.
 */
#include "game/player/shot_pl.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "game/core/attack/limbs.h"
#include "game/core/attack/projectil.h"
#include "game/core/attack/shot_pool.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/rage_manag.h"
#include "game/core/life/unit_life.h"
#include "game/player/combat_control.h"

namespace {

using limb::setVelocity;
using limb::turnTo;

template <class C> void enable(const hb::Ref<C>& c) {
  if (auto* p = c.get()) p->setEnabled(true);
}

} // namespace

ShotPl::ShotPl() { options.init = InitRule::Always; }

// ---- equipping ------------------------------------------------------------------------------

void ShotPl::weaponInit() {
  if (!rageManag && playMove) rageManag = playMove->getComponent<::rageManag>();
  if (poolFilled_) return;
  // Keeps the fill's result: while it is false, the next weaponInit fills again.
  poolFilled_ = attack::fillShotPool(Projectile, true, object().name());
  Proj.assign(Projectile.size(), nullptr);
  for (size_t i = 0; i < Projectile.size(); ++i) {
    hb::RigidBody* b = Projectile[i].get();
    if (!b) continue;
    Proj[i] = b->getComponent<projectil>();
    if (auto* report = b->getComponent<shotReport>()) report->gun = this;
  }
}

void ShotPl::weaponStow() {
  // A bullet's hit effect lives beside it once used: it goes with the pool.
  for (const auto& p : Proj)
    if (projectil* shot = p.get())
      if (hb::ParticleSystem* fx = shot->partPunch.get()) fx->object().setActive(false);
  attack::stowShotPool(Projectile);
}

void ShotPl::weaponRemove() {
  setEnabled(false);
  releaseBody();
  showAim(false);
}

void ShotPl::onDestroy() {
  // The effects go first, since they are reached through the bullets' own components.
  for (const auto& p : Proj)
    if (projectil* shot = p.get())
      if (hb::ParticleSystem* fx = shot->partPunch.get()) engine().destroy(&fx->object());
  if (poolFilled_) attack::destroyShotPool(Projectile);
}

// ---- the step script ------------------------------------------------------------------------

void ShotPl::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  aim();
  // A flag, not a count: two contacts before the same step add 0.4 once.
  if (hitthings) {
    hitthings = false;
    if (::rageManag* r = rageManag.get()) r->Rage += kRagePerHit;
  }
  if (time == p.AttackTime) shoot();
  // endShot must precede refire, since it disables the component that refire enables again.
  if (recoveryRunsOut()) {
    endShot();
    refire();
  }
  abortIfStunned();
}

void ShotPl::setUp() {
  PlayerDirection& pd = *playMove;
  timeRecovery = 0;
  hitArme = hitthings = hittobj = false;
  numBullet = rec().otherParam;
  pd.Combat = false; // the legs keep walking
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(false);
  pd.controlBras = false;
  dirHit = pd.direction;
  showAim(true);
}

void ShotPl::aim() {
  if (timeRecovery != 0) return; // the aim is frozen while recovering
  PlayerDirection& pd = *playMove;
  dirHit = pd.direction;
  // The shake grows with the charge: realtime 25 gives 0.2, 50 gives 0.4.
  if (time < rec().PrepTime)
    if (Cam* c = camData.get()) c->shake(kChargeShakeSteps, float(realtime) / kChargeShakeDivisor);
  const float a = attack::aimAngle(dirHit) + 90;
  turnTo(pd.main_1, a);
  turnTo(pd.bras_1, a);
  if (auto* t = targetBase.get()) t->setRotation(a);
}

void ShotPl::shoot() {
  const Punch& p = rec();
  PlayerDirection& pd = *playMove;
  if (auto* fx = PrepShot.get()) fx->object().setActive(false);
  // Replaces the parts' velocity rather than adding to it: ReculForce 10 with aim (1, 0) gives
  // (-10, 0).
  const hb::Vec2 recoil = dirHit * -p.ReculForce;
  for (const auto* part : {&pd.rb, &pd.jambe_1R, &pd.jambe_2R, &pd.tete})
    setVelocity(*part, recoil);

  const hb::Vec2 muzzle = pd.bras_1 ? pd.bras_1->position() : torsoPosition();
  const float a = attack::aimAngle(dirHit) + 90;
  hb::Random& random = engine().random();
  for (size_t i = 0; i < Projectile.size(); ++i) {
    hb::RigidBody* bullet = Projectile[i].get();
    // An active bullet is still in use and is passed over, so with too few idle ones the burst is
    // shorter.
    if (!bullet || bullet->object().activeSelf()) continue;
    projectil* shot = i < Proj.size() ? Proj[i].get() : nullptr;
    if (shot) {
      shot->Damage = p.Damage;
      shot->StunTime = p.StunTime;
      shot->knockBack = p.knockbackCenter;
    }
    // With a = 90 and SizeMax 5 the bullet leaves between 85 and 95 degrees. Muzzle offset and
    // impulse both use its own -y, so the spread turns start point and path together.
    const float rot = a + random.range(-p.SizeMax, p.SizeMax);
    attack::launchShot(*bullet, PlayerSideHitboxLayer,
                       muzzle + hb::rotate({0, -kMuzzleOffset}, rot), rot);
    if (auto* t = targetBase.get()) t->setActive(false);
    bullet->addRelativeForce({0, -p.DashForce}, hb::ForceMode::Impulse);
    // The kick adds up over the burst: at realtime 50 one bullet moves the camera 0.5 against the
    // aim, three move it 1.5.
    if (Cam* c = camData.get()) {
      hb::SceneObject& camObject = c->object();
      camObject.setPosition(camObject.position2() - dirHit * (float(realtime) / kKickDivisor));
    }
    if (shot) shot->dir = bullet->velocity();
    // A count of 3 runs 2, 1, 0 and stops after the third bullet; 0 still fires one. The sound
    // plays once, with the burst's last bullet.
    if (--numBullet <= 0) {
      SoundCalcul(0, sound::shot::kPlayerVolume, sound::kRatio, torsoPosition(), p.sound(0),
                  muted());
      break;
    }
  }
  startRecovery();
  hitthings = false;
  // Reset after the loop, which needs the charge for the camera kick.
  realtime = 0;
}

// ---- end, refire and abort ------------------------------------------------------------------

void ShotPl::releaseBody() {
  if (PlayerDirection* pd = playMove.get()) {
    pd->Combat = false;
    pd->controlBras = true;
    if (auto* j = pd->mainH_1.get()) j->setUseLimits(true);
    enable(pd->corpsScript1);
    enable(pd->corpsScript2);
    enable(pd->jambe_1);
    enable(pd->jambe_2);
  }
  // Outside the check: even without a body, the next use must begin at step 0 for setUp to run.
  time = 0;
}

void ShotPl::endShot() {
  realtime = 0;
  timeRecovery = 0;
  setEnabled(false);
  releaseBody();
  // Control is dropped on this normal end; StunInCombat and weaponRemove leave it as it is.
  if (playMove) playMove->control = false;
  showAim(false);
}

void ShotPl::refire() {
  combatControl* c = cc.get();
  if (rec().knockbackTouch > 1 && c && c->Press) {
    setEnabled(true); // the next step starts a new use
    c->stam -= kRefireStamina;
  }
}

// timeRecovery may keep its value here; setUp zeroes it before aim reads it.
void ShotPl::StunInCombat() {
  setEnabled(false);
  releaseBody();
  hitArme = hitthings = hittobj = false;
  showAim(false);
}

void ShotPl::showAim(bool on) {
  if (auto* fx = PrepShot.get()) fx->object().setActive(on);
  if (auto* t = targetBase.get()) t->setActive(on);
}

// ---- the bullets' report --------------------------------------------------------------------

void shotReport::onTriggerEnter(hb::Collider& other) {
  const int layer = object().layer();
  if (layer != PlayerSideHitboxLayer && layer != EnemySideHitboxLayer) return;
  hb::SceneObject& o = other.object();
  if (!o.compareTag(BodyPartTag)) return;
  // With no UnitLife above the touched part the victim is null, and the contact is passed on all
  // the same.
  if (ATTACK_CLASS* g = gun.get())
    g->contactEnnemy(o.getComponentInParent<UnitLife>(), other.attachedRigidbody());
}
