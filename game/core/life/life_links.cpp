// The health bar (HealthBar) and the corpse (ActiveDeath) are not built yet: until they are, a
// hit refreshes no bar and a death switches no corpse on.
#include "game/core/life/life_links.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/core/input/cam.h"

namespace life_links {

void refreshHealthBar(HealthBar&) {}

void enableCorpse(ActiveDeath&) {}

hb::Ref<Cam> findCamera(hb::Engine& e) { return e.findFirst<Cam>(); }

std::optional<hb::Vec2> listeningPoint(hb::Engine& e, const Cam* cam) {
  if (cam) return cam->object().position2();
  // A scene without the game camera (tools, tests) hears from its render camera.
  if (auto* c = e.findFirst<hb::Camera>()) return c->object().position2();
  return std::nullopt;
}

} // namespace life_links
