#include "game/abilities/enemy/slice_proj.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/shot_pool.h"
#include "game/core/body/player_direction.h"
#include "game/core/input/cam.h"
#include "game/core/life/unit_life.h"

namespace {
constexpr int kHandToHitLayer = 2; // the side hit layer is the hand's body layer plus 2
} // namespace

void sliceProj::init() {
  AbilityBase::init();
  poolFilled_ = attack::fillShotPool(Projectile, false, object().name());
}

void sliceProj::onDestroy() {
  if (poolFilled_) attack::destroyShotPool(Projectile);
}

void sliceProj::fixedUpdate() {
  if (!ready()) return;
  if (time == 0) {
    setOwnTrail(true);
    SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(0), muted());
  }
  slice1::fixedUpdate();
  // Every end and abort of the step took the trail with it.
  if (!enabled()) setOwnTrail(false);
}

void sliceProj::StunInCombat() {
  slice1::StunInCombat();
  setOwnTrail(false);
}

void sliceProj::openHit() { enableHitBox(true); }

void sliceProj::thrust() {
  slice1::thrust();
  if (time % kLaunchEvery == 0) launch();
}

void sliceProj::launch() {
  hb::RigidBody* shot = attack::freeShot(Projectile);
  if (!shot) return; // every shot still flies; the slash goes on
  PlayerDirection& pd = *playMove;
  hb::RigidBody* hand = pd.main_1.get();
  const int layer = (hand ? hand->object().layer() : 0) + kHandToHitLayer;
  const hb::Vec2 at = rb ? rb->position() : torsoPosition();
  attack::launchShot(*shot, layer, at, hand ? hand->rotation() : 0);
  shot->addRelativeForce({0, -rec().PowerCheck}, hb::ForceMode::Impulse);
  SoundCalcul(0, sound::slash::kLaunchVolume, sound::kRatio, torsoPosition(), rec().sound(1),
              muted());
}

void sliceProj::resolveBody() {
  if (Slash) knockVictim();
  UnitLife* v = objectInfo.get();
  if (!v) {
    hb::log::warnOnce("slash-no-victim", object().name(), ": cut a part with no life");
    return;
  }
  v->ApplyDamage(rec().Damage);
  SoundCalcul(0, sound::kFull, sound::kRatio, torsoPosition(), rec().sound(2), muted());
  SlashOne = true;
  if (UnitLife* still = objectInfo.get()) still->StunActivate(rec().StunTime);
  attack::playAt(source.get(), camData.get(), 0, sound::kFull, sound::slash::kEchoRatio,
                 torsoPosition(), rec().sound(1), muted());
}

void sliceProj::setOwnTrail(bool on) {
  if (auto* t = Trail.get()) t->setActive(on);
}
