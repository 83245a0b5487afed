/*
 * Brakes a body by rewriting its velocity; a fall at 20 or faster skips this entirely, horizontal
 * speed included.
 */
#include "game/core/body/stun_move.h"

#include "engine/physics/rigid_body.h"

void stunMove::fixedUpdate() {
  if (!rb) return;
  hb::Vec2 v = rb->velocity();
  if (v.y < 0) {
    if (v.y > -20) rb->setVelocity({v.x / 1.05f, v.y / 1.3f});
  } else {
    rb->setVelocity({v.x / 1.05f, v.y});
  }
}
