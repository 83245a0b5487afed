// Stand-in bosses, one per section, until the real bosses exist: a swordsman with several times
// an enemy's health. Named "boss_swordsman_s<section>".
#include <string>

#include "content/enemies/swordsman.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/life/unit_life.h"

namespace content {

void registerBosses() {
  auto& r = hb::Registry::get();
  for (int s = 1; s <= 8; ++s) {
    r.addTemplate(
        "boss_swordsman_s" + std::to_string(s), [s](hb::SceneObject& root, hb::Engine& e) {
          const hb::TemplateBuilder* swordsman = hb::Registry::get().templ(SwordsmanTemplate);
          if (!swordsman) {
            hb::log::error("boss stand-in: no template ", SwordsmanTemplate);
            return;
          }
          (*swordsman)(root, e);
          if (auto* life = root.getComponent<UnitLife>()) life->MaxHp *= float(3 + s);
        });
  }
}

} // namespace content
