#include "content/powers/claw.h"

#include <cmath>
#include <string>

#include "content/attack/attack_content.h"
#include "content/weapons/sword_trail.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "engine/render/texture.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/player/griffe_pl.h"

namespace content {
namespace {

using hb::Vec2;

constexpr float kMass = 0.12f;
constexpr float kAngularDrag = 0.5f;
constexpr float kSwayDegrees = 12; // the claw's play on the hand
constexpr int kTrailPoints = 8;
constexpr int kSortingOrder = 4; // in front of the near hand
constexpr int kPixelsWide = 24, kPixelsHigh = 48;
constexpr hb::Color kRestColour{0.8f, 0.8f, 0.85f, 1};

constexpr float clawCentre() { return ClawStart - ClawLength / 2; }

// Three blades curving to points, white (the sprite's colour tints them); row 0 is the top,
// where the blades leave the hand.
hb::SpritePtr clawSprite() {
  hb::Image img(kPixelsWide, kPixelsHigh);
  for (int blade = 0; blade < 3; ++blade) {
    const float base = (float(blade) + 0.5f) * float(kPixelsWide) / 3;
    for (int y = 0; y < kPixelsHigh; ++y) {
      const float t = float(y) / float(kPixelsHigh - 1);
      const float centre = base + 3.5f * t * t; // the tips hook forward
      const float half = 2.6f * (1 - t) + 0.4f;
      for (int x = 0; x < kPixelsWide; ++x)
        if (std::fabs(float(x) + 0.5f - centre) <= half) img.setPixel(x, y, {1, 1, 1, 1});
    }
  }
  auto tex = std::make_shared<hb::Texture>(std::move(img));
  return hb::Sprite::fromTexture(tex, float(kPixelsHigh) / ClawLength, "claw_blades");
}

void buildClaw(hb::SceneObject& root, hb::Engine& e) {
  root.setTag(std::string(WeaponTag));
  root.setLayer(PlayerSideHitboxLayer);
  auto& body = root.addComponent<hb::RigidBody>();
  body.setMass(kMass);
  body.setAngularDrag(kAngularDrag);

  // The mass shape touches nothing: the claw keeps its weight while the reporting collider is
  // off.
  hb::SceneObject& blades = e.createObject("Blades", &root);
  blades.setLayer(kTouchesNothingLayer);
  blades.setLocalPosition({0, clawCentre(), 0});
  blades.addComponent<hb::BoxCollider>(Vec2{ClawWidth, ClawLength});
  auto& sprite = blades.addComponent<hb::SpriteView>();
  sprite.sprite = clawSprite();
  sprite.color = kRestColour;
  sprite.sortingOrder = kSortingOrder;

  auto& hitBox = root.addComponent<hb::BoxCollider>(Vec2{ClawWidth, ClawLength});
  hitBox.setOffset({0, clawCentre()});
  hitBox.setTrigger(true);
  hitBox.setEnabled(false); // on from HitboxTime to AttackTime

  // Connected to the hand by combatControl.
  auto& hinge = root.addComponent<hb::HingeJoint>();
  hinge.setAnchor(ClawGrip);
  hinge.setLimits({-kSwayDegrees, kSwayDegrees});
  hinge.setUseLimits(true);

  hb::SceneObject& trail = buildBladeTrail(
      e, root, {ClawStart - ClawLength * 0.9f, kTrailPoints, 0.2f, {1, 0.6f, 0.6f, 0.5f}, 3});

  auto& relay = root.addComponent<arme>();
  relay.rb = &body;
  relay.trail = &trail;
  relay.solContact = false;

  auto& ability = root.addComponent<GriffePl>();
  ability.setEnabled(false);
  ability.hitBox = &hitBox;
  ability.swordSp = &sprite;
  ability.Trail = &trail;
  ability.rb = &body;
  ability.DataPunch = punchRecord(ClawRecord); // combatControl sets the same record
  relay.Ability.emplace_back(&ability);
}

} // namespace

void registerClawContent() { hb::Registry::get().addTemplate(ClawTemplate, buildClaw); }

} // namespace content
