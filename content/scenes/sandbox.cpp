#include "content/scenes/sandbox.h"

#include <cmath>

#include "content/attack/attack_content.h"
#include "content/enemies/enemy_kinds.h"
#include "content/objects/pickups.h"
#include "content/physics_layers.h"
#include "content/rig/fighter_rig.h"
#include "content/rig/rig_life.h"
#include "content/ui/overlay.h"
#include "content/weapons/loose_weapon.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_view.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"

namespace content {

using hb::Vec2;

hb::SceneObject& buildGround(hb::Engine& engine, const std::vector<Vec2>& profile, float bottom,
                             hb::Color colour) {
  hb::SceneObject& g = engine.createObject("Ground");
  g.setTag(std::string(GroundTag));
  auto& edge = g.addComponent<hb::EdgeCollider>(profile);
  edge.setFriction(0.8f);
  std::vector<Vec2> outline = profile;
  outline.push_back({profile.back().x, bottom});
  outline.push_back({profile.front().x, bottom});
  auto& sprite = g.addComponent<hb::SpriteView>();
  sprite.sprite = hb::Sprite::polygonShape(outline, "ground");
  sprite.color = colour;
  sprite.sortingOrder = -10;
  return g;
}

std::vector<Vec2> sandboxProfile() {
  // Flat to x 12, a low step of 0.3, flat to 24, a 30-degree slope over 12 units, a plateau.
  // The end walls rise above the highest a knock-back can throw a body (speeds are capped at
  // 100 units/s, about 510 units of climb), so nothing leaves the level over them.
  const float rise = 12 * std::tan(30 * hb::kDegToRad);
  return {{-60, 600}, {-60, 0},          {12, 0},           {12, 0.3f},
          {24, 0.3f}, {36, 0.3f + rise}, {80, 0.3f + rise}, {80, 0.3f + rise + 600}};
}

void registerSandbox() {
  hb::Registry::get().addScene("sandbox", -1, [](hb::Engine& e) {
    setupPhysicsLayers(e);

    hb::SceneObject& cam = e.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition(hb::Vec3{0, 3, -10});
    auto& camera = cam.addComponent<hb::Camera>();
    camera.orthographicSize = 8;
    camera.backgroundColor = {0.55f, 0.7f, 0.85f, 1};
    // The shared audio source: footsteps and effects play through it.
    cam.addComponent<hb::AudioSource>();

    buildGround(e, sandboxProfile(), -60, {0.25f, 0.22f, 0.2f, 1});
    // The dust puffs that the other characters' feet share.
    buildDust(e, std::string(DustParticleName0), nullptr, false);
    buildDust(e, std::string(DustParticleName1), nullptr, false);

    // The persistent objects the menu places, until a menu exists: adverts, then game state.
    e.instantiate("AdManager", {0, 0});
    e.instantiate("GameInstance", {0, 0});
    placeWeaponList(e);  // the weapon register and the hit-particle pool
    placeSandboxLife(e); // the faction registry and a standing enemy, before the player
    placeSandboxSpawn(e);
    placeLooseWeapon(e, SandboxLooseWeaponAt); // a weapon on the floor, for a kick to pick up
    e.instantiate("crate", {4, 0.45f});        // a crate on the floor, to strike into an enemy
    placePowerUp(e, SandboxPowerUpAt, SandboxPowerUpPower); // a power to pick up
    hb::SceneObject* player = e.instantiate("fighter_player", SandboxPlayerStart);
    if (!player) return;
    player->setName("Player");
    auto* body = player->getComponent<PlayerDirection>();
    addPlayerControls(e, &cam, body); // joysticks, buttons, aim arrow and the game camera
  });
}

} // namespace content
