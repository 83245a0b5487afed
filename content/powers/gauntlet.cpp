/*
 * Builds a fist weapon on a given root object and registers the player's form of it as a template.
 * The general builder takes layer and colour from its caller, so different wearers can share it,
 * and returns pointers to the parts it made. The player's builder copies those pointers into a
 * disabled ability, then lists the ability in the relay, whose list the general builder leaves
 * alone.
 */
#include "content/powers/gauntlet.h"

#include <string>

#include "content/attack/attack_content.h"
#include "content/weapons/sword_trail.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/player/gant_pl.h"

namespace content {
namespace {

using hb::Vec2;

constexpr float kMass = 0.3f;
constexpr float kAngularDrag = 0.5f;
constexpr float kSwayDegrees = 10; // the fist's play on the hand
constexpr int kTrailPoints = 8;
constexpr int kSortingOrder = 4; // in front of the near hand
constexpr float kReach = 1.2f;   // the reporting collider is a little larger
constexpr hb::Color kPlayerColour{0.95f, 0.8f, 0.2f, 1};

void buildPlayerGauntlet(hb::SceneObject& root, hb::Engine& e) {
  Gauntlet g = buildGauntlet(root, e, PlayerSideHitboxLayer, kPlayerColour);
  auto& ability = root.addComponent<GantPl>();
  ability.setEnabled(false);
  ability.hitBox = g.hitBox;
  ability.Trail = g.trail;
  ability.rb = g.body;
  ability.DataPunch = punchRecord(GauntletRecord); // combatControl sets the same record
  g.relay->Ability.emplace_back(&ability);
}

} // namespace

Gauntlet buildGauntlet(hb::SceneObject& root, hb::Engine& e, int layer, hb::Color colour) {
  root.setTag(std::string(WeaponTag));
  root.setLayer(layer);
  auto& body = root.addComponent<hb::RigidBody>();
  body.setMass(kMass);
  body.setAngularDrag(kAngularDrag);

  // The mass shape sits on a child because a layer belongs to a whole object: the root needs the
  // caller's layer for its hit box, this shape one that touches nothing.
  hb::SceneObject& fist = e.createObject("Fist", &root);
  fist.setLayer(kTouchesNothingLayer);
  fist.setLocalPosition({0, GauntletCentre, 0});
  fist.addComponent<hb::BoxCollider>(GauntletSize);
  auto& sprite = fist.addComponent<hb::SpriteView>();
  sprite.sprite = hb::Sprite::capsule(GauntletSize, "gauntlet_fist");
  sprite.color = colour;
  sprite.outlineColor = {0.15f, 0.12f, 0.05f, 1};
  sprite.outlineWidth = 0.025f;
  sprite.sortingOrder = kSortingOrder;

  // The 0.26 by 0.3 fist times 1.2 gives a 0.312 by 0.36 box. The offset repeats the child's
  // position, so both share one centre.
  auto& hitBox = root.addComponent<hb::BoxCollider>(GauntletSize * kReach);
  hitBox.setOffset({0, GauntletCentre});
  hitBox.setTrigger(true);
  hitBox.setEnabled(false); // on from HitboxTime to AttackTime

  auto& hinge = root.addComponent<hb::HingeJoint>();
  hinge.setAnchor(GauntletGrip);
  hinge.setLimits({-kSwayDegrees, kSwayDegrees});
  hinge.setUseLimits(true);

  // The first value is -0.14 - 0.15 = -0.29, the knuckle end of the fist.
  hb::SceneObject& trail = buildBladeTrail(e, root,
                                           {GauntletCentre - GauntletSize.y / 2,
                                            kTrailPoints,
                                            GauntletSize.x,
                                            {1, 0.9f, 0.5f, 0.45f},
                                            kSortingOrder - 1});

  auto& relay = root.addComponent<arme>();
  relay.rb = &body;
  relay.trail = &trail;
  relay.solContact = false;
  // The braces fill Gauntlet by position, so this order must follow its fields.
  return {&body, &relay, &hitBox, &sprite, &trail};
}

void registerGauntletContent() {
  hb::Registry::get().addTemplate(GauntletTemplate, buildPlayerGauntlet);
}

} // namespace content
