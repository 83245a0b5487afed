#include "game/player/melee_power.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

MeleePower::MeleePower() { options.init = InitRule::Always; }

void MeleePower::awake() {
  AbilityBase::awake();
  bindMethod("SliceBody", &MeleePower::SliceBody);
}

void MeleePower::contactEnnemy(UnitLife* objData, hb::RigidBody* rbColl) {
  if (rbColl && rbColl->object().compareTag(WeaponTag))
    hitArme = true;
  else
    objectInfo = objData;
  knockBody = rbColl;
  hitthings = true;
  SliceBodyv = true;
}

void MeleePower::contactObject(hb::RigidBody* rbColl) {
  knockBody = rbColl;
  hittobj = true;
}

void MeleePower::clearContacts() {
  hitthings = hittobj = hitArme = false;
  SliceBodyv = false;
}

void MeleePower::alignToHand() {
  if (!rb || !playMove) return;
  if (auto* hand = playMove->main_1.get()) limb::turnTo(rb, hand->rotation());
}

void MeleePower::enableHitBox(bool on) {
  if (auto* c = hitBox.get()) c->setEnabled(on);
}

void MeleePower::setTrail(bool on) {
  if (auto* t = Trail.get()) t->setActive(on);
}

void MeleePower::setHandLimit(bool on) {
  if (playMove)
    if (auto* j = playMove->mainH_1.get()) j->setUseLimits(on);
}

void MeleePower::playOneOf(int first, int count) {
  const int k = engine().random().range(first, first + count - 1);
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(size_t(k)), muted());
}

hb::Vec2 MeleePower::ownVelocity() const { return rb ? rb->velocity() : hb::Vec2{}; }

hb::Vec2 MeleePower::handVelocity() const {
  return playMove && playMove->main_1 ? playMove->main_1->velocity() : hb::Vec2{};
}

void MeleePower::setVelocity(const hb::Ref<hb::RigidBody>& b, hb::Vec2 v) {
  if (auto* body = b.get()) body->setVelocity(v);
}

void MeleePower::halveVelocity(const hb::Ref<hb::RigidBody>& b) {
  if (auto* body = b.get()) body->setVelocity(body->velocity() * 0.5f);
}

void MeleePower::weaponRemove() {
  if (!playMove) return;
  PlayerDirection& pd = *playMove;
  pd.controlBras = true;
  pd.controlBras2 = true;
  setHandLimit(true);
  pd.controlArme = false;
  pd.Combat = false;
}

bool MeleePower::processContact() {
  if (!SliceBodyv) return false;
  SliceBodyv = false;
  if (hitArme)
    clash();
  else if (Slash)
    hitVictim();
  return true;
}

void MeleePower::clashBack(int firstClip, int clipCount) {
  PlayerDirection& pd = *playMove;
  if (auto* b = knockBody.get()) attack::takeHitParticle(partPunch, {0, 0, 0, 1}, b->position());
  setVelocity(pd.rb, dirHit * -kClashRecoil);
  setVelocity(pd.rb2, dirHit * -kClashRecoil);
  playOneOf(firstClip, clipCount);
}

void MeleePower::endUse(bool armBack) {
  if (PlayerDirection* pd = playMove.get()) {
    pd->Combat = false;
    pd->controlBras = armBack;
    pd->controlBras2 = true;
    pd->controlArme = true;
    setHandLimit(false);
    halveVelocity(pd->main_1);
  }
  time = 0;
  setTrail(false);
  Slash = false;
}
