/*
 * Fills in the hooks of slice1 for a whip lash: the hand is pushed and spun by physics, while the
 * weapon body is placed on the whip's line on every step. onSetUp tints and shows the weapon and
 * onEnd greys and hides it again. The spin sense dir and the dodge range chanceJump are kept from
 * one use to the next.
 */
#include "game/abilities/enemy/whip_slice.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/dash.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

using limb::turnTo;

whipSlice::whipSlice() {
  rule.combat = std::nullopt;
  rule.keepsWeaponAfterRecovery = true;
}

void whipSlice::init() {
  slice1::init();
  dir = engine().random().range(0, 1) == 0 ? -1 : 1;
}

// ---- the hooks --------------------------------------------------------------------------------

void whipSlice::onSetUp() {
  PlayerDirection& pd = *playMove;
  // With MAXHPt 100 the branch is taken at 49 but not at 50.
  if (const UnitLife* life = ownerLife(); life && life->MaxHp < life->MAXHPt / 2) {
    // Worn down: slower, and quicker to dodge, from now on.
    pd.speed = kLowHealthSpeed;
    pd.maxSpeed = kLowHealthSpeed;
    pd.RatioJambe = 1;
    chanceJump = kLowHealthChance;
  }
  tintWeapon(TrailColor);
  setTrail(true);
  // The weapon starts on the line rather than travelling there from where the last use left it.
  hb::Vec2 at;
  if (auto* weapon = pd.arme.get(); weapon && linePoint(at))
    weapon->object().setPosition(hb::Vec3{at, 0});
  showWeapon(true);
}

void whipSlice::eachStep() {
  hb::Vec2 at;
  if (auto* weapon = playMove->arme.get(); weapon && linePoint(at)) weapon->movePosition(at);
}

void whipSlice::openHit() {
  if (auto* h = playMove->main_1.get())
    h->addForce(dirHit * rec().DashForce, hb::ForceMode::Impulse);
  enableHitBox(true);
  playClip(0, sound::slash::kWhipHitBoxVolume);
}

void whipSlice::drawBack() {
  if (auto* h = playMove->main_1.get())
    h->addForce(dirHit * -rec().ReculForce, hb::ForceMode::Impulse);
}

// The upper arm is turned to the hand's own rotation, so it follows the spin instead of holding it
// back. With DashForce 40 and dir -1 the torque is -40.
void whipSlice::thrust() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  if (auto* hand = pd.main_1.get()) {
    turnTo(pd.bras_1, hand->rotation());
    hand->addTorque(p.DashForce * float(dir));
  }
  if (time % kDrawEvery == 0) draws();
}

void whipSlice::draws() {
  PlayerDirection& pd = *playMove;
  hb::Random& r = engine().random();
  if (r.range(0, 3) == 1) {
    // The lunge is drawn only when the spin was not reversed, so one call never does both.
    dir = -dir;
  } else if (r.range(0, 1) == 1) {
    if (auto* h = pd.main_1.get()) h->addForce(dirHit * rec().DashForce, hb::ForceMode::Impulse);
  }
  // One value in chanceJump starts a dodge: one in 7 at first, one in 4 once worn down. The range
  // must stay at 3 or more, or a 2 could never come up.
  if (r.rangeExclusive(0, chanceJump) == 2 && pd.control)
    if (auto* d = esquive.get()) d->setEnabled(true);
}

// On false, out is left unset, so callers must test the result. Five or more points use 3 and 4,
// two points use 0 and 1, and a single point is averaged with itself.
bool whipSlice::linePoint(hb::Vec2& out) const {
  const hb::LineStrip* line = whip.get();
  const int n = line ? line->positionCount() : 0;
  if (n == 0) return false;
  int a = kTipPoint, b = kTipPoint + 1;
  if (n <= b) {
    // A line too short for the weapon's points gives its last two.
    hb::log::warnOnce("whipSlice:short-line", object().name(), ": the whip's line has ", n,
                      " points; the weapon needs ", b + 1);
    a = std::max(0, n - 2), b = n - 1;
  }
  out = (line->worldPoint(a) + line->worldPoint(b)) * 0.5f;
  return true;
}

hb::Vec2 whipSlice::touchVelocity() const {
  const hb::RigidBody* hand = playMove ? playMove->main_1.get() : nullptr;
  return -(hand ? hand->velocity() : hb::Vec2{});
}

// A hand moving at (4, 0) with knockbackCenter 2 gives (-8, 0) plus centreLift; without a hand
// only the lift remains.
std::optional<hb::Vec2> whipSlice::centreKnock() const {
  return touchVelocity() * rec().knockbackCenter + centreLift();
}

void whipSlice::onEnd() {
  tintWeapon(kRestColour);
  showWeapon(false);
}

// ---- helpers --------------------------------------------------------------------------------

hb::SpriteView* whipSlice::weaponSprite() const {
  hb::RigidBody* w = playMove ? playMove->arme.get() : nullptr;
  return w ? w->object().getComponent<hb::SpriteView>() : nullptr;
}

void whipSlice::tintWeapon(hb::Color c) {
  if (auto* s = weaponSprite()) s->color = c;
}

void whipSlice::showWeapon(bool on) {
  if (playMove)
    if (auto* w = playMove->arme.get()) w->object().setActive(on);
}
