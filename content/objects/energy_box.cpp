#include <string>

#include "content/objects/crate.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_view.h"
#include "game/core/body/body_constants.h"
#include "game/world/objects/energy_caisse.h"

namespace content {

void registerEnergyBox() {
  hb::Registry::get().addTemplate(EnergyBoxTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    root.setTag(std::string(ObjectTag));
    root.setLayer(0);
    // No body: a fixed box, so the level it stands on never touches it; only a character, a
    // strike or a thrown object does.
    root.addComponent<hb::BoxCollider>(kEnergyBoxSize);
    auto& sprite = root.addComponent<hb::SpriteView>();
    sprite.sprite = hb::Sprite::box(kEnergyBoxSize, EnergyBoxTemplate);
    sprite.color = {0.3f, 0.8f, 1, 1};
    sprite.outlineColor = {0.1f, 0.3f, 0.5f, 1};
    sprite.outlineWidth = 0.04f;
    sprite.sortingOrder = 3;

    hb::SceneObject& barrier = e.createObject("energy barrier", &root);
    barrier.setLocalPosition(hb::Vec3{kBarrierOffset, 0});
    auto& wall = barrier.addComponent<hb::BoxCollider>(kBarrierSize);
    wall.setFriction(0.2f);
    auto& glow = barrier.addComponent<hb::SpriteView>();
    glow.sprite = hb::Sprite::box(kBarrierSize, "energy barrier");
    glow.color = {0.3f, 0.8f, 1, 0.45f};
    glow.sortingOrder = 3;

    root.addComponent<EnergyCaisse>().barrier = &barrier;
  });
}

} // namespace content
