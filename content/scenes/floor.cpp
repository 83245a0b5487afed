#include "content/scenes/floor.h"

#include <string>

#include "content/physics_layers.h"
#include "content/ui/overlay.h"
#include "content/visuals/environment_visuals.h"
#include "content/world/floor_flow.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/world/flow/doors.h"
#include "game/world/flow/gen_level.h"

namespace content {

void registerFloorScene() {
  hb::Registry::get().addScene(FloorSceneName, FloorSceneIndex, [](hb::Engine& e) {
    setupPhysicsLayers(e);

    hb::SceneObject& cam = e.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition(hb::Vec3{FloorPlayerStart, -10} + hb::Vec3{0, 3, 0});
    auto& camera = cam.addComponent<hb::Camera>();
    camera.backgroundColor = {0.55f, 0.7f, 0.85f, 1};

    // Created before the player, so the bootstrap starts first and fixes the floor before
    // anything reads it.
    GenLevel& gen = placeFightBasics(e);
    gen.levels = {FloorLevelTemplate};
    gen.InstantLevel = true;

    hb::SceneObject* player = e.instantiate("fighter_player", FloorPlayerStart);
    if (!player) return;
    player->setName(std::string(PlayerRootName));
    addPlayerControls(e, &cam, player->getComponent<PlayerDirection>());
    addEnvironmentVisuals(e); // after the camera's follow: its layers read the moved camera
  });
}

} // namespace content
