/*
 * Fills in the motion hooks that slice1's step script calls, so contacts, recovery and aborts stay
 * with the base classes. Both drawBack and thrust first turn the gauntlet to dirHit, so it keeps
 * pointing along the aim whatever the last step did to it.
 */
#include "game/abilities/enemy/punch_gant.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/attack/limbs.h"
#include "game/core/body/player_direction.h"

namespace {

constexpr int kSetUpClip = 0;
constexpr int kOpenClip = 1;
constexpr int kHitClip = 2;

} // namespace

PunchGant::PunchGant() {
  rule.soundAtAttack = false;
  rule.hitClip = kHitClip;
}

void PunchGant::onSetUp() { playClip(kSetUpClip, sound::slash::kQuietVolume); }

void PunchGant::setTrail(bool on) {
  slice2::setTrail(on);
  if (!on)
    if (auto* t = Trail.get()) t->setActive(false);
}

void PunchGant::pointGauntlet() { limb::turnTo(rb, attack::aimAngle(dirHit) + 90); }

void PunchGant::openHit() {
  setTrail(true);
  enableHitBox(true);
  playClip(kOpenClip, sound::slash::kQuietVolume);
}

void PunchGant::drawBack() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  pointGauntlet();
  // Velocity is set, not added, so the throw does not build up over the steps: with a still hip,
  // dirHit and direction (1, 0), ReculForce 20 and SizeMax 10, the arm gets -20 + 1 = -19 in x.
  if (auto* arm = pd.bras_1.get())
    arm->setVelocity((pd.rb2 ? pd.rb2->velocity() : hb::Vec2{}) - dirHit * p.ReculForce +
                     pd.direction * (p.SizeMax / 10));
}

void PunchGant::thrust() {
  PlayerDirection& pd = *playMove;
  const Punch& p = rec();
  pointGauntlet();
  if (auto* g = rb.get()) g->addForce(dirHit * p.DashForce);
  if (auto* hip = pd.rb2.get())
    hip->movePosition(hip->position() + (dirHit * p.SizeMax + pd.direction * (p.SizeMax / 10)) *
                                            engine().time().fixedDeltaTime);
}
