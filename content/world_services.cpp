// Templates of the objects that outlive scene loads (placed in the menu scene) and of the
// floor's faction lists.
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/game_manag.h"
#include "game/world/flow/game_manage.h"
#include "game/world/services/ad_manager.h"
#include "game/world/services/in_game_sound_manag.h"

namespace content {

void registerWorldServices() {
  auto& r = hb::Registry::get();
  // The keep-one component comes first on each object, so a later copy switches its object off
  // before anything else on it wakes.
  r.addTemplate("GameInstance",
                [](hb::SceneObject& root, hb::Engine&) { root.addComponent<GameInstance>(); });
  r.addTemplate("GameManag",
                [](hb::SceneObject& root, hb::Engine&) { root.addComponent<GameManag>(); });
  r.addTemplate("AdManager",
                [](hb::SceneObject& root, hb::Engine&) { root.addComponent<AdManager>(); });
  // The music object carries the shared audio source: the music plays on it and its priority
  // is the sound-effects switch (128 on, 127 off).
  r.addTemplate("InGameSoundManag", [](hb::SceneObject& root, hb::Engine&) {
    root.addComponent<InGameSoundManag>();
    auto& source = root.addComponent<hb::AudioSource>();
    source.loop = true;
    source.priority = 128;
  });
  r.addTemplate("GameManage",
                [](hb::SceneObject& root, hb::Engine&) { root.addComponent<GameManage>(); });
}

} // namespace content
