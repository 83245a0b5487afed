/*
 * Splits a spawn into two steps: the contact only sets Production, and the next update activates
 * the group and destroys the trigger's object.
 */
#include "game/core/ai/random_renemy_gen.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/core/body/body_constants.h"

void randomRenemyGen::onTriggerEnter(hb::Collider& other) {
  if (other.object().layer() == PlayerSideLayer) Production = true;
}

void randomRenemyGen::update() {
  if (!Production) return;
  // Entries whose object no longer exists are skipped, yet the logged count includes them.
  for (const auto& e : Ennemy)
    if (hb::SceneObject* o = e.get()) o->setActive(true);
  hb::log::debug("spawn trigger '", object().name(), "' released ", Ennemy.size(), " objects");
  engine().destroy(&object());
}
