#include "content/weapons/loose_weapon.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"

namespace content {

void registerLooseWeapon() {
  hb::Registry::get().addTemplate(LooseWeaponTemplate, [](hb::SceneObject& root, hb::Engine&) {
    root.setTag(std::string(WeaponTag));
    // The default layer while it lies: bodies, feet and heads touch it (the loose-object layer
    // a dropped weapon goes to touches only the level).
    root.setLayer(0);
    auto& body = root.addComponent<hb::RigidBody>();
    body.setMass(LooseWeaponMass);
    body.setAngularDrag(0.05f);
    auto& box = root.addComponent<hb::BoxCollider>(LooseWeaponSize);
    box.setFriction(0.6f);
    box.setBounciness(0);
    // Off until a pick-up connects it; connected, it hangs by its handle end.
    auto& hinge = root.addComponent<hb::HingeJoint>();
    hinge.setEnabled(false);
    hinge.setAnchor({0, -0.3f});
    hinge.setLimits({-30, 30});
    hinge.setUseLimits(false);
    auto& relay = root.addComponent<arme>();
    relay.rb = &body;
    relay.solContact = false;
    root.addComponent<ActiveWeapon>().Weapon = &relay;
    auto& sprite = root.addComponent<hb::SpriteView>();
    sprite.sprite = hb::Sprite::capsule(LooseWeaponSize, "loose_weapon");
    sprite.color = {0.75f, 0.78f, 0.82f, 1};
    sprite.outlineColor = {0.1f, 0.1f, 0.12f, 1};
    sprite.outlineWidth = 0.02f;
    sprite.sortingOrder = 4;
  });
}

hb::SceneObject* placeLooseWeapon(hb::Engine& engine, hb::Vec2 at) {
  // Lying flat: turned a quarter, resting on its long side.
  return engine.instantiate(LooseWeaponTemplate, at + hb::Vec2{0, LooseWeaponSize.x / 2}, 90);
}

} // namespace content
