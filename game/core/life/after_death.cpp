/*
 * Moves the effect before activating it, so it does not appear at its old place first, and
 * disables itself even with nothing to show.
 */
#include "game/core/life/after_death.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

void AfterDeath::fixedUpdate() {
  hb::log::debug("after-death effect of '", object().name(), "'");
  if (effect) {
    hb::RigidBody* torso = nullptr;
    // Without either body the effect starts where it already stands.
    if (perso)
      torso = perso->playDir && perso->playDir->rb ? perso->playDir->rb.get() : perso->centre.get();
    if (torso) effect->setPosition(torso->object().position());
    effect->setActive(true);
  }
  setEnabled(false);
}
