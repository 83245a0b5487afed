/*
 * Plays one blink along `time`: set-up at 0, a pull backwards until PrepTime, vanish at HitboxTime
 * and reappear at AttackTime. The last two are a pair joined by the depth of `charact`, so
 * AttackTime must not come before HitboxTime, or the use would end before the body had vanished.
 */
#include "game/abilities/enemy/blink.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/player_direction.h"

blink::blink() { options.init = InitRule::NotPlayer; }

// Without a parent the puff stays where the body vanished instead of travelling with it. The flag
// makes this a one-time step.
void blink::onEnable() {
  if (smokeDetached_) return;
  smokeDetached_ = true;
  if (hb::SceneObject* s = fumer.get()) s->setParent(nullptr, true);
}

void blink::setDepth(float z) {
  if (hb::SceneObject* c = charact.get()) {
    hb::Vec3 p = c->position();
    c->setPosition(hb::Vec3{p.x, p.y, z});
  }
}

void blink::setUp() {
  hitArme = hitthings = hittobj = false;
  timeRecovery = 0;
  PlayerDirection& pd = *playMove;
  pd.Combat = true;
  pd.controlBras = pd.controlBras2 = false;
  dirHit = pd.direction.normalized();
}

void blink::vanish() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  const hb::Vec2 torso = pd.rb->position();
  if (hb::SceneObject* s = fumer.get()) {
    s->setPosition(hb::Vec3{torso.x, torso.y, kHideDepth});
    s->setActive(true);
  }
  SoundCalcul(0, sound::kWindUp, sound::kRatio, torso, p.sound(0), muted());
  if (hb::SceneObject* c = charact.get()) {
    // Depth is not turned by a 2D rotation: back along z in any frame.
    hb::Vec3 at = c->position();
    // The hiding is relative but the return in reappear is to depth 0, so repeated blinks cannot
    // drift: 0, -15, 0.
    c->setPosition(hb::Vec3{at.x, at.y, at.z - kHideDepth});
  }
  hb::Random& r = engine().random();
  // The draw is a whole number from 0 to 5, and 2 to 5 keep the aim. A random point inside the
  // circle can be shorter than 1, which makes a slower fling.
  const hb::Vec2 aim = r.range(0, 5) >= 2 ? dirHit : r.insideUnitCircle();
  for (hb::RigidBody* b : {pd.rb.get(), pd.rb2.get(), pd.tete.get()})
    if (b) b->setVelocity(aim * p.DashForce);
}

void blink::reappear() {
  setEnabled(false);
  PlayerDirection& pd = *playMove;
  pd.Combat = false;
  pd.controlBras = pd.controlBras2 = true;
  time = 0;
  setDepth(0);
  realtime = 0;
}

void blink::fixedUpdate() {
  if (!ready()) return;
  const Punch& p = rec();
  if (time == 0) setUp();
  advance();
  PlayerDirection& pd = *playMove;
  if (time < p.PrepTime) {
    const hb::Vec2 back = dirHit * -p.ReculForce;
    for (hb::RigidBody* hand : {pd.main_1.get(), pd.main_2.get()})
      if (hand) hand->addForce(back);
    pd.rb->setVelocity(back);
  }
  if (time == p.HitboxTime) vanish();
  if (time == p.AttackTime) reappear();
}

// The depth is restored first, so a body caught while hidden comes back into view.
void blink::StunInCombat() {
  setDepth(0);
  endUse(false);
  setBalance(true);
  hitArme = hitthings = hittobj = false;
}
