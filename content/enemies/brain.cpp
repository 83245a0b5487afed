#include "content/enemies/brain.h"

#include <array>

#include "content/attack/attack_content.h"
#include "content/audio/clips.h"
#include "content/effects/projectile.h"
#include "content/enemies/enemy_kinds.h"
#include "content/objects/hazard_projectile.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/effectors.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/brain.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/projectil.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/body/suiveur.h"
#include "game/core/life/unit_life.h"
#include "game/core/body/destroy_in_time.h"
#include "game/world/objects/thought.h"

namespace content {
namespace {

constexpr std::array kBrain{
    AbilitySlot{"BrainShield", 6, 25},
    AbilitySlot{"BrainRay", 70, 25},
};
constexpr int kRaySlots = 2;
constexpr float kShieldRadius = 2.2f;
constexpr float kShieldPush = 120;
constexpr int kShieldSteps = 20;    // the burst switches itself off after this many steps
constexpr float kBossScale = 1.15f; // fits under the low cave ceilings

// The shield burst: a repelling circle aimed at the player's side until the shield turns it.
hb::SceneObject& shield(hb::Engine& e, hb::SceneObject& root) {
  hb::SceneObject& o = e.createObject("Explosion", &root);
  o.addComponent<hb::CircleCollider>(kShieldRadius).setTrigger(true);
  auto& fx = o.addComponent<hb::PointForceField>();
  fx.forceMagnitude = kShieldPush;
  fx.colliderMask = hb::layerBit(PlayerSideLayer) | hb::layerBit(PlayerSideHitboxLayer);
  auto& s = o.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::circle(2 * kShieldRadius, "shield");
  s.color = {1, 0.55f, 0.8f, 0.25f};
  s.sortingOrder = 7;
  o.addComponent<DestroyInTime>().timeToDesactive = kShieldSteps;
  o.setActive(false);
  return o;
}

constexpr float kWispHeight = 1.1f; // above the head
constexpr float kWispStart = 0.5f;
constexpr float kWispGain = 3; // per second

// The brain, or as a boss a bigger one with a boss's life.
void build(hb::SceneObject& root, hb::Engine& e, bool boss) {
  FighterParams p = fighterKind("enemy");
  p.skin = {0.55f, 0.35f, 0.5f, 1};
  p.head = {1, 0.6f, 0.75f, 1};
  if (boss) {
    p.kind = "boss";
    p.scale = kBossScale;
    p.skin = {0.4f, 0.2f, 0.38f, 1};
  }
  PlayerDirection& body = buildFighter(root, e, p);
  auto& ray = root.addComponent<BrainRay>();
  auto& burst = root.addComponent<BrainShield>();
  for (AbilityBase* a : {static_cast<AbilityBase*>(&ray), static_cast<AbilityBase*>(&burst)}) {
    a->setEnabled(false);
    a->playMove = &body;
  }
  ray.DataPunch = punchRecord("BrainRay");
  burst.DataPunch = punchRecord("BrainShield");
  // Hands raised to the temples while the ray charges.
  ray.bras1rot = 150;
  ray.bras2rot = -150;
  ray.main1rot = 170;
  ray.main2rot = -170;
  if (hb::SceneObject* r = e.instantiate(BrainRayTemplate, root.position2(), 0, &root)) {
    r->setActive(false);
    ray.elecBall.resize(kRaySlots);
    ray.elecBall[0] = r->getComponent<hb::RigidBody>();
  }
  burst.Explosion = &shield(e, root);
  burst.ae = burst.Explosion->getComponent<hb::PointForceField>();
  burst.punch = {clip("whoosh")};
  listAbilities(root, kBrain, {&burst, &ray});
  // A stray thought trailing above its head: it hurts the player's side and strengthens the
  // brain's own side, whoever touches it first.
  hb::RigidBody* head = body.tete.get();
  auto* life = root.getComponent<UnitLife>();
  if (!head || !life) return;
  // It starts close over the head (the brain comes in under the ceiling) and rises as it
  // follows.
  const hb::Vec2 above = head->object().position2() + hb::Vec2{0, kWispStart};
  if (hb::SceneObject* wisp = e.instantiate(HazardThoughtTemplate, above, 0, &root)) {
    wisp->getComponent<thought>()->sender = life;
    auto& follow = wisp->addComponent<suiveur>();
    follow.ObjectaSuivre = &head->object();
    follow.delay = kWispHeight;
    follow.speed = kWispGain;
  }
}

} // namespace

void registerBrain() {
  auto& r = hb::Registry::get();
  r.addTemplate(BrainRayTemplate, [](hb::SceneObject& root, hb::Engine&) {
    root.setLayer(LooseObjectLayer);
    shotBody(root, 0.18f, {1, 0.5f, 0.8f, 1});
    auto& shot = root.addComponent<projectil>();
    shot.Damage = 7;
    shot.StunTime = 1.5f;
    shot.knockBack = 1;
    shot.soundColHit.AllSounds = {clip("hit")};
    shot.soundCollSol.AllSounds = {clip("land")};
    // A shot that meets nothing goes back to the pool after its flight time.
    root.addComponent<DestroyInTime>().timeToDesactive = kShotFlightSteps;
  });
  r.addTemplate(BrainTemplate, [](hb::SceneObject& root, hb::Engine& e) { build(root, e, false); });
  r.addTemplate(BrainBossTemplate,
                [](hb::SceneObject& root, hb::Engine& e) { build(root, e, true); });
}

} // namespace content
