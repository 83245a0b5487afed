// The dash boss: a heavy fighter whose dash drives both feet along its aim like a flying kick,
// rebounding off the ground and objects, faster with each rebound.
#include <array>

#include "content/attack/attack_content.h"
#include "content/bosses/bossw_bosses.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/boss/dash_boss.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/hit_box.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {

constexpr float kScale = 1.1f;
constexpr float kSize = kScale * kBodySize; // its lengths against the sheet rig
constexpr float kHealth = 180;
constexpr hb::Color kSkin{0.5f, 0.55f, 0.42f, 1};
constexpr hb::Vec2 kFootBoxSize{0.46f, 0.2f};

// Dashes from mid range; the ordinary kicks stay for close work.
constexpr std::array kMoves{
    AbilitySlot{"DashBoss", 120, 30},
};

// A hit box on a foot, closed until a dash opens it.
hb::SceneObject& footBox(hb::Engine& e, hb::RigidBody& foot, DashBoss& dash) {
  hb::SceneObject& box = e.createObject("DashHitbox", &foot.object());
  box.setLayer(foot.object().layer() + 2);
  auto& c = box.addComponent<hb::BoxCollider>(kFootBoxSize * kSize);
  c.setFriction(0.4f);
  c.setBounciness(0);
  box.addComponent<HitBoxDefault>().Ability = &dash;
  box.setActive(false);
  return box;
}

hb::ParticleSystem& trail(hb::Engine& e, hb::RigidBody& foot) {
  hb::SceneObject& o = e.createObject("DashTrail", &foot.object());
  auto& ps = o.addComponent<hb::ParticleSystem>();
  ps.duration = 0.6f;
  ps.burstCount = 4;
  ps.rateOverTime = 40;
  ps.startLifetimeMin = 0.2f, ps.startLifetimeMax = 0.4f;
  ps.startSpeedMin = 0.2f, ps.startSpeedMax = 0.8f;
  ps.startSizeMin = 0.08f, ps.startSizeMax = 0.16f;
  ps.startColor = {1, 0.3f, 0.2f, 0.8f};
  ps.deactivateWhenDone = false;
  o.setActive(false);
  return ps;
}

void build(hb::SceneObject& root, hb::Engine& e) {
  PlayerDirection& body = buildBossBody(root, e, kScale, kSkin, kHealth);
  auto& dash = root.addComponent<DashBoss>();
  dash.DataPunch = punchRecord("DashBoss");
  dash.playMove = &body;
  dash.ctr = root.getComponent<ennemyManag>();
  for (const auto* foot : {&body.Pied1, &body.Pied2}) {
    if (!*foot) continue;
    dash.Hitbox.emplace_back(&footBox(e, **foot, dash));
    dash.partTrail.emplace_back(&trail(e, **foot));
    // Its feet are red, as a dash leaves them.
    if (auto* s = (*foot)->object().getComponent<hb::SpriteView>()) s->color = {1, 0, 0, 1};
  }
  // The leading foot carries the rebound.
  if (body.Pied1) body.Pied1->object().addComponent<RebonBoss>().kickData = &dash;
  listBossAbility(root, dash, kMoves[0]);
}

} // namespace

std::span<const AbilitySlot> dashBossMoves() { return kMoves; }

void registerDashBoss() { hb::Registry::get().addTemplate(DashBossTemplate, build); }

} // namespace content
