/*
 * Registers the arcade scene, whose callback builds everything in dependency order: physics
 * layers, camera, fight basics, zone holder and start hall, then the player and its controls. The
 * ArcadeRun comes last because it is handed references to nearly all of these.
 */
#include "content/scenes/arcade.h"

#include <string>

#include "content/levelgen/floor_map.h"
#include "content/physics_layers.h"
#include "content/ui/overlay.h"
#include "content/world/floor_flow.h"
#include "content/world/rooms.h"
#include "engine/core/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/world/flow/arcade_run.h"
#include "game/world/flow/doors.h"
#include "game/world/flow/gen_level.h"
#include "game/world/flow/zones.h"

namespace content {

void registerArcadeScene() {
  hb::Registry::get().addScene(ArcadeSceneName, ArcadeSceneIndex, [](hb::Engine& e) {
    setupPhysicsLayers(e);

    hb::SceneObject& cam = e.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition(hb::Vec3{ArcadePlayerStart + hb::Vec2{0, 3}, -10});
    auto& camera = cam.addComponent<hb::Camera>();

    // The bootstrap is there for its music; the run below then sets the floor the rooms build
    // for.
    GenLevel& gen = placeFightBasics(e);

    hb::SceneObject& zones = e.createObject("Zones");
    auto& holder = zones.addComponent<ZoneCont>();
    hb::SceneObject* hall = e.instantiate(ArcadeHallTemplate, {0, 0});

    hb::SceneObject* player = e.instantiate("fighter_player", ArcadePlayerStart);
    // Without a hall or a player the scene stops here, with neither controls nor a run.
    if (!player || !hall) return;
    player->setName(std::string(PlayerRootName));
    auto* body = player->getComponent<PlayerDirection>();
    // A null body is accepted: addPlayerControls then searches the scene for the player's fighter
    // itself.
    addPlayerControls(e, &cam, body);

    hb::SceneObject& runObject = e.createObject("ArcadeRun");
    auto& run = runObject.addComponent<ArcadeRun>();
    run.zones = &holder;
    run.entry = hall->getComponentInChildren<TriggerNewZone>();
    // The run gets the torso, not the root, because each limb is its own body.
    if (body && body->rb) run.player = &body->rb->object();
    run.RoomZones.assign(std::begin(ArcadeRoomZones), std::end(ArcadeRoomZones));
    run.BossZones.assign(std::begin(ArcadeBossZones), std::end(ArcadeBossZones));
    run.colorsEnviron = colorEnvRecords();
    run.cam = &camera;
    run.music = &gen;
  });
}

} // namespace content
