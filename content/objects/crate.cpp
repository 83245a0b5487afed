#include "content/objects/crate.h"

#include <string>

#include "content/audio/clips.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/body/body_constants.h"
#include "game/world/objects/dest_object.h"
#include "game/core/body/destroy_in_time.h"

namespace content {

void registerDestructibleContent() {
  registerCrate();
  registerBomb();
  registerEnergyBox();
}

void registerCrate() {
  hb::Registry::get().addTemplate(CrateTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    root.setTag(std::string(ObjectTag));
    // The default layer: both sides' bodies and strikes meet it.
    root.setLayer(0);
    // It stays where it was placed until a strike throws it.
    auto& body = root.addComponent<hb::RigidBody>();
    body.setMass(kCrateMass);
    body.setBodyType(hb::BodyType::Static);
    auto& box = root.addComponent<hb::BoxCollider>(kCrateSize);
    box.setFriction(0.6f);
    box.setBounciness(0.1f);
    auto& sprite = root.addComponent<hb::SpriteView>();
    sprite.sprite = hb::Sprite::box(kCrateSize, CrateTemplate);
    sprite.color = {0.62f, 0.44f, 0.25f, 1};
    sprite.outlineColor = {0.25f, 0.16f, 0.08f, 1};
    sprite.outlineWidth = 0.04f;
    sprite.sortingOrder = 3;

    // The breaking effect: four boards that show for a moment where the crate was.
    hb::SceneObject& fx = e.createObject("crate break", &root);
    const hb::Vec2 shard{0.45f, 0.12f};
    const hb::Vec2 at[4] = {{-0.3f, 0.25f}, {0.3f, 0.1f}, {-0.2f, -0.2f}, {0.25f, -0.3f}};
    for (int i = 0; i < 4; ++i) {
      hb::SceneObject& s = e.createObject("crate board", &fx);
      s.setLocalPosition(hb::Vec3{at[i], 0});
      s.setLocalRotation(float(i * 50 - 60));
      auto& board = s.addComponent<hb::SpriteView>();
      board.sprite = hb::Sprite::box(shard, "crate board");
      board.color = {0.55f, 0.38f, 0.2f, 1};
      board.sortingOrder = 3;
    }
    fx.addComponent<DestroyInTime>().timeToDesactive = kCrateBreakSteps;
    fx.setActive(false);

    auto& crate = root.addComponent<destObject>();
    crate.rb = &body;
    crate.sp = &sprite;
    crate.cl = &box;
    crate.effectDestroy = &fx;
    crate.soundCollision.AllSounds = {clip("land")};
    crate.soundExplosion.AllSounds = {clip("explosion")};
    crate.soundHitWeapon.AllSounds = {clip("hit")};
    // Switched on by the first strike; switched on here, a resting crate would soon break.
    crate.setEnabled(false);
  });
}

} // namespace content
