#include "game/core/body/equilibre.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"

void Equilibre::awake() { rb2D = getComponent<hb::RigidBody>(); }

void Equilibre::fixedUpdate() {
  hb::RigidBody* body = rb2D.get();
  if (!body) return;
  const float dt = engine().time().fixedDeltaTime;
  const float angle = body->rotation();
  if (stun < 1) {
    body->moveRotation(angle + revSpeed * dt);
  } else {
    stun -= 1;
  }
  // z of the rotation quaternion, sin(angle / 2), on the wrapped angle so that a body that has
  // rolled a full turn still balances towards upright.
  const float z = std::sin(hb::wrapAngle(angle) * hb::kDegToRad * 0.5f);
  const float e = Adaptation + z;
  rot = e;
  revSpeed = -revSpeedRatio * e;
}
