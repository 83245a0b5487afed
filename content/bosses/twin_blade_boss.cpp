// The twin-blade boss: a big swordsman with a blade in each hand that spins them around its
// body, leaps and slams down with them spread, and thrusts with one hand after the other.
#include <array>

#include "content/attack/attack_content.h"
#include "content/bosses/bossw_bosses.h"
#include "content/weapons/enemy_blade.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/boss/boss_swing.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {

constexpr float kScale = 1.1f;
constexpr float kHealth = 150;
constexpr hb::Color kSkin{0.45f, 0.42f, 0.55f, 1};
constexpr hb::Color kGlow{1, 0.35f, 0.2f, 1};

// Thrust close, spin closer still, leap from afar.
constexpr std::array kMoves{
    AbilitySlot{"slice_1_boss", 14, 40},
    AbilitySlot{"rotBoss", 10, 35},
    AbilitySlot{"fallBoss", 80, 20},
};

// A second blade hinged to the second hand.
EnemyBlade secondBlade(hb::Engine& e, hb::SceneObject& root, PlayerDirection& body) {
  hb::SceneObject& o = e.createObject("EnemyBlade2", &root);
  hb::RigidBody* hand = body.main_2.get();
  if (hand) {
    o.setPosition(hand->object().position2());
    o.setRotation(hand->object().rotation());
  }
  EnemyBlade b = buildEnemyBlade(o, e);
  if (auto* hinge = o.getComponent<hb::HingeJoint>()) hinge->setConnectedBody(hand);
  return b;
}

void build(hb::SceneObject& root, hb::Engine& e) {
  PlayerDirection& body = buildBossBody(root, e, kScale, kSkin, kHealth);
  const std::array<EnemyBlade, 2> blades{equipEnemyBlade(e, root, body),
                                         secondBlade(e, root, body)};
  for (const EnemyBlade& b : blades)
    if (b.sprite) b.sprite->color = hb::Color::black(); // a resting blade is dark

  auto& thrust = root.addComponent<slice_1_boss>();
  auto& spin = root.addComponent<rotBoss>();
  auto& leap = root.addComponent<fallBoss>();
  thrust.DataPunch = punchRecord("slice_1_boss");
  spin.DataPunch = punchRecord("rotBoss");
  leap.DataPunch = punchRecord("fallBoss");
  leap.enManaj = root.getComponent<ennemyManag>();
  BossSwing* swings[] = {&thrust, &spin, &leap};
  for (BossSwing* s : swings) {
    s->playMove = &body;
    s->TrailColor = kGlow;
    for (size_t i = 0; i < 2; ++i) {
      const EnemyBlade& b = blades[i];
      s->arme[i] = b.object ? b.object->getComponent<hb::RigidBody>() : nullptr;
      s->hitBox[i] = b.hitBox;
      s->spriteArme[i] = b.sprite;
      s->Trail[i] = b.relay ? b.relay->trail.get() : nullptr;
      if (b.relay) b.relay->Ability.emplace_back(s);
    }
  }
  for (size_t i = 0; i < kMoves.size(); ++i) listBossAbility(root, *swings[i], kMoves[i]);
}

} // namespace

std::span<const AbilitySlot> twinBladeBossMoves() { return kMoves; }

void registerTwinBladeBoss() { hb::Registry::get().addTemplate(TwinBladeBossTemplate, build); }

} // namespace content
