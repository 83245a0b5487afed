#include "content/enemies/magnetiser.h"

#include "content/attack/attack_content.h"
#include "content/enemies/enemy_kinds.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/effectors.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/magnet.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/hit_box.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {

constexpr AbilitySlot kField{"magnet", 40, 20};
constexpr float kSweep = 50;            // degrees the arms sweep, when they do
constexpr hb::Vec2 kFieldSize{1.6f, 4}; // across and along the aim
constexpr float kFieldDrag = 0.5f;

hb::HingeJoint* hingeOn(const hb::Ref<hb::RigidBody>& limb) {
  return limb ? limb->object().getComponent<hb::HingeJoint>() : nullptr;
}

// The magnet on the first hand: the hand is turned to the aim + 90, so its local -y runs along
// the aim and a force at -90 from the hand pushes away from the owner (a negative one pulls).
hb::SceneObject& buildMagnet(hb::Engine& e, hb::RigidBody& hand, magnet& m, int opponentLayer) {
  hb::SceneObject& a = e.createObject("aimant", &hand.object());
  a.setLayer(hand.object().layer());
  // On the default layer, which meets every body and loose object; the mask picks whom it pushes.
  hb::SceneObject& field = e.createObject("champ", &a);
  field.setLayer(0);
  field.setLocalPosition({0, -0.2f - kFieldSize.y / 2});
  auto& zone = field.addComponent<hb::BoxCollider>(kFieldSize);
  zone.setTrigger(true);
  auto& fx = field.addComponent<hb::AreaForceField>();
  fx.forceAngle = -90;
  fx.drag = kFieldDrag;
  fx.colliderMask = hb::layerBit(opponentLayer) | hb::layerBit(LooseObjectLayer);
  auto& sp = field.addComponent<hb::SpriteView>();
  sp.sprite = hb::Sprite::box(kFieldSize, "champ");
  sp.sortingOrder = -3;
  m.champ = &fx;
  m.champSP = &sp;
  const hb::Color marks[] = {magnet::kPushTint, magnet::kPullTint};
  for (int i = 0; i < 2; ++i) {
    hb::SceneObject& mark = e.createObject(i == 0 ? "push" : "pull", &a);
    mark.setLocalPosition({0, -0.3f});
    auto& s = mark.addComponent<hb::SpriteView>();
    s.sprite = hb::Sprite::circle(0.22f, "champType");
    s.color = {marks[i].r, marks[i].g, marks[i].b, 1};
    s.sortingOrder = 5;
    m.champType.emplace_back(&mark);
  }
  a.setActive(false);
  return a;
}

void build(hb::SceneObject& root, hb::Engine& e) {
  FighterParams p = fighterKind("enemy");
  p.skin = {0.35f, 0.4f, 0.6f, 1};
  p.head = p.skin;
  PlayerDirection& body = buildFighter(root, e, p);
  auto& m = root.addComponent<magnet>();
  m.setEnabled(false);
  m.playMove = &body;
  m.DataPunch = punchRecord("magnet");
  m.rangeDegre = kSweep;
  m.piedH_1 = hingeOn(body.Pied1);
  m.piedH_2 = hingeOn(body.Pied2);
  m.jambeH_1 = hingeOn(body.jambe_1R);
  m.jambeH_2 = hingeOn(body.jambe_2R);
  const bool enemySide = root.layer() == EnemySideLayer;
  if (hb::RigidBody* hand = body.main_1.get())
    m.aimant = &buildMagnet(e, *hand, m, enemySide ? PlayerSideLayer : EnemySideLayer);
  if (hb::RigidBody* torso = body.rb.get()) {
    hb::SceneObject& box = e.createObject("colisionObj", &torso->object());
    box.setLayer(root.layer() + 2);
    box.addComponent<hb::BoxCollider>(hb::Vec2{0.5f, 0.75f});
    box.addComponent<HitBoxDefault>().Ability = &m;
    box.setActive(false);
    m.colisionObj = &box;
  }
  listAbilities(root, {&kField, 1}, {&m});
}

} // namespace

void registerMagnetiser() { hb::Registry::get().addTemplate(MagnetTemplate, build); }

} // namespace content
