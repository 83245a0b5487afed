/*
 * Holds three components that share no state: an aimed shot, a weak point and a character copier.
 * smallShot runs on a step counter: the arm follows the player until PrepTime, then holds the aim
 * taken at set-up, fires at AttackTime and is freed at RecoveryTime or by a stun. WeakPoint
 * answers a body or weapon contact with damage and a counted spell of changed DamageRes. multiply
 * copies its character on a repeating timer until a cap is reached.
 */
#include "game/abilities/enemy/small_shot.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/dash.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/limbs.h"
#include "game/core/attack/shot_pool.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"

using limb::turnTo;

// ---- smallShot --------------------------------------------------------------------------------

void smallShot::start() {
  // A second call would fill the pool again.
  if (started_) return;
  started_ = true;
  source = engine().findFirst<hb::AudioSource>();
  camData = engine().findFirst<Cam>();
  attack::fillShotPool(Projectile, true, object().name());
}

void smallShot::onDestroy() { attack::destroyShotPool(Projectile); }

void smallShot::setUp() {
  PlayerDirection& pd = *playMove;
  ennemyManag* ai = ennemyData.get();
  player = ai ? ai->player.get() : nullptr;
  if (hb::ParticleSystem* ps = PrepShot.get()) ps->object().setActive(true);
  SoundCalcul(0, sound::shot::kChargeVolume, sound::kRatio, torsoPosition(), rec().sound(1),
              muted());
  pd.Combat = true;
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(false);
  pd.controlBras = false;
  dirHit = pd.direction;
  if (hb::SpriteView* s = target.get()) s->object().setActive(true);
  if (hb::RigidBody* hand = pd.main_1.get()) {
    DefaultDrag = hand->linearDrag();
    hand->setLinearDrag(kAimDrag);
  }
  if (ai && ai->player && ai->ennemy) {
    const hb::Vec3 d = ai->player->position() - ai->ennemy->position();
    // Both sides are squares, so no root is needed. The random draw is made only within range, and
    // the dash then still needs an owner in control.
    if (d.x * d.x + d.y * d.y + d.z * d.z < kDashRange2 && engine().random().range(0, 9) <= 4 &&
        pd.control)
      if (dash* move = dash_.get()) move->setEnabled(true);
  }
  setBalance(true);
  if (auto* b = pd.corpsScript2.get()) b->setEnabled(true);
  // Cleared last because the dash test above reads it.
  pd.control = false;
}

void smallShot::fire() {
  PlayerDirection& pd = *playMove;
  if (hb::ParticleSystem* ps = PrepShot.get()) ps->object().setActive(false);
  // The recoil runs from the hand back towards the upper arm: a hand 2 to the right of it with
  // ReculForce 3 sets the torso to (-6, 0). It comes before the search for a shot, so it happens
  // even when none is free.
  if (pd.main_1 && pd.bras_1)
    pd.rb->setVelocity((pd.main_1->position() - pd.bras_1->position()) * -rec().ReculForce);
  hb::RigidBody* shot = attack::freeShot(Projectile);
  if (!shot || !pd.main_1 || !pd.bras_1) return;
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(0), muted());
  // The shot starts at the upper arm but takes the hand's rotation. Its layer is the hand's plus
  // 2, so a hand on the enemies' body layer 10 sends it out on their hit layer 12.
  attack::launchShot(*shot, pd.main_1->object().layer() + 2, pd.bras_1->position(),
                     pd.main_1->rotation());
  if (hb::SpriteView* s = target.get()) s->object().setActive(false);
  shot->addRelativeForce({0, -rec().DashForce}, hb::ForceMode::Impulse);
}

void smallShot::freeArm() {
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  pd.controlBras = true;
  if (auto* j = pd.mainH_1.get()) j->setUseLimits(true);
  time = 0;
  // Lifts the rotation freeze that fixedUpdate puts on the hand from PrepTime; without this the
  // hand would stay locked after the use.
  for (hb::RigidBody* b : {pd.main_1.get(), pd.bras_1.get()})
    if (b) b->setConstraints(hb::kFreezeNone);
}

void smallShot::end() {
  setEnabled(false);
  freeArm();
}

void smallShot::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  ++time;
  PlayerDirection& pd = *playMove;
  if (time < p.PrepTime) {
    if (hb::SceneObject* t = player.get()) {
      const hb::Vec2 d = t->position2() - pd.rb->position();
      // The added 90 points a limb's own -y at the player: one straight to the right gives 0 + 90,
      // which turns "down" into "right".
      const float a = std::atan2(d.y, d.x) * 57.29578f + 90;
      turnTo(pd.main_1, a);
      turnTo(pd.bras_1, a);
    }
  } else {
    // From PrepTime the player's position no longer matters; the arm holds the direction stored at
    // time 0.
    const float a = attack::aimAngle(dirHit) + 90;
    turnTo(pd.main_1, a);
    turnTo(pd.bras_1, a);
    if (hb::RigidBody* hand = pd.main_1.get()) {
      hand->addRelativeForce({0, kHandLift});
      hand->setFreezeRotation(true);
    }
  }
  // Fired after the arm was turned in this step, since the shot copies the hand's rotation.
  if (time == p.AttackTime) fire();
  // Measured on the same counter as AttackTime, not from the shot: 40 and 60 leave 20 steps after
  // firing. A RecoveryTime below AttackTime would reset the counter before fire() is reached.
  if (time == p.RecoveryTime) end();
  abortIfStunned();
}

void smallShot::StunInCombat() {
  setEnabled(false);
  if (hb::SpriteView* s = target.get()) s->object().setActive(false);
  if (hb::ParticleSystem* ps = PrepShot.get()) ps->object().setActive(false);
  if (playMove) freeArm();
  // Covers the case without playMove, where freeArm and its own reset are skipped.
  time = 0;
}

// ---- WeakPoint --------------------------------------------------------------------------------

void WeakPoint::TouchWeakPoint() {
  UnitLife* c = charac.get();
  if (!c) return;
  // Changed before the damage, so the opening touch is already dealt under this value.
  c->DamageRes = 1;
  c->ApplyDamage(kTouchDamage);
  // A new touch restarts the count instead of adding to it.
  time = kOpenSteps;
  setEnabled(true);
  if (hb::SceneObject* e = Effect.get()) e->setActive(true);
}

void WeakPoint::fixedUpdate() {
  // A count of 3 goes 2, 1, 0 and closes on the third step; a count already at 0 closes on the
  // first.
  if (--time > 0) return;
  setEnabled(false);
  if (UnitLife* c = charac.get()) c->DamageRes = kClosedRes;
}

void WeakPoint::onCollisionEnter(const hb::Collision& c) {
  if (!c.collider) return;
  hb::SceneObject& other = c.object();
  hb::log::debug("weak point '", object().name(), "' hit by '", other.name(), "'");
  if (other.compareTag(BodyPartTag)) TouchWeakPoint();
  const int layer = object().layer();
  // The layer tested is the weak point's own: a colliding weapon counts only while it sits on a
  // hit layer. Body parts, and weapons arriving through a trigger, have no such condition.
  if (other.compareTag(WeaponTag) &&
      (layer == PlayerSideHitboxLayer || layer == EnemySideHitboxLayer)) {
    hb::log::debug("weak point '", object().name(), "' struck by a weapon");
    TouchWeakPoint();
  }
}

void WeakPoint::onTriggerEnter(hb::Collider& other) {
  hb::SceneObject& o = other.object();
  hb::log::debug("weak point '", object().name(), "' entered by tag '", o.tag(), "' on layer ",
                 object().layer());
  if (o.compareTag(BodyPartTag)) TouchWeakPoint();
  if (o.compareTag(WeaponTag)) {
    hb::log::debug("weak point '", object().name(), "' entered by a weapon");
    TouchWeakPoint();
  }
}

// ---- multiply ---------------------------------------------------------------------------------

void multiply::awake() { bindMethod("Multiplay", &multiply::Multiplay); }

// The name must match the one bound in awake. The first copy comes after a full period, not at
// once.
void multiply::start() { invokeRepeating("Multiplay", kPeriod, kPeriod); }

void multiply::Multiplay() {
  hb::SceneObject* c = character.get();
  if (!c) return;
  // Counts the multipliers of the whole scene, this one included, so all characters share one cap.
  if (engine().findAll<multiply>().size() >= size_t(kMaxLive)) {
    hb::log::warnOnce("multiply-cap", object().name(), ": ", kMaxLive,
                      " multipliers live; no more copies");
    return;
  }
  engine().instantiate(*c, c);
}
