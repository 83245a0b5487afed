#include "content/enemies/stretcher.h"

#include "content/attack/attack_content.h"
#include "content/enemies/enemy_kinds.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/bras_along.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/ai/placeholders.h"
#include "game/core/attack/hit_box.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {

constexpr AbilitySlot kGrab{"BrasAlong", 20, 30};
constexpr float kRecoil = 4; // autoKnockback: the owner's recoil on a hit
constexpr float kPalmRadius = 0.12f;

// A grab hit box at the tip of a hand.
hb::SceneObject& grabBox(hb::Engine& e, hb::RigidBody& hand, BrasAlong& a, int param, int layer) {
  hb::SceneObject& box = e.createObject("hitbox", &hand.object());
  box.setLayer(layer);
  box.setLocalPosition({0, -0.16f});
  box.addComponent<hb::BoxCollider>(hb::Vec2{0.16f, 0.14f});
  auto& relay = box.addComponent<HitBoxGrab>();
  relay.brasAlon = &a;
  relay.param = param;
  box.setActive(false);
  return box;
}

// A round cap drawn at one end of an arm body.
adaptRond& cap(hb::Engine& e, hb::RigidBody& limb, float endY, hb::Color c) {
  hb::SceneObject& o = e.createObject("bout", &limb.object());
  o.setLocalPosition({0, endY});
  auto& s = o.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::circle(0.16f, "bout");
  s.color = c;
  s.sortingOrder = 4;
  return o.addComponent<adaptRond>();
}

void build(hb::SceneObject& root, hb::Engine& e) {
  FighterParams p = fighterKind("enemy");
  p.skin = {0.75f, 0.4f, 0.65f, 1};
  p.head = p.skin;
  PlayerDirection& body = buildFighter(root, e, p);
  auto& grab = root.addComponent<BrasAlong>();
  grab.setEnabled(false);
  grab.playMove = &body;
  grab.DataPunch = punchRecord("BrasAlong");
  grab.autoKnockback = kRecoil;
  const int sideHit = root.layer() + 2;
  int param = 0;
  for (hb::RigidBody* hand : {body.main_1.get(), body.main_2.get()})
    if (hand) grab.hitbox.emplace_back(&grabBox(e, *hand, grab, param++, sideHit));
  for (hb::RigidBody* limb :
       {body.bras_1.get(), body.main_1.get(), body.bras_2.get(), body.main_2.get()})
    if (limb) grab.bout.emplace_back(&cap(e, *limb, -0.17f, p.skin));
  // A sticky palm: the first body of the player's side it catches stays pinned to the hand
  // until the stretcher's corpse is gone.
  if (hb::RigidBody* hand = body.main_1.get()) {
    hb::SceneObject& palm = e.createObject("palm", &hand->object());
    palm.setLocalPosition({0, -0.18f});
    palm.addComponent<hb::CircleCollider>(kPalmRadius).setTrigger(true);
    palm.addComponent<Hit_Test>();
  }
  root.addComponent<zombieGrab>(); // a marker of its kind, without behaviour
  listAbilities(root, {&kGrab, 1}, {&grab});
}

} // namespace

void registerStretcher() { hb::Registry::get().addTemplate(StretcherTemplate, build); }

} // namespace content
