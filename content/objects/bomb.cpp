/*
 * Registers the builder that turns an empty object into a timed bomb. It fits the root with a
 * round body, collider and sprite, places a separate explosion in the scene, and hands pointers to
 * all of them to a BombTimer. The builder only sets values and links; counting down is left to the
 * timer.
 */
#include <string>

#include "content/audio/clips.h"
#include "content/effects/explosion.h"
#include "content/objects/crate.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/explosion.h"
#include "game/core/body/body_constants.h"
#include "game/world/objects/bomb_timer.h"

namespace content {

void registerBomb() {
  hb::Registry::get().addTemplate(BombTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    root.setTag(std::string(ObjectTag));
    root.setLayer(0);
    auto& body = root.addComponent<hb::RigidBody>();
    body.setMass(kBombMass);
    auto& circle = root.addComponent<hb::CircleCollider>(kBombRadius);
    circle.setFriction(0.5f);
    circle.setBounciness(0.2f);
    auto& sprite = root.addComponent<hb::SpriteView>();
    // Sprite::circle takes a diameter and the collider a radius, so 0.35 gives a picture 0.7 wide
    // that matches the shape.
    sprite.sprite = hb::Sprite::circle(2 * kBombRadius, BombTemplate);
    sprite.color = {0.15f, 0.15f, 0.18f, 1};
    sprite.outlineColor = {0.9f, 0.3f, 0.1f, 1};
    sprite.outlineWidth = 0.04f;
    sprite.sortingOrder = 4;

    // The explosion stands apart from the bomb's body (a child's collider would join it).
    explosion& ex = placeExplosion(e, root.position2());
    ex.Damage = kBombDamage;
    ex.MaxSize = kBombBlastSize;
    ex.Size = 0;
    ex.noPlayer = true; // a world bomb hurts either side

    auto& bomb = root.addComponent<BombTimer>();
    bomb.timeToDesactive = kBombSteps;
    // The explosion is no child of the bomb, so the timer reaches it through this pointer.
    bomb.explosion = &ex.object();
    bomb.rb = &body;
    bomb.sp = &sprite;
    bomb.cl = &circle;
    bomb.soundCollision.AllSounds = {clip("land")};
    bomb.soundExplosion.AllSounds = {clip("explosion")};
    bomb.soundHitWeapon.AllSounds = {clip("hit")};
  });
}

} // namespace content
