// The menu scene, build index 0: the app starts here. It places the objects that live for the
// whole run (adverts, game state, the stored-floor copy and the music object with the shared
// audio source), then the menu canvas.
#include <string>

#include "content/menu/menu_content.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace content {

void registerEnvironmentVisuals(); // visuals/environment_visuals.cpp

void registerMenuContent() {
  registerEnvironmentVisuals();
  hb::Registry::get().addScene("menu", 0, [](hb::Engine& e) {
    hb::SceneObject& cam = e.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition(hb::Vec3{0, 0, -10});
    auto& camera = cam.addComponent<hb::Camera>();
    camera.orthographicSize = 8;
    camera.backgroundColor = {0.12f, 0.14f, 0.22f, 1};

    // Adverts first: the game state starts them when it wakes.
    e.instantiate("AdManager", {0, 0});
    e.instantiate("GameInstance", {0, 0});
    e.instantiate("GameManag", {0, 0});
    // The music object carries the menu's tune; on a return to the menu a live one stays (this
    // copy removes itself) and the menu gives it the tune back.
    e.instantiate("InGameSoundManag", {0, 0});

    buildMenu(e, camera);
  });
}

} // namespace content
