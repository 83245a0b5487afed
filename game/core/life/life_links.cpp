#include "game/core/life/life_links.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/core/input/cam.h"
#include "game/core/life/active_death.h"
#include "game/core/life/health_bar.h"

namespace life_links {

void refreshHealthBar(HealthBar& bar) { bar.SetHealthBar(); }

void enableCorpse(ActiveDeath& corpse) { corpse.setEnabled(true); }

hb::Ref<Cam> findCamera(hb::Engine& e) { return e.findFirst<Cam>(); }

std::optional<hb::Vec2> listeningPoint(hb::Engine& e, const Cam* cam) {
  if (cam) return cam->object().position2();
  // A scene without the game camera (tools, tests) hears from its render camera.
  if (auto* c = e.findFirst<hb::Camera>()) return c->object().position2();
  return std::nullopt;
}

} // namespace life_links
