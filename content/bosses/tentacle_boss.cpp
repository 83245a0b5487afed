// The tentacle boss: a fighter whose arm limbs hang from its shoulders as four tentacle roots.
// It starts with one tentacle on its first hand; the others grow out as its health falls. Each
// tentacle is a trailing line with a tip body on its fourth point that carries its hit box.
#include <array>
#include <string>

#include "content/attack/attack_content.h"
#include "content/bosses/bossw_bosses.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_strip.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/boss/tentacle.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

namespace content {
namespace {

constexpr float kScale = 1.1f;
constexpr float kSize = kScale * kBodySize; // its lengths against the sheet rig
constexpr float kHealth = 200;
constexpr hb::Color kSkin{0.55f, 0.4f, 0.6f, 1};
constexpr hb::Color kGlow{0.75f, 0.25f, 1, 1};
constexpr int kPoints = 4;
constexpr float kSpacing = -0.6f; // resting spacing of a line's points, along -up of its root
constexpr float kTipRadius = 0.22f;

constexpr std::array kMoves{
    AbilitySlot{"tentaculSlashBoss", 25, 35},
    AbilitySlot{"tentaculSpykeBoss", 70, 25},
};

// Both hands hang from the shoulder like the upper arms, so each root moves on its own.
void hangHandsFromShoulders(PlayerDirection& body) {
  const std::pair<hb::RigidBody*, hb::RigidBody*> pairs[] = {
      {body.main_1.get(), body.bras_1.get()}, {body.main_2.get(), body.bras_2.get()}};
  for (auto [hand, arm] : pairs) {
    if (!hand || !arm || !body.rb) continue;
    auto* elbow = hand->object().getComponent<hb::HingeJoint>();
    auto* shoulder = arm->object().getComponent<hb::HingeJoint>();
    if (!elbow || !shoulder) continue;
    hand->object().setPosition(arm->object().position2());
    hand->object().setRotation(arm->object().rotation());
    elbow->setConnectedBody(body.rb.get());
    elbow->setAnchor(shoulder->anchor());
    elbow->setUseLimits(false);
  }
}

struct Tentacle {
  hb::LineStrip* line = nullptr;
  tentacleControl* strand = nullptr;
  hb::RigidBody* tip = nullptr;
  hb::Collider* hitBox = nullptr;
  hb::SpriteView* sprite = nullptr;
  arme* relay = nullptr;
};

Tentacle buildTentacle(hb::Engine& e, hb::SceneObject& root, hb::RigidBody& limb, int i) {
  Tentacle t;
  hb::SceneObject& o = e.createObject("Tentacle" + std::to_string(i), &limb.object());
  t.line = &o.addComponent<hb::LineStrip>();
  t.line->startWidth = 0.16f * kSize;
  t.line->endWidth = 0.06f * kSize;
  t.line->startColor = t.line->endColor = TentacleAbility::kRestColour;
  t.line->sortingOrder = 3;
  t.strand = &o.addComponent<tentacleControl>();
  t.strand->lenght = kPoints;
  t.strand->lineRend = t.line;
  t.strand->targetDir = &limb.object();
  t.strand->targetDist = kSpacing;
  t.strand->smoothSpeed = 0.03f;
  t.strand->trailSpeed = 25;
  t.strand->wiggleDir = &o;
  t.strand->wiggleSpeed = 3 + float(i);
  t.strand->wiggleMagnetude = 10;

  // The tip: its drag names its tentacle in the ground test (0.1, 0.2, 0.3, 0.4).
  hb::SceneObject& tip = e.createObject("TentacleTip" + std::to_string(i), &root);
  tip.setTag(std::string(WeaponTag));
  tip.setLayer(EnemySideHitboxLayer);
  tip.setPosition(limb.object().position2());
  t.tip = &tip.addComponent<hb::RigidBody>();
  t.tip->setMass(0.2f);
  t.tip->setGravityScale(0);
  t.tip->setLinearDrag(0.1f * float(i + 1));
  auto& c = tip.addComponent<hb::CircleCollider>(kTipRadius * kSize);
  c.setTrigger(true);
  c.setEnabled(false);
  t.hitBox = &c;
  t.sprite = &tip.addComponent<hb::SpriteView>();
  t.sprite->sprite = hb::Sprite::circle(kTipRadius * kSize, "TentacleTip");
  t.sprite->color = TentacleAbility::kRestColour;
  t.sprite->sortingOrder = 4;
  t.relay = &tip.addComponent<arme>();
  t.relay->rb = t.tip;
  t.relay->solContact = true;
  tip.setActive(false);
  return t;
}

void build(hb::SceneObject& root, hb::Engine& e) {
  PlayerDirection& body = buildBossBody(root, e, kScale, kSkin, kHealth);
  hangHandsFromShoulders(body);
  auto& slash = root.addComponent<tentaculSlashBoss>();
  auto& spike = root.addComponent<tentaculSpykeBoss>();
  slash.DataPunch = punchRecord("tentaculSlashBoss");
  spike.DataPunch = punchRecord("tentaculSpykeBoss");
  TentacleAbility* both[] = {&slash, &spike};
  for (TentacleAbility* a : both) {
    a->playMove = &body;
    a->unitLife = root.getComponent<UnitLife>();
    a->TrailColor = kGlow;
  }
  const hb::Ref<hb::RigidBody>* roots[] = {&body.main_1, &body.bras_1, &body.main_2, &body.bras_2};
  for (int i = 0; i < TentacleAbility::kMaxTentacles; ++i) {
    if (!*roots[i]) continue;
    const Tentacle t = buildTentacle(e, root, **roots[i], i);
    for (TentacleAbility* a : both) {
      a->hitBox.emplace_back(t.hitBox);
      a->whip.emplace_back(t.line);
      a->arme.emplace_back(t.tip);
      a->spriteArme.emplace_back(t.sprite);
      t.relay->Ability.emplace_back(a);
    }
    spike.tentacle.emplace_back(t.strand);
  }
  // One tentacle to begin with: the other roots show when the count first reaches them.
  for (int i = 1; i < TentacleAbility::kMaxTentacles; ++i)
    if (*roots[i]) (*roots[i])->object().setActive(false);
  for (size_t i = 0; i < kMoves.size(); ++i) listBossAbility(root, *both[i], kMoves[i]);
}

} // namespace

std::span<const AbilitySlot> tentacleBossMoves() { return kMoves; }

void registerTentacleBoss() { hb::Registry::get().addTemplate(TentacleBossTemplate, build); }

} // namespace content
