/*
 * Pulls the held body onto the hand each step and derives its angle from their current difference.
 */
#include "game/core/body/grab_ab.h"

#include "engine/physics/rigid_body.h"

void grab_ab::fixedUpdate() {
  if (!grabObject || !main) return;
  actualDiff = main->rotation() - grabObject->rotation();
  grabObject->movePosition(main->position());
  // With the hand at 90, diff 0 and the object at 0, the target is 45.
  grabObject->moveRotation((actualDiff - diff) * 0.5f);
}
