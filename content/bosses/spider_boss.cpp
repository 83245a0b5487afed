/*
 * Builds the spider boss on the enemy fighter's body and wires two abilities to it: a grab that
 * works through a grip on one hand, a tether line and the head sprite, and a bomb component that
 * holds one bomb and a shield. The hit box, tether, bomb and shield start switched off and are
 * handed over as pointers, for the abilities to use later. Registration only files the builder
 * under its template name, so the parts are made when a boss is instantiated.
 */
#include "content/bosses/spider_boss.h"

#include <array>

#include "content/attack/attack_content.h"
#include "content/enemies/enemy_kinds.h"
#include "content/objects/crate.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/effectors.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/boss/bomb_boss.h"
#include "game/abilities/boss/spider_grab.h"
#include "game/abilities/boss/spider_touch.h"
#include "game/core/attack/hit_box.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/destroy_in_time.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

namespace content {
namespace {

constexpr float kScale = 1.3f;
constexpr float kSize = kScale * kBodySize; // its lengths against the sheet rig
constexpr std::array kMoves{AbilitySlot{"spiderGrab", 260, 35}};
constexpr hb::Color kTether{0.85f, 0.85f, 0.9f, 1};

// The grip on the shot hand: the hit box (off until the shot) and the grapple's trigger, on
// one object whose layer the grab's set-up turns to its side's hit layer.
void buildGrip(hb::Engine& e, hb::RigidBody& hand, PlayerDirection& body, spiderGrab& grab) {
  hb::SceneObject& o = e.createObject("boxMain", &hand.object());
  o.setLayer(EnemySideHitboxLayer);
  o.setLocalPosition({0, -0.15f * kSize});
  auto& box = o.addComponent<hb::BoxCollider>(hb::Vec2{0.24f, 0.32f} * kSize);
  box.setFriction(0.4f);
  box.setBounciness(0);
  // Zero density here and on the trigger below keeps the grip from adding mass to the arm that
  // carries it.
  box.setDensity(0);
  // Only this collider is switched off, not the object: deactivating the object would also take
  // down the grapple's trigger and its spiderTouch.
  box.setEnabled(false);
  o.addComponent<HitBoxDefault>().Ability = &grab;
  auto& trigger = o.addComponent<hb::CircleCollider>(0.22f * kSize);
  trigger.setTrigger(true);
  trigger.setDensity(0);
  auto& touch = o.addComponent<spiderTouch>();
  touch.rb = &hand;
  touch.corps = body.rb;
  touch.corps2 = body.rb2;
  // The link runs both ways, as the grab lists this touch in grabArm below; replacing either one
  // means rewiring both.
  touch.spGrab = &grab;
  touch.force = SpiderReel;
  grab.boxMain = &box;
  grab.grabArm = {&touch};
}

hb::LineStrip& tether(hb::Engine& e, hb::SceneObject& root) {
  hb::SceneObject& o = e.createObject("line", &root);
  auto& l = o.addComponent<hb::LineStrip>();
  // Two points make one straight segment. Their positions are not set here, so both ends need
  // placing before the line is shown.
  l.setPositionCount(2);
  l.setWidth(0.05f);
  l.startColor = l.endColor = kTether;
  l.sortingOrder = 5;
  o.setActive(false);
  return l;
}

// The shield: a standing circle that repels the player's side until the boss turns it.
hb::SceneObject& shieldObject(hb::Engine& e, hb::SceneObject& root) {
  hb::SceneObject& o = e.createObject("Shield", &root);
  // A trigger overlaps without blocking, so bodies can enter the circle and feel the push instead
  // of hitting a wall.
  o.addComponent<hb::CircleCollider>(SpiderShieldRadius).setTrigger(true);
  auto& fx = o.addComponent<hb::PointForceField>();
  fx.forceMagnitude = SpiderShieldPush;
  fx.colliderMask = hb::layerBit(PlayerSideLayer) | hb::layerBit(PlayerSideHitboxLayer);
  auto& s = o.addComponent<hb::SpriteView>();
  // The sprite is sized by diameter: 2 * 2.4 draws a circle 4.8 across, matching the collider's
  // radius.
  s.sprite = hb::Sprite::circle(2 * SpiderShieldRadius, "spiderShield");
  s.color = {0.8f, 0.5f, 1, 0.25f};
  s.sortingOrder = 7;
  o.addComponent<DestroyInTime>().timeToDesactive = SpiderShieldSteps;
  o.setActive(false);
  return o;
}

void build(hb::SceneObject& root, hb::Engine& e) {
  FighterParams p = fighterKind("enemy");
  p.kind = "boss";
  p.scale = kScale;
  p.skin = {0.22f, 0.12f, 0.28f, 1};
  p.head = {0.45f, 0.2f, 0.5f, 1};
  PlayerDirection& body = buildFighter(root, e, p);

  auto& grab = root.addComponent<spiderGrab>();
  grab.setEnabled(false);
  grab.playMove = &body;
  grab.DataPunch = punchRecord("spiderGrab");
  grab.mainType = false;
  // hand() takes no arguments, so playMove and mainType are set on the grab before it is asked.
  // Without a hand no grip is built, and boxMain and grabArm stay as they were.
  if (hb::RigidBody* hand = grab.hand()) buildGrip(e, *hand, body, grab);
  grab.line = &tether(e, root);
  if (hb::RigidBody* head = body.tete.get())
    grab.sp = head->object().getComponent<hb::SpriteView>();

  auto& bombs = root.addComponent<bombBoss>();
  bombs.chara = root.getComponent<UnitLife>();
  bombs.scriptPlafonder = &grab;
  // If the template yields no object, bombs.bombs is left unset and the build goes on to the
  // shield.
  if (hb::SceneObject* b = e.instantiate(BombTemplate, root.position2(), 0, &root)) {
    b->setActive(false);
    bombs.bombs = b->getComponent<hb::RigidBody>();
  }
  bombs.Shield = &shieldObject(e, root);
  // Reads the field through bombs.Shield, so it must come after the shield is assigned.
  bombs.ae = bombs.Shield->getComponent<hb::PointForceField>();

  // Only the grab is listed as a move; bombBoss sits on the root without a slot in kMoves.
  listAbilities(root, kMoves, {&grab}, ListMode::Only);
}

} // namespace

void registerSpiderBoss() { hb::Registry::get().addTemplate(SpiderBossTemplate, build); }

} // namespace content
