// "floor_preview": one generated floor seen whole, for checking the generator by eye
// (hingeborn --scene floor_preview --steps 200 --screenshot floor.png). The floor index comes
// from HINGEBORN_PREVIEW_FLOOR (0..79, default 0).
#include <cstdlib>
#include <string>

#include "content/levelgen/floor_map.h"
#include "content/physics_layers.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/world/flow/game_instance.h"

namespace content {

void registerFloorPreview() {
  hb::Registry::get().addScene("floor_preview", -1, [](hb::Engine& e) {
    setupPhysicsLayers(e);
    int floor = 0;
    if (const char* v = std::getenv("HINGEBORN_PREVIEW_FLOOR"); v && *v) floor = std::atoi(v);
    GameInstance::levelData = floor < 0 ? 0 : (floor > 79 ? 79 : floor);
    hb::SceneObject& cam = e.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition(hb::Vec3{65, -5, -10});
    cam.addComponent<hb::Camera>().orthographicSize = 45;
    e.instantiate("GameManage", {0, 0});
    addFloorMap(e);
  });
}

} // namespace content
