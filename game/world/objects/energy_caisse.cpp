/*
 * Detaching the barrier in awake lets it stand on its own until a trigger or collision contact
 * leads to open.
 */
#include "game/world/objects/energy_caisse.h"

#include "engine/core/scene_object.h"

void EnergyCaisse::awake() {
  if (hb::SceneObject* b = barrier.get()) b->setParent(nullptr, true);
}

void EnergyCaisse::open() {
  if (hb::SceneObject* b = barrier.get()) b->setActive(false);
}

void EnergyCaisse::onTriggerEnter(hb::Collider&) { open(); }
void EnergyCaisse::onCollisionEnter(const hb::Collision&) { open(); }
