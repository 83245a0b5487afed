#include "content/enemies/whipper.h"

#include <string>

#include "content/attack/attack_content.h"
#include "content/rig/fighter_rig.h"
#include "content/weapons/sword_trail.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/dash.h"
#include "game/abilities/enemy/whip_slice.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/ai/placeholders.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/body/strand.h"

namespace content {
namespace {

using hb::Vec2;

// Within a lash's reach (squared distance), before the close strikes' turn comes round again.
constexpr AbilitySlot kWhipperMove{"whipSlice", 10, 40};

constexpr int kSortingOrder = 4;
constexpr float kTipMass = 0.05f;
constexpr float kHandEnd = -0.16f;   // the end of the hand in its own space
constexpr float kAnchorScale = 0.1f; // the unit of the strand's spacing
constexpr float kSpacing = -2.8f;
constexpr Vec2 kWeaponSize{0.16f, 0.16f};
constexpr hb::Color kLeather{0.3f, 0.2f, 0.12f, 1};

// The strand hanging from the end of the hand, with its line.
hb::LineStrip& buildWhipLine(hb::Engine& e, hb::SceneObject& hand) {
  hb::SceneObject& o = e.createObject("Whip", &hand);
  auto& line = o.addComponent<hb::LineStrip>();
  line.startWidth = 0.05f;
  line.endWidth = 0.02f;
  line.startColor = kLeather;
  line.endColor = {0.1f, 0.07f, 0.05f, 1};
  line.sortingOrder = kSortingOrder;
  hb::SceneObject& anchor = e.createObject("WhipAnchor", &o);
  anchor.setLayer(kTouchesNothingLayer);
  anchor.setLocalPosition({0, kHandEnd, 0});
  anchor.setLocalScale({kAnchorScale, kAnchorScale, 1});
  auto& s = o.addComponent<jiggletesst>();
  s.lenght = WhipperWhipPoints;
  s.lineRend = &line;
  s.targetDir = &anchor;
  s.wiggleDir = &anchor;
  s.targetDist = kSpacing;
  s.smoothSpeed = 0.01f;
  s.trailSpeed = 100;
  s.wiggleSpeed = 5;
  s.wiggleMagnetude = 12;
  return line;
}

// The whip's weapon body: carried along the line by moves; its relay reports what it meets;
// hidden between lashes.
struct WhipWeapon {
  hb::RigidBody* body = nullptr;
  hb::BoxCollider* hitBox = nullptr;
  arme* relay = nullptr;
};

WhipWeapon buildWhipWeapon(hb::Engine& e, hb::SceneObject& root, hb::Vec2 at) {
  hb::SceneObject& o = e.createObject("WhipWeapon", &root);
  o.setTag(std::string(WeaponTag));
  o.setLayer(EnemySideHitboxLayer); // the slash sets its owner's side at set-up
  o.setPosition(at);
  // Carried along the line by moves, weightless; its only collider is a trigger, so it pushes
  // nothing. Dynamic, so that it also meets weapons that are themselves carried by moves.
  auto& body = o.addComponent<hb::RigidBody>();
  body.setMass(kTipMass);
  body.setGravityScale(0);
  auto& sprite = o.addComponent<hb::SpriteView>();
  sprite.sprite = hb::Sprite::circle(kWeaponSize.x * 0.6f, "whip_weapon");
  sprite.color = whipSlice::kRestColour;
  sprite.sortingOrder = kSortingOrder + 1;
  auto& hitBox = o.addComponent<hb::BoxCollider>(kWeaponSize);
  hitBox.setTrigger(true);
  hitBox.setEnabled(false);
  auto& relay = o.addComponent<arme>();
  relay.rb = &body;
  relay.trail = &buildBladeTrail(e, o, {0, 8, 0.1f, {1, 0.8f, 0.5f, 0.5f}, kSortingOrder - 1});
  relay.solContact = false;
  o.setActive(false);
  return {&body, &hitBox, &relay};
}

void build(hb::SceneObject& root, hb::Engine& e) {
  FighterParams p = fighterKind("enemy");
  p.skin = {0.5f, 0.42f, 0.3f, 1};
  p.head = p.skin;
  PlayerDirection& body = buildFighter(root, e, p);
  auto* ai = root.getComponent<ennemyManag>();
  hb::RigidBody* hand = body.main_1.get();
  if (!hand) return;

  hb::LineStrip& line = buildWhipLine(e, hand->object());
  WhipWeapon weapon = buildWhipWeapon(e, root, hand->object().transformPoint({0, kHandEnd}));
  // The arm holds a weapon.
  body.arme = weapon.body;
  body.controlArme = true;
  body.controlBras = false;
  if (auto* j = body.mainH_1.get()) j->setUseLimits(false);

  auto& dodge = root.addComponent<esquive>();
  dodge.DataPunch = punchRecord("esquive");
  dodge.playMove = &body;
  dodge.ctr = ai;
  dodge.setEnabled(false); // only the whip starts it

  auto& lash = root.addComponent<whipSlice>();
  lash.setEnabled(false); // it rests until the controller starts it
  lash.DataPunch = punchRecord(WhipSliceRecord);
  lash.playMove = &body;
  lash.hitBox = weapon.hitBox;
  lash.whip = &line;
  lash.TrailColor = WhipperTrailColor;
  lash.esquive = &dodge;
  weapon.relay->Ability.emplace_back(&lash);
  root.addComponent<whip>(); // a marker of its kind, without behaviour
  if (!ai) return;
  ai->abilities.emplace_back(&lash);
  ai->rangeAbilities.push_back(kWhipperMove.range);
  ai->chanceAbilities.push_back(kWhipperMove.chance);
}

} // namespace

AbilitySlot whipperMove() { return kWhipperMove; }

void registerWhipperContent() { hb::Registry::get().addTemplate(WhipperTemplate, build); }

} // namespace content
