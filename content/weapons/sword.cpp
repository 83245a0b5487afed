#include "content/weapons/sword.h"

#include <string>

#include "content/attack/attack_content.h"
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
#include "game/player/slice_pl.h"

namespace content {
namespace {

using hb::Vec2;

// The Effects layer of the layer matrix: touches nothing. The blade's mass shape sits there, so
// the body keeps its weight and inertia while the reporting collider is off.
constexpr float kMass = 0.15f;
constexpr float kAngularDrag = 0.5f;
constexpr float kSwayDegrees = 12; // the blade's play in the grip
constexpr int kTrailPoints = 10;
constexpr int kSortingOrder = 4; // in front of the near hand

constexpr float bladeCentre() { return SwordBladeStart - SwordBladeLength / 2; }

hb::SpritePtr bladeSprite() {
  const float h = SwordBladeLength / 2, w = SwordBladeWidth / 2;
  return hb::Sprite::polygonShape({{-w, h}, {w, h}, {w, -h + 2 * w}, {0, -h}, {-w, -h + 2 * w}},
                                  "sword_blade");
}

hb::SceneObject& buildBlade(hb::Engine& e, hb::SceneObject& root) {
  hb::SceneObject& blade = e.createObject("Blade", &root);
  blade.setLayer(kTouchesNothingLayer);
  blade.setLocalPosition({0, bladeCentre(), 0});
  blade.addComponent<hb::BoxCollider>(Vec2{SwordBladeWidth, SwordBladeLength});
  hb::SceneObject& guard = e.createObject("Guard", &root);
  guard.setLocalPosition({SwordGrip, 0});
  auto& g = guard.addComponent<hb::SpriteView>();
  g.sprite = hb::Sprite::box({0.3f, 0.05f}, "sword_guard");
  g.color = {0.35f, 0.3f, 0.25f, 1};
  g.sortingOrder = kSortingOrder + 1;
  return blade;
}

hb::SceneObject& buildTrail(hb::Engine& e, hb::SceneObject& root) {
  return buildBladeTrail(e, root,
                         {SwordBladeStart - SwordBladeLength * 0.9f,
                          kTrailPoints,
                          0.14f,
                          {1, 1, 1, 0.55f},
                          kSortingOrder - 1});
}

void buildSword(hb::SceneObject& root, hb::Engine& e) {
  root.setTag(std::string(WeaponTag));
  root.setLayer(PlayerSideHitboxLayer);
  auto& body = root.addComponent<hb::RigidBody>();
  body.setMass(kMass);
  body.setAngularDrag(kAngularDrag);

  hb::SceneObject& blade = buildBlade(e, root);
  auto& sprite = blade.addComponent<hb::SpriteView>();
  sprite.sprite = bladeSprite();
  sprite.color = slicePl::kRestColour;
  sprite.outlineColor = {0.1f, 0.1f, 0.12f, 1};
  sprite.outlineWidth = 0.02f;
  sprite.sortingOrder = kSortingOrder;

  // The reporting collider, on the relay's own object (its layer decides what it reports).
  auto& hitBox = root.addComponent<hb::BoxCollider>(Vec2{SwordBladeWidth, SwordBladeLength});
  hitBox.setOffset({0, bladeCentre()});
  hitBox.setTrigger(true);
  hitBox.setEnabled(false); // on from HitboxTime to AttackTime

  // Connected to the hand by combatControl.
  auto& hinge = root.addComponent<hb::HingeJoint>();
  hinge.setAnchor(SwordGrip);
  hinge.setLimits({-kSwayDegrees, kSwayDegrees});
  hinge.setUseLimits(true);

  hb::SceneObject& trail = buildTrail(e, root);

  auto& relay = root.addComponent<arme>();
  relay.rb = &body;
  relay.trail = &trail;
  relay.solContact = false;

  auto& ability = root.addComponent<slicePl>();
  ability.setEnabled(false);
  ability.hitBox = &hitBox;
  ability.swordSp = &sprite;
  ability.Trail = &trail;
  ability.rb = &body;
  ability.DataPunch = punchRecord(SwordRecord); // combatControl sets the same record
  ability.weaponData = armeRecord(SwordRecord);
  relay.Ability.emplace_back(&ability);
}

} // namespace

void registerSwordContent() { hb::Registry::get().addTemplate(SwordTemplate, buildSword); }

} // namespace content
