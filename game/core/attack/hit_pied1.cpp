/*
 * Counts steps from the first update: the arms are taken over at once, the flight speeds are set
 * from step 15 on, and step 40 frees the arms, rewinds the counter and resolves the touch.
 */
#include "game/core/attack/hit_pied1.h"

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/player_direction.h"

void hit_pied1::fixedUpdate() {
  PlayerDirection* pdp = playMove.get();
  if (!pdp || !pdp->rb) return;
  PlayerDirection& pd = *pdp;

  if (time == 0) {
    pd.Combat = true;
    pd.controlBras = false;
    dirHit = pd.direction;
    if (pd.Pied1) {
      size = pd.Pied1->object().localScale();
      size_Y = size.y;
    }
    pd.control = false;
  }
  ++time;
  if (time == kFlightStep) pd.rb->setFreezeRotation(false);
  if (time >= kFlightStep) {
    // The live aim: turning the input turns the flight.
    if (auto* head = pd.tete.get()) head->setVelocity(pd.direction * kHeadSpeed);
    // Set anew at each step, so it replaces whatever speed the torso had gained; at 10 against the
    // head's 20, the head leads.
    pd.rb->setVelocity(pd.direction * kTorsoSpeed);
  }
  if (time == kEndStep) {
    setEnabled(false);
    pd.Combat = false;
    pd.controlBras = true;
    time = 0;
    hitBlock();
    pickUpBlock();
  }
}
