/*
 * Moves its object by a velocity proportional to its offset from the target.
 */
#include "game/core/body/suiveur.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

void suiveur::fixedUpdate() {
  hb::SceneObject& self = object();
  if (ObjectaSuivre) {
    const hb::Vec3 t = ObjectaSuivre->position(), p = self.position();
    // With speed 5, a gap of 2 units gives 10 units per second, or 0.2 units in a 0.02 s step.
    xpos = speed * (t.x - p.x);
    ypos = speed * (delay + t.y - p.y);
  }
  const float dt = engine().time().fixedDeltaTime;
  self.setPosition(self.position() + hb::Vec3{xpos * dt, 0, 0});
  self.setPosition(self.position() + hb::Vec3{0, ypos * dt, 0});
}
