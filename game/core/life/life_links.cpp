// The health bar (HealthBar) and the corpse (ActiveDeath) are not built yet: until they are,
// a hit refreshes no bar and a death switches no corpse on. The game camera (Cam) is not built
// yet either: sounds are heard from the scene's render camera.
#include "game/core/life/life_links.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace life_links {

void refreshHealthBar(HealthBar&) {}

void enableCorpse(ActiveDeath&) {}

hb::Ref<Cam> findCamera(hb::Engine&) { return {}; }

std::optional<hb::Vec2> listeningPoint(hb::Engine& e, const Cam*) {
  if (auto* c = e.findFirst<hb::Camera>()) return c->object().position2();
  return std::nullopt;
}

} // namespace life_links
