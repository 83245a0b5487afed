/*
 * Counts physics steps from zero at each enabling, so a reused object gets its full
 * timeToDesactive again.
 */
#include "game/core/body/destroy_in_time.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

void DestroyInTime::onEnable() { time = 0; }

void DestroyInTime::fixedUpdate() {
  time += 1;
  if (time < timeToDesactive) return;
  time = 0;
  object().setActive(false);
  if (DestroyPerma) engine().destroy(&object());
}
