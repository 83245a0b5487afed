#include "content/enemies/bare.h"

#include "content/attack/attack_content.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/enemy/exemple_abiltiy.h"
#include "game/abilities/enemy/fear_run.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/hit_box.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {
constexpr int kRange = 6;   // squared distance
constexpr int kChance = 60; // percent
constexpr int kFleeRange = 12;
constexpr int kFleeChance = 25;
constexpr float kFleeSlope = 35; // degrees the flight climbs

void listOnly(hb::SceneObject& root, AbilityBase& a, int range, int chance) {
  auto* ai = root.getComponent<ennemyManag>();
  if (!ai) return;
  ai->abilities.clear();
  ai->rangeAbilities.clear();
  ai->chanceAbilities.clear();
  ai->groundedAbility = -1;
  ai->abilities.emplace_back(&a);
  ai->rangeAbilities.push_back(range);
  ai->chanceAbilities.push_back(chance);
}
} // namespace

exempleAbiltiy& addBareStrike(hb::SceneObject& root, PlayerDirection& body) {
  auto& a = root.addComponent<exempleAbiltiy>();
  a.setEnabled(false);
  a.playMove = &body;
  a.DataPunch = punchRecord("exempleAbiltiy");
  if (hb::RigidBody* hand = body.main_1.get()) {
    // The box is authored on the owner's side hit layer: the ability never moves it.
    hb::SceneObject& box = root.engine().createObject("hitbox", &hand->object());
    box.setLayer(root.layer() + 2);
    box.setLocalPosition({0, -0.12f});
    box.addComponent<hb::BoxCollider>(hb::Vec2{0.26f, 0.34f});
    box.addComponent<HitBoxDefault>().Ability = &a;
    box.setActive(false);
    a.hitbox = &box;
  }
  listOnly(root, a, kRange, kChance);
  return a;
}

FearRun& addFearRun(hb::SceneObject& root, PlayerDirection& body) {
  auto& a = root.addComponent<FearRun>();
  a.setEnabled(false);
  a.playMove = &body;
  a.DataPunch = punchRecord("FearRun");
  a.angle = kFleeSlope;
  if (hb::RigidBody* torso = body.rb.get()) {
    // Around the torso: the flight stumbles when it runs into a wall or a crate.
    hb::SceneObject& box = root.engine().createObject("Hitbox", &torso->object());
    box.setLayer(root.layer() + 2);
    box.addComponent<hb::BoxCollider>(hb::Vec2{0.5f, 0.8f});
    auto& relay = box.addComponent<HitBoxDefault>();
    relay.Ability = &a;
    relay.hitSol = true;
    box.setActive(false);
    a.Hitbox = &box;
  }
  listOnly(root, a, kFleeRange, kFleeChance);
  return a;
}

void registerBareStriker() {
  hb::Registry::get().addTemplate("fighter_bare", [](hb::SceneObject& root, hb::Engine& e) {
    FighterParams p = fighterKind("enemy");
    p.skin = {0.5f, 0.5f, 0.55f, 1};
    p.head = p.skin;
    addBareStrike(root, buildFighter(root, e, p));
  });
  hb::Registry::get().addTemplate("fighter_coward", [](hb::SceneObject& root, hb::Engine& e) {
    FighterParams p = fighterKind("enemy");
    p.skin = {0.85f, 0.8f, 0.45f, 1};
    p.head = p.skin;
    addFearRun(root, buildFighter(root, e, p));
  });
}

} // namespace content
