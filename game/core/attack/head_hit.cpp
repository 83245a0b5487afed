/*
 * Runs the head-butt as a step counter and holds the hit, pick-up and drop code that body strikes
 * share. While enabled, Head_hit sets up at step 0, winds up, drives forward, and at kEndStep
 * restores the body and resolves the hit. Collisions arrive separately through head_to:
 * recordTouch stores what was touched and moves the counter, so the next physics step becomes the
 * end step.
 */
#include "game/core/attack/head_hit.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "game/core/attack/attack_class.h"
#include "game/core/attack/limbs.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/grab_ab.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"

namespace {

using limb::setVelocity;

constexpr float kHitStun = 2;
constexpr float kShakeSteps = 7;
constexpr float kShakePower = 0.5f;
constexpr float kThrowSpeed = 50;
constexpr float kReleaseSeconds = 2;

// Accepts null, so a character without an optional part skips the change.
void setOn(hb::Component* c, bool on) {
  if (c) c->setEnabled(on);
}

void addForce(const hb::Ref<hb::RigidBody>& b, hb::Vec2 f) {
  if (auto* r = b.get()) r->addForce(f);
}

bool isWeapon(const hb::RigidBody* b) { return b && b->object().compareTag(WeaponTag); }

} // namespace

namespace body_strike {
int hitLayerOf(int layer) {
  return layer == PlayerSideLayer || layer == EnemySideLayer ? layer + 2 : layer;
}
} // namespace body_strike

// ---- BodyStrike ------------------------------------------------------------------------------

void BodyStrike::awake() { bindMethod("retournLayer", &BodyStrike::retournLayer); }

// References that are already set are kept. partPunch is only a view into the weaponList's
// storage, which must therefore outlive its use here.
void BodyStrike::start() {
  hb::Engine& e = engine();
  if (!source) source = e.findFirst<hb::AudioSource>();
  if (!camData) camData = e.findFirst<Cam>();
  if (partPunch.empty())
    if (weaponList* w = e.findFirst<weaponList>()) partPunch = w->particleEffect;
}

// All kinds of touch share knockBody, so the flags tell the end step how to treat that body.
// Nothing is applied here; the contact only leaves a record.
bool BodyStrike::recordTouch(const hb::Collision& c, bool bodyPartCounts) {
  if (!acceptsTouch() || !c.collider) return false;
  hb::SceneObject& other = c.object();
  bool recorded = false;
  if (other.compareTag(BodyPartTag) && bodyPartCounts) {
    hitthings = true;
    objectInfo = other.getComponentInParent<UnitLife>();
    knockBody = c.rigidbody;
    recorded = true;
  }
  if (other.compareTag(ObjectTag)) {
    hittobj = true;
    knockBody = c.rigidbody;
    hb::log::debug(object().name(), ": strike touched the object ", other.name());
    recorded = true;
  }
  if (other.compareTag(WeaponTag)) {
    hitArme = true;
    knockBody = c.rigidbody;
    hb::log::debug(object().name(), ": strike touched the weapon ", other.name());
    recorded = true;
  }
  // This also closes the touch window. For the head-butt, touches count at steps 4 to 48; a record
  // sets 49, so further contacts are refused and the next step, 50, resolves it.
  if (recorded) time = endStep() - 1;
  return recorded;
}

// The flag is cleared before the early returns, so a hit whose victim is gone cannot stay pending
// into the next use.
void BodyStrike::hitBlock() {
  const bool hit = hitthings;
  hitthings = false;
  if (!hit) return;
  UnitLife* victim = objectInfo.get();
  if (!victim) {
    // A body part with no life above it: nothing to stun or colour; counted as a miss.
    hb::log::warnOnce("body-strike-no-victim", object().name(),
                      ": touched a body part with no life; counted as a miss");
    return;
  }
  // playMove is not tested here: the caller must hold a live one, as Head_hit::fixedUpdate checks
  // before it reaches finish.
  PlayerDirection& pd = *playMove;
  if (const hb::RigidBody* b = knockBody.get())
    attack::takeHitParticle(partPunch, victim->col, b->position());
  // Mixes the live aim with the aim stored in dirHit. With both at (1, 0) the owner gets (50, 0) -
  // (100, 0) = (-50, 0) and bounces back; turning away during the move changes the recoil.
  const hb::Vec2 recoil = pd.direction * 50 - dirHit * 100;
  setVelocity(pd.rb, recoil);
  setVelocity(pd.rb2, recoil);
  // The torso is written first: if the touched body is the torso itself, the later write stands
  // and it leaves at 50 instead of 100 times dirHit.
  setVelocity(victim->centre, dirHit * 100);
  setVelocity(knockBody, dirHit * 50);
  victim->StunActivate(kHitStun);
  if (Cam* cam = camData.get()) cam->shake(kShakeSteps, kShakePower);
}

void BodyStrike::pickUpBlock() {
  if (!hitArme) return;
  // Picked up once: the flag would otherwise repeat the pick-up at every later end step, on
  // whatever body was touched last.
  hitArme = false;
  hb::RigidBody* weapon = knockBody.get();
  PlayerDirection& pd = *playMove;
  hb::RigidBody* foot = pd.Pied1.get();
  // knockBody can be null or lack the weapon tag even though hitArme was set. The pick-up is then
  // dropped, not retried, as the flag is already cleared.
  if (!isWeapon(weapon) || !foot) return;
  pd.controlArme = true;
  pd.controlBras = false;
  hb::SceneObject& w = weapon->object();
  // The weapon stays inactive while its collider, pose and hinge change, and comes back only when
  // all of them are set.
  w.setActive(false);
  if (auto* box = w.getComponent<hb::BoxCollider>()) box->setTrigger(true);
  // Placed on the foot before the hinge takes its anchors from the pose.
  w.setPosition(foot->position());
  w.setRotation(foot->rotation());
  if (auto* j = w.getComponent<hb::HingeJoint>()) {
    j->setConnectedBody(foot);
    j->setUseLimits(true);
    j->setEnabled(true);
  }
  w.setActive(true);
  pd.GrabArme = true;
  pd.arme = weapon;
}

hb::RigidBody* BodyStrike::weaponToDrop() const {
  if (hb::RigidBody* b = knockBody.get(); isWeapon(b)) return b;
  if (const PlayerDirection* pd = playMove.get())
    if (hb::RigidBody* held = pd->arme.get(); isWeapon(held)) return held;
  return nullptr;
}

// The two halves are independent: with no weapon found the controller still gets its arm back, and
// with no controller a touched weapon is still freed.
void BodyStrike::lauchArme() {
  PlayerDirection* pd = playMove.get();
  if (pd) pd->controlArme = false;
  if (hb::RigidBody* weapon = weaponToDrop()) {
    hb::SceneObject& w = weapon->object();
    w.setActive(false);
    if (auto* box = w.getComponent<hb::BoxCollider>()) box->setTrigger(false);
    w.setLayer(LooseObjectLayer);
    if (auto* j = w.getComponent<hb::HingeJoint>()) {
      j->setEnabled(false);
      j->setConnectedBody(nullptr);
      j->setUseLimits(false);
    }
    w.setActive(true);
    if (pd && pd->arme.get() == weapon) pd->arme.reset();
  }
  if (pd) {
    pd->controlBras = true;
    pd->GrabArme = false;
  }
  hitArme = false;
}

// Called by name through invoke, so the string bound in awake and the one used in LaunchObject
// must stay equal.
void BodyStrike::retournLayer() {
  if (hb::RigidBody* b = AEnlever.get()) b->object().setLayer(LooseObjectLayer);
}

// ---- Head_hit --------------------------------------------------------------------------------

void Head_hit::fixedUpdate() {
  PlayerDirection* pdp = playMove.get();
  // setUp, finish and the steps below use these references unchecked. The hands, feet and body
  // scripts are optional and are tested at each use.
  if (!pdp || !pdp->rb || !pdp->rb2 || !pdp->tete) return;
  PlayerDirection& pd = *pdp;
  hb::RigidBody& head = *pd.tete;
  hb::SceneObject& ho = head.object();

  if (time == 0) setUp(pd);
  ++time;
  // Reached when the wind-up has run its full length. The hit layer is read again from the hand,
  // so a change of side during the wind-up counts: a hand on layer 10 puts the head on 12.
  if (time == kWindUpSteps + 1) {
    if (pd.main_1) ho.setLayer(body_strike::hitLayerOf(pd.main_1->object().layer()));
    pd.rb->setFreezeRotation(false);
    setOn(pd.corpsScript2.get(), false);
  }
  if (time <= kWindUpSteps) {
    head.addForce(dirHit * -interM, hb::ForceMode::Impulse);
    pd.rb->setVelocity(dirHit * -interM);
    setVelocity(pd.Pied1, dirHit * interM);
    setVelocity(pd.Pied2, dirHit * interM);
    // The swelling compounds: after all 14 steps the head is 1.02^14, about 1.32 times its first
    // size. finish writes the saved scale back instead of undoing the factors.
    ho.setLocalScale(ho.localScale() * kSwell);
  } else {
    // The forces on the head and on rb cancel out: with dashPower 300 and dirHit (1, 0) they are
    // (300, 100) and (-300, -100). The advance comes from moving rb2, here at 300 / 3 = 100 units
    // per second whatever the step length.
    head.addForce({dashPower * dirHit.x, dashPower * dirHit.y + 100});
    const float dt = engine().time().fixedDeltaTime;
    pd.rb2->movePosition(pd.rb2->position() + dirHit * (dashPower / 3 * dt));
    pd.rb->addForce({-dashPower * dirHit.x, -100 - dashPower * dirHit.y});
    addForce(pd.main_1, dirHit * -dashPower);
    addForce(pd.main_2, dirHit * -dashPower);
  }
  // Testing for equality is enough, because recordTouch stops one step short of kEndStep and the
  // counter cannot jump over it.
  if (time == kEndStep) finish(pd);
}

void Head_hit::setUp(PlayerDirection& pd) {
  pd.Combat = true;
  pd.controlBras = false;
  // The steps push along this copy and not the live aim, so turning does not steer the move.
  // LaunchObject writes the same field.
  dirHit = pd.direction;
  hb::SceneObject& ho = pd.tete->object();
  // Must be saved before the first wind-up step, which already enlarges the head.
  size = ho.localScale();
  size_Y = size.y;
  setOn(pd.corpsScript1.get(), false);
  pd.rb->setFreezeRotation(true);
  ho.setLayer(body_strike::hitLayerOf(ho.layer()));
}

// Relies on the scale saved by setUp. hitBlock comes last, so the hit is resolved after the head
// has its size and layer back.
void Head_hit::finish(PlayerDirection& pd) {
  setEnabled(false);
  pd.Combat = false;
  pd.controlBras = true;
  // Zero is what makes the next enable run setUp; any other value would resume in the middle of a
  // move.
  time = 0;
  hb::SceneObject& ho = pd.tete->object();
  ho.setLocalScale(size);
  // Back to the body's own layer, read from the hand: a death (corpse layer) or a change of
  // side during the move is taken as it stands, never "hit layer - 2" of a layer since changed.
  if (pd.main_1)
    ho.setLayer(pd.main_1->object().layer());
  else if (ho.layer() == PlayerSideHitboxLayer || ho.layer() == EnemySideHitboxLayer)
    ho.setLayer(ho.layer() - 2);
  setOn(pd.corpsScript1.get(), true);
  setOn(pd.corpsScript2.get(), true);
  hitBlock();
}

void Head_hit::LaunchObject() {
  if (const PlayerDirection* pd = playMove.get()) dirHit = pd->direction;
  hittobj = false;
  // The held object is read after the script is switched off, so disabling it must leave
  // grabObject in place for the throw to happen.
  if (grab_ab* g = grabScript.get()) {
    g->setEnabled(false);
    if (hb::RigidBody* held = g->grabObject.get()) {
      // The speed scales with the length of the aim: (0.6, 0.8) has length 1 and gives (30, 40),
      // which is 50 units/s.
      held->setVelocity(dirHit * kThrowSpeed);
      AEnlever = held;
    }
  }
  invoke("retournLayer", kReleaseSeconds);
}

void Head_hit::PunchSound() { limb::playOneOf(source.get(), punch, engine().random()); }

// The layer gates body parts only; objects and weapons are passed on from any layer. Contacts made
// while the move is idle are refused by the step window in recordTouch.
void head_to::onCollisionEnter(const hb::Collision& c) {
  Head_hit* h = head_data.get();
  if (!h) return;
  const int l = object().layer();
  h->recordTouch(c, l == PlayerSideHitboxLayer || l == EnemySideHitboxLayer);
}
