#include "content/powers/whip.h"

#include <string>

#include "content/attack/attack_content.h"
#include "content/weapons/sword_trail.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/strand.h"
#include "game/player/fouet_pl.h"

namespace content {
namespace {

constexpr int kSortingOrder = 4;
constexpr float kTipMass = 0.05f; // in front of the near hand
constexpr hb::Color kLeather{0.35f, 0.22f, 0.12f, 1};

hb::SceneObject& buildTip(hb::Engine& e, hb::SceneObject& root) {
  hb::SceneObject& tip = e.createObject("WhipTip", &root);
  tip.setTag(std::string(WeaponTag));
  tip.setLayer(PlayerSideHitboxLayer);
  tip.setLocalPosition(
      {WhipAnchor.x,
       WhipAnchor.y + fouetPl::kRestLength * WhipAnchorScale * (float(fouetPl::kTipPoint) + 0.5f),
       0});
  // Carried along the line by moves, weightless; its only collider is a trigger, so it pushes
  // nothing. Dynamic, so that it also meets weapons that are themselves carried by moves.
  auto& body = tip.addComponent<hb::RigidBody>();
  body.setMass(kTipMass);
  body.setGravityScale(0);
  auto& sprite = tip.addComponent<hb::SpriteView>();
  sprite.sprite = hb::Sprite::circle(WhipTipRadius, "whip_tip");
  sprite.color = kLeather;
  sprite.sortingOrder = kSortingOrder + 1;
  return tip;
}

void buildWhip(hb::SceneObject& root, hb::Engine& e) {
  // The strand first: the ability reads the points it wrote in the same step.
  auto& line = root.addComponent<hb::LineStrip>();
  line.startWidth = 0.06f;
  line.endWidth = 0.025f;
  line.startColor = kLeather;
  line.endColor = {0, 0, 0, 1};
  line.sortingOrder = kSortingOrder;

  hb::SceneObject& anchor = e.createObject("WhipAnchor", &root);
  anchor.setLayer(kTouchesNothingLayer);
  anchor.setLocalPosition({WhipAnchor, 0});
  anchor.setLocalScale({WhipAnchorScale, WhipAnchorScale, 1});

  auto& strand = root.addComponent<jiggletesst>();
  strand.lenght = WhipPoints;
  strand.lineRend = &line;
  strand.targetDir = &anchor;
  strand.wiggleDir = &anchor;
  strand.targetDist = fouetPl::kRestLength;
  strand.smoothSpeed = 0.01f;
  strand.trailSpeed = 100;
  strand.wiggleSpeed = 6;
  strand.wiggleMagnetude = 10;

  hb::SceneObject& tip = buildTip(e, root);
  auto& hitBox = tip.addComponent<hb::CircleCollider>(WhipTipRadius);
  hitBox.setTrigger(true);
  hitBox.setEnabled(false); // on from HitboxTime to AttackTime

  auto& ability = root.addComponent<fouetPl>();
  ability.setEnabled(false);
  ability.hitBox = &hitBox;
  ability.whip = &line;
  ability.rb = tip.getComponent<hb::RigidBody>();
  ability.fouet = &strand;
  ability.TrailColor = WhipTrailColor;
  ability.DataPunch = punchRecord(WhipRecord); // combatControl sets the same record

  auto& relay = tip.addComponent<arme>();
  relay.rb = ability.rb;
  relay.solContact = false;
  relay.Ability.emplace_back(&ability);
  tip.setActive(false); // shown only during a use
}

} // namespace

void registerWhipContent() { hb::Registry::get().addTemplate(WhipTemplate, buildWhip); }

} // namespace content
