/*
 * Assembles an enemy's blade and puts it in a fighter's hand. buildEnemyBlade gives the root a
 * body, a hinge, a trigger that starts switched off and the weapon relay, and hangs the solid
 * shape, sprite and trail on child objects. equipEnemyBlade poses a bare object at the hand,
 * builds the blade on it, then joins the hinge to the hand and sets the arm's flags.
 */
#include "content/weapons/enemy_blade.h"

#include <string>

#include "content/weapons/sword_trail.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {

using hb::Vec2;

constexpr float kMass = 0.15f;
constexpr float kAngularDrag = 0.5f;
constexpr float kSwayDegrees = 12;
constexpr int kTrailPoints = 8;
constexpr int kSortingOrder = 4;

// Local y of the blade's middle: -0.2 - 0.45 = -0.65, so the blade spans -0.2 down to -1.1.
constexpr float bladeCentre() { return EnemyBladeStart - EnemyBladeLength / 2; }

hb::SpritePtr bladeSprite() {
  const float h = EnemyBladeLength / 2, w = EnemyBladeWidth / 2;
  // With h 0.45 and w 0.05 the sides run straight down to y -0.35, then the last 0.1 narrows to
  // the point.
  return hb::Sprite::polygonShape({{-w, h}, {w, h}, {w, -h + 2 * w}, {0, -h}, {-w, -h + 2 * w}},
                                  "enemy_blade");
}

hb::SceneObject& buildTrail(hb::Engine& e, hb::SceneObject& root) {
  // Nine tenths of the length puts the trail at y -1.01, just short of the point at -1.1.
  return buildBladeTrail(e, root,
                         {EnemyBladeStart - EnemyBladeLength * 0.9f,
                          kTrailPoints,
                          0.12f,
                          {1, 0.85f, 0.8f, 0.5f},
                          kSortingOrder - 1});
}

} // namespace

EnemyBlade buildEnemyBlade(hb::SceneObject& root, hb::Engine& e) {
  root.setTag(std::string(WeaponTag));
  root.setLayer(EnemySideHitboxLayer); // a slash sets its owner's side at set-up
  auto& body = root.addComponent<hb::RigidBody>();
  body.setMass(kMass);
  body.setAngularDrag(kAngularDrag);

  hb::SceneObject& blade = e.createObject("Blade", &root);
  blade.setLayer(kTouchesNothingLayer);
  blade.setLocalPosition({0, bladeCentre(), 0});
  // Keeps the body's weight and inertia while the trigger on the root is off.
  blade.addComponent<hb::BoxCollider>(Vec2{EnemyBladeWidth, EnemyBladeLength});
  auto& sprite = blade.addComponent<hb::SpriteView>();
  sprite.sprite = bladeSprite();
  sprite.color = hb::Color::white();
  sprite.outlineColor = {0.1f, 0.1f, 0.12f, 1};
  sprite.outlineWidth = 0.02f;
  sprite.sortingOrder = kSortingOrder;

  // The reporting collider on the relay's own object.
  auto& hitBox = root.addComponent<hb::BoxCollider>(Vec2{EnemyBladeWidth, EnemyBladeLength});
  hitBox.setOffset({0, bladeCentre()});
  hitBox.setTrigger(true);
  hitBox.setEnabled(false);

  auto& hinge = root.addComponent<hb::HingeJoint>();
  hinge.setAnchor(EnemyBladeGrip);
  hinge.setLimits({-kSwayDegrees, kSwayDegrees});
  hinge.setUseLimits(true);

  auto& relay = root.addComponent<arme>();
  relay.rb = &body;
  relay.trail = &buildTrail(e, root);
  relay.solContact = false;
  // These pointers are borrowed from root and its child, so they must not outlive them.
  return {&root, &relay, &hitBox, &sprite};
}

EnemyBlade equipEnemyBlade(hb::Engine& e, hb::SceneObject& parent, PlayerDirection& body) {
  hb::SceneObject& o = e.createObject("EnemyBlade", &parent);
  hb::RigidBody* hand = body.main_1.get();
  // The pose is set before the body and hinge are added, so the blade starts in the hand instead
  // of being pulled there.
  if (hand) {
    o.setPosition(hand->object().position2());
    o.setRotation(hand->object().rotation());
  }
  EnemyBlade b = buildEnemyBlade(o, e);
  if (auto* hinge = o.getComponent<hb::HingeJoint>()) hinge->setConnectedBody(hand);
  // This field takes the blade's rigid body, not the relay component.
  body.arme = o.getComponent<hb::RigidBody>();
  body.controlArme = true;
  body.controlBras = false;
  if (auto* j = body.mainH_1.get()) j->setUseLimits(false);
  return b;
}

void registerEnemyBlade() {
  hb::Registry::get().addTemplate(
      EnemyBladeTemplate, [](hb::SceneObject& root, hb::Engine& e) { buildEnemyBlade(root, e); });
}

} // namespace content
