/*
 * Adds shots to slice1's swing: init fills the pool, thrust takes a free shot from it at set
 * counts, and onDestroy removes it. The trail and first clip start at set-up, which is why openHit
 * is left with the hit box alone.
 */
#include "game/abilities/enemy/slice_proj.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/shot_pool.h"
#include "game/core/body/player_direction.h"

namespace {
constexpr int kHandToHitLayer = 2; // the side hit layer is the hand's body layer plus 2
} // namespace

sliceProj::sliceProj() { rule.hitClip = 2; }

void sliceProj::init() {
  AbilityBase::init();
  poolFilled_ = attack::fillShotPool(Projectile, false, object().name());
}

void sliceProj::onDestroy() {
  if (poolFilled_) attack::destroyShotPool(Projectile);
}

void sliceProj::onSetUp() {
  setTrail(true);
  playClip(0, sound::kFull);
}

void sliceProj::openHit() { enableHitBox(true); }

void sliceProj::thrust() {
  slice1::thrust();
  // The count runs from the start of the use, not of the thrust: with PrepTime 20 and AttackTime
  // 50, shots leave at 30 and 45.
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
  // Must follow launchShot, which is given the hand's rotation: the impulse acts in the shot's own
  // frame.
  shot->addRelativeForce({0, -rec().PowerCheck}, hb::ForceMode::Impulse);
  playClip(1, sound::slash::kLaunchVolume);
}

void sliceProj::onHit() {
  attack::playAt(source.get(), camData.get(), 0, sound::kFull, sound::slash::kEchoRatio,
                 torsoPosition(), rec().sound(1), muted());
}

void sliceProj::setTrail(bool on) {
  if (auto* t = Trail.get()) t->setActive(on);
}
