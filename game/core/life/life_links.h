#pragma once
// The few calls the life component makes into neighbours built in other folders (health bar,
// corpse, camera), kept in one small place (life_links.cpp).
#include <optional>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace hb {
class Engine;
}
class HealthBar;
class ActiveDeath;
class Cam;

namespace life_links {

// Redraws a health bar after a hit that leaves its character alive.
void refreshHealthBar(HealthBar& bar);
// Switches the corpse component on.
void enableCorpse(ActiveDeath& corpse);
// The scene's game camera, or null.
hb::Ref<Cam> findCamera(hb::Engine& e);
// Where sounds are heard from: the game camera, else the scene's render camera; none without.
std::optional<hb::Vec2> listeningPoint(hb::Engine& e, const Cam* cam);
} // namespace life_links
