#include "game/core/body/head_anti_stun.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/body_constants.h"

void HeadAntiStun::onCollisionEnter(const hb::Collision& c) {
  if (!tete || !c.collider || !c.object().compareTag(GroundTag)) return;
  // The contact is dispatched after the solver has stopped the head, so the velocity it arrived
  // with is taken from the touch: the other body's velocity minus the relative one.
  const hb::Vec2 other = c.rigidbody ? c.rigidbody->velocity() : hb::Vec2{};
  const hb::Vec2 arrival = other - c.relativeVelocity;
  tete->addForce(arrival * -1.1f, hb::ForceMode::Impulse);
}
