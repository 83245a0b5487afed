/*
 * Builds the storm boss and the two projectiles it uses, and registers all three as templates. The
 * boss is an enemy fighter's body with three abilities on its root, each given its own props: a
 * head glow and a shot pool, a ball pool, and a torso glow with an explosion. Shots and balls
 * share one recipe and differ in size, colour, damage, knock-back and gravity. The boss fetches
 * its pools' first members by template name while it is being built, so both projectile templates
 * must be registered before a boss is instantiated.
 */
#include "content/bosses/storm_boss.h"

#include <array>

#include "content/attack/attack_content.h"
#include "content/audio/clips.h"
#include "content/effects/explosion.h"
#include "content/effects/projectile.h"
#include "content/enemies/enemy_kinds.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/effectors.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/boss/bomb_launch.h"
#include "game/abilities/boss/boss_shot.h"
#include "game/abilities/boss/explos_elec_boss.h"
#include "game/core/attack/explosion.h"
#include "game/core/attack/projectil.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/destroy_in_time.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {

constexpr float kScale = 1.2f;
constexpr float kSize = kScale * kBodySize; // its lengths against the sheet rig
constexpr std::array kMoves{
    AbilitySlot{"explosElecBoss", 14, 25},
    AbilitySlot{"bombLaunch", 150, 20},
    AbilitySlot{"BossShot", 320, 25},
};
constexpr hb::Color kSpark{0.45f, 0.85f, 1, 1};

hb::SceneObject& chargeGlow(hb::Engine& e, hb::RigidBody& head) {
  hb::SceneObject& o = e.createObject("PrepShot", &head.object());
  auto& ps = o.addComponent<hb::ParticleSystem>();
  // With looping on and no burst, the glow is a steady stream that lasts as long as the object is
  // active. At 40 particles a second living at most 0.4 s, about 16 are alive at once, well under
  // the cap of 30.
  ps.loop = true;
  ps.burstCount = 0;
  ps.rateOverTime = 40;
  ps.maxParticles = 30;
  ps.startLifetimeMin = 0.2f;
  ps.startLifetimeMax = 0.4f;
  ps.startSpeedMin = 0.3f;
  ps.startSpeedMax = 0.8f;
  ps.startSizeMin = 0.08f;
  ps.startSizeMax = 0.16f;
  ps.startColor = kSpark;
  ps.sortingOrder = 6;
  o.setActive(false);
  return o;
}

// The charge field: a glow riding on the torso while the body curls.
hb::SceneObject& chargeField(hb::Engine& e, hb::RigidBody& torso) {
  hb::SceneObject& o = e.createObject("champ", &torso.object());
  auto& s = o.addComponent<hb::SpriteView>();
  // The size is a diameter, so the glow reaches 1.2 * kSize from the torso's centre. It is only a
  // sprite: no collider or force is attached to it.
  s.sprite = hb::Sprite::circle(2.4f * kSize, "champ");
  s.color = {kSpark.r, kSpark.g, kSpark.b, 0.25f};
  s.sortingOrder = 7;
  o.setActive(false);
  return o;
}

// The burst: the reusable explosion (hurting whichever side its layer meets) with a push on
// the opponents; aimed at the player's side until the burst turns it.
explosion& burst(hb::Engine& e, hb::Vec2 at) {
  explosion& ex = placeExplosion(e, at);
  ex.noPlayer = true;
  // The field is added to the explosion's own object, so the blast and the push share one position
  // and one active state.
  auto& fx = ex.object().addComponent<hb::PointForceField>();
  fx.forceMagnitude = StormBurstPush;
  fx.colliderMask = hb::layerBit(PlayerSideLayer) | hb::layerBit(PlayerSideHitboxLayer);
  return ex;
}

// A pool's authored member under the boss, switched off until the first use detaches it.
hb::RigidBody* authored(hb::Engine& e, const char* name, hb::SceneObject& root) {
  // The instance is made at the boss's position and parented to it. Returns null when the template
  // yields no object, and also when that object has no rigid body, so a pool's first slot can be
  // null.
  hb::SceneObject* o = e.instantiate(name, root.position2(), 0, &root);
  if (!o) return nullptr;
  o->setActive(false);
  return o->getComponent<hb::RigidBody>();
}

void build(hb::SceneObject& root, hb::Engine& e) {
  FighterParams p = fighterKind("enemy");
  p.kind = "boss";
  p.scale = kScale;
  p.skin = {0.2f, 0.35f, 0.6f, 1};
  p.head = {0.5f, 0.85f, 1, 1};
  PlayerDirection& body = buildFighter(root, e, p);

  auto& shot = root.addComponent<BossShot>();
  auto& ball = root.addComponent<bombLaunch>();
  auto& storm = root.addComponent<explosElecBoss>();
  // The casts give the braced list a single element type; three different pointer types would not
  // compile in this loop.
  for (AbilityBase* a : {static_cast<AbilityBase*>(&shot), static_cast<AbilityBase*>(&ball),
                         static_cast<AbilityBase*>(&storm)}) {
    a->setEnabled(false);
    a->playMove = &body;
  }
  shot.DataPunch = punchRecord("BossShot");
  ball.DataPunch = punchRecord("bombLaunch");
  storm.DataPunch = punchRecord("explosElecBoss");
  shot.punch = {clip("shot"), clip("blast")};

  // The pool gets its full size of 3 at once, but only slot 0 is filled here; slots 1 and 2 are
  // left empty. The ball pool below is set up in the same way.
  shot.Projectile.resize(StormShotPool);
  shot.Projectile[0] = authored(e, StormShotTemplate, root);
  if (hb::RigidBody* head = body.tete.get()) shot.PrepShot = &chargeGlow(e, *head);

  ball.elecBall.resize(StormBallPool);
  ball.elecBall[0] = authored(e, StormBallTemplate, root);

  // The glows depend on their body part: without a torso champ is left unset, as PrepShot is
  // without a head, and the rest of the boss is still built.
  if (hb::RigidBody* torso = body.rb.get()) storm.champ = &chargeField(e, *torso);
  explosion& ex = burst(e, root.position2());
  // These three fields all refer to one explosion object: the object itself, its explosion
  // component and its force field. Replacing the explosion means updating them together.
  storm.Explosion = &ex.object();
  storm.expData = &ex;
  storm.ae = ex.object().getComponent<hb::PointForceField>();

  // The abilities are given in the order of kMoves, not in the order they were added above. Keep
  // the two lists in step when adding or moving an entry.
  listAbilities(root, kMoves, {&storm, &ball, &shot}, ListMode::Only);
}

// A weightless shot that hurts the side its layer meets and goes back to its pool after its
// lifetime when it meets nothing.
void shotTemplate(hb::SceneObject& root, float radius, hb::Color color, float damage, float knock) {
  root.setLayer(LooseObjectLayer);
  shotBody(root, radius, color);
  auto& s = root.addComponent<projectil>();
  s.Damage = damage;
  s.StunTime = 1.5f;
  s.knockBack = knock;
  s.soundColHit.AllSounds = {clip("hit")};
  s.soundCollSol.AllSounds = {clip("land")};
  // The lifetime counts physics steps, not seconds: 150 steps are 3 s, so 50 steps make a second.
  root.addComponent<DestroyInTime>().timeToDesactive = StormShotSteps;
}

} // namespace

void registerStormBoss() {
  auto& r = hb::Registry::get();
  r.addTemplate(StormShotTemplate, [](hb::SceneObject& root, hb::Engine&) {
    shotTemplate(root, 0.22f, {0.7f, 0.95f, 1, 1}, 12, 2);
  });
  r.addTemplate(StormBallTemplate, [](hb::SceneObject& root, hb::Engine&) {
    shotTemplate(root, 0.3f, kSpark, 10, 1);
    // This relies on shotTemplate having run first: the rigid body comes from there and is used
    // without a null check. Setting the gravity afterwards also overrides the weightless default.
    root.getComponent<hb::RigidBody>()->setGravityScale(1); // thrown balls arc down
  });
  r.addTemplate(StormBossTemplate, build);
}

} // namespace content
