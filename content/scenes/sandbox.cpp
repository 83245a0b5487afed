#include "content/scenes/sandbox.h"

#include <cmath>

#include "content/physics_layers.h"
#include "content/rig/fighter_rig.h"
#include "content/rig/rig_life.h"
#include "content/ui/overlay.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {

using hb::Vec2;

// Until the touch joystick exists: the arrow keys (or WASD) write the player's input.
class KeyboardSteer : public hb::Component {
public:
  hb::Ref<PlayerDirection> body;
  void update() override {
    auto* in = engine().findService<hb::InputService>();
    if (!in || !body) return;
    using K = hb::Key;
    const Vec2 d{float(in->keyHeld(K::Right)) - float(in->keyHeld(K::Left)),
                 float(in->keyHeld(K::Up)) - float(in->keyHeld(K::Down))};
    body->direction = d.sqrMagnitude() > 1 ? d.normalized() : d;
  }
};

// Until the game camera exists: follows the fighter's torso.
class FollowTorso : public hb::Component {
public:
  hb::Ref<PlayerDirection> body;
  void lateUpdate() override {
    if (!body || !body->rb) return;
    const Vec2 t = body->rb->position();
    const hb::Vec3 p = object().position();
    const float k = std::min(1.0f, 5 * engine().time().deltaTime);
    object().setPosition(hb::Vec3{p.x + (t.x - p.x) * k, p.y + (t.y + 2 - p.y) * k, p.z});
  }
};

} // namespace

hb::SceneObject& buildGround(hb::Engine& engine, const std::vector<Vec2>& profile, float bottom,
                             hb::Color colour) {
  hb::SceneObject& g = engine.createObject("Ground");
  g.setTag(std::string(GroundTag));
  auto& edge = g.addComponent<hb::EdgeCollider>(profile);
  edge.setFriction(0.8f);
  std::vector<Vec2> outline = profile;
  outline.push_back({profile.back().x, bottom});
  outline.push_back({profile.front().x, bottom});
  auto& sprite = g.addComponent<hb::SpriteRenderer>();
  sprite.sprite = hb::Sprite::polygonShape(outline, "ground");
  sprite.color = colour;
  sprite.sortingOrder = -10;
  return g;
}

std::vector<Vec2> sandboxProfile() {
  // Flat to x 12, a low step of 0.3, flat to 24, a 30-degree slope over 12 units, a plateau.
  const float rise = 12 * std::tan(30 * hb::kDegToRad);
  return {{-60, 8},   {-60, 0},          {12, 0},           {12, 0.3f},
          {24, 0.3f}, {36, 0.3f + rise}, {80, 0.3f + rise}, {80, 0.3f + rise + 8}};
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

    buildGround(e, sandboxProfile(), -10, {0.25f, 0.22f, 0.2f, 1});
    // The dust puffs that the other characters' feet share.
    buildDust(e, std::string(DustParticleName0), nullptr, false);
    buildDust(e, std::string(DustParticleName1), nullptr, false);

    placeSandboxLife(e); // the faction registry and a standing enemy, before the player
    hb::SceneObject* player = e.instantiate("fighter_player", SandboxPlayerStart);
    if (!player) return;
    player->setName("Player");
    auto* body = player->getComponent<PlayerDirection>();
    addPlayerControls(e, &cam, body); // joysticks, aim arrow, Cam (the stand-ins above unused)
  });
}

} // namespace content
