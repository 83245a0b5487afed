/*
 * Fills in the hooks of slice2 for a spear thrust, taking the arm bodies and the live aim from the
 * owner's PlayerDirection.
 */
#include "game/abilities/enemy/spyke.h"

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/player_direction.h"

spyke::spyke() {
  rule.combat = false;
  rule.abortsOnContact = true;
  rule.soundAtAttack = false;
  rule.hitClip = 1;
}

void spyke::onSetUp() { playClip(0, sound::slash::kQuietVolume); }

void spyke::eachStep() { dirHit = playMove->direction; }

void spyke::openHit() {
  setTrail(true);
  enableHitBox(true);
}

// The two forces are equal and opposite, so with both bodies present they add no net push.
void spyke::thrust() {
  PlayerDirection& pd = *playMove;
  if (auto* arm = pd.bras_1.get()) arm->addForce({0, kArmPull});
  if (auto* hand = pd.main_1.get()) hand->addForce({0, -kArmPull});
  slice2::thrust();
}

void spyke::setTrail(bool on) {
  if (hb::SceneObject* t = Trail.get()) t->setActive(on);
}

// Hand at (3, 1), upper arm at (1, 1) and knockbackCenter 5 give (10, 0).
std::optional<hb::Vec2> spyke::centreKnock() const {
  const PlayerDirection& pd = *playMove;
  if (!pd.main_1 || !pd.bras_1) return std::nullopt;
  return (pd.main_1->position() - pd.bras_1->position()) * rec().knockbackCenter;
}
