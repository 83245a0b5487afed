/*
 * Sets up the spitter, its pooled shot, and three bombers that share one builder. Each builder
 * makes the ordinary enemy's rig, adds its abilities disabled, hangs hit boxes and indicators on
 * the limbs, and lists the abilities last. Shots and blasts are instantiated with the fighter and
 * kept inactive, ready for the ability that holds them. Those instances come from templates looked
 * up when a fighter is built, so the templates must be registered before the first spawn.
 */
#include "content/enemies/toxic.h"

#include <array>

#include "content/attack/attack_content.h"
#include "content/audio/clips.h"
#include "content/effects/explosion.h"
#include "content/effects/projectile.h"
#include "content/enemies/enemy_kinds.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/toxic.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/ai/placeholders.h"
#include "game/core/attack/hit_box.h"
#include "game/core/attack/projectil.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/body/destroy_in_time.h"

namespace content {
namespace {

constexpr hb::Color kToxicGreen{0.45f, 0.9f, 0.2f, 1};

// The components passed to listAbilities in buildSpitter stand in this same order: dive, leap,
// spit.
constexpr std::array kSpitter{
    AbilitySlot{"ToxicJump", 10, 20},
    AbilitySlot{"sautToxic", 40, 20},
    AbilitySlot{"toxicShot", 120, 25},
};
constexpr AbilitySlot kBomb{"exploseToxic", 5, 30};

// A box on a body that reports contacts to `a` (on the side hit layer, always on).
void reportBox(hb::Engine& e, hb::RigidBody& part, hb::Vec2 size, ATTACK_CLASS& a, int layer,
               bool ground, hb::SceneObject** out = nullptr) {
  hb::SceneObject& box = e.createObject("hitbox", &part.object());
  box.setLayer(layer);
  box.addComponent<hb::BoxCollider>(size);
  auto& relay = box.addComponent<HitBoxDefault>();
  relay.Ability = &a;
  relay.hitSol = ground;
  // Callers that need to switch the box themselves ask for it here; for the others it simply stays
  // on.
  if (out) *out = &box;
}

hb::SceneObject& indicator(hb::Engine& e, hb::RigidBody& head, const char* name, hb::Vec2 size) {
  hb::SceneObject& o = e.createObject(name, &head.object());
  auto& s = o.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::box(size, name);
  s.color = {kToxicGreen.r, kToxicGreen.g, kToxicGreen.b, 0.45f};
  s.sortingOrder = 6;
  // Hidden from the start; the ability that receives the pointer is the one to show it.
  o.setActive(false);
  return o;
}

void buildSpitter(hb::SceneObject& root, hb::Engine& e) {
  FighterParams p = fighterKind("enemy");
  p.skin = {0.3f, 0.5f, 0.2f, 1};
  p.head = kToxicGreen;
  PlayerDirection& body = buildFighter(root, e, p);
  auto& dive = root.addComponent<ToxicJump>();
  auto& leap = root.addComponent<sautToxic>();
  auto& spit = root.addComponent<toxicShot>();
  for (AbilityBase* a : {static_cast<AbilityBase*>(&dive), static_cast<AbilityBase*>(&leap),
                         static_cast<AbilityBase*>(&spit)}) {
    a->setEnabled(false);
    a->playMove = &body;
  }
  dive.DataPunch = punchRecord("ToxicJump");
  leap.DataPunch = punchRecord("sautToxic");
  spit.DataPunch = punchRecord("toxicShot");
  const int sideHit = root.layer() + 2;
  // No pointer is asked for, so the dive's box stays active even while the dive is disabled.
  if (hb::RigidBody* torso = body.rb.get())
    reportBox(e, *torso, {0.46f, 0.74f}, dive, sideHit, false);
  if (hb::RigidBody* head = body.tete.get()) {
    hb::SceneObject* box = nullptr;
    reportBox(e, *head, {0.42f, 0.42f}, leap, sideHit, true, &box);
    // reportBox leaves its box on, so the leap's is switched off by hand and handed over for the
    // leap to control.
    box->setActive(false);
    leap.hitbox = box;
    spit.indic = &indicator(e, *head, "indic", {0.06f, 1.4f});
  }
  // If no shot can be made, Shots keeps its default state. Otherwise it is sized to the pool of 3
  // and this first shot, already inactive, takes slot 0.
  if (hb::SceneObject* s = e.instantiate(ToxicShotTemplate, root.position2(), 0, &root)) {
    s->setActive(false);
    spit.Shots.resize(ToxicShotPool);
    spit.Shots[0] = s->getComponent<hb::RigidBody>();
  }
  root.addComponent<toxicStick>(); // markers of its kind, without behaviour
  root.addComponent<morsure>();
  listAbilities(root, kSpitter, {&dive, &leap, &spit});
  setSearchJump(root, leap); // it leaps up at a target above it
}

// The bombers differ in their skin and in what their blast does.
void buildBomber(hb::SceneObject& root, hb::Engine& e, const char* blast, hb::Color skin) {
  FighterParams p = fighterKind("enemy");
  p.skin = skin;
  p.head = kToxicGreen;
  PlayerDirection& body = buildFighter(root, e, p);
  auto& bomb = root.addComponent<exploseToxic>();
  bomb.setEnabled(false);
  bomb.playMove = &body;
  bomb.DataPunch = punchRecord("exploseToxic");
  const int sideHit = root.layer() + 2;
  // Both hands report to the same ability, so a touch by either one reaches the bomb.
  for (hb::RigidBody* hand : {body.main_1.get(), body.main_2.get()})
    if (hand) reportBox(e, *hand, {0.16f, 0.36f}, bomb, sideHit, false);
  if (hb::RigidBody* torso = body.rb.get()) {
    // A child of the torso, so it travels with the bomber while it waits. If the template yields
    // nothing, explos is left as it was.
    if (hb::SceneObject* x = e.instantiate(blast, torso->position(), 0, &torso->object())) {
      x->setActive(false);
      bomb.explos = x;
    }
  }
  // A square patch at the head's centre, where the spitter's indicator is a narrow 0.06 by 1.4
  // strip.
  if (hb::RigidBody* head = body.tete.get())
    bomb.indic = &indicator(e, *head, "indic", {0.5f, 0.5f});
  root.addComponent<BellyAttack>(); // a marker of its kind, without behaviour
  listAbilities(root, {&kBomb, 1}, {&bomb});
}

} // namespace

void registerToxicEnemies() {
  auto& r = hb::Registry::get();
  r.addTemplate(ToxicShotTemplate, [](hb::SceneObject& root, hb::Engine&) {
    // A shot sits on the layer for loose objects, not on its owner's side layer.
    root.setLayer(LooseObjectLayer);
    // The spitter fetches a rigid body from the finished shot to fill its pool, so the shot must
    // keep one.
    shotBody(root, 0.14f, kToxicGreen);
    auto& shot = root.addComponent<projectil>();
    shot.Damage = 5;
    shot.StunTime = 1;
    shot.knockBack = 1;
    shot.soundColHit.AllSounds = {clip("hit")};
    shot.soundCollSol.AllSounds = {clip("land")};
    // A shot that meets nothing goes back to the pool after its flight time.
    root.addComponent<DestroyInTime>().timeToDesactive = kShotFlightSteps;
  });
  // buildSpitter already has the signature a template needs; the bombers go through lambdas that
  // fix their blast and skin.
  r.addTemplate(ToxicTemplate, buildSpitter);
  r.addTemplate(BomberTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    buildBomber(root, e, ExplosionBlastTemplate, {0.55f, 0.6f, 0.2f, 1});
  });
  r.addTemplate(GasbagTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    buildBomber(root, e, ExplosionToxicTemplate, {0.35f, 0.65f, 0.45f, 1});
  });
  r.addTemplate(TurncoatTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    buildBomber(root, e, ExplosionAttracTemplate, {0.75f, 0.7f, 0.85f, 1});
  });
}

} // namespace content
