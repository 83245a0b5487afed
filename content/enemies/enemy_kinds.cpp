#include "content/enemies/enemy_kinds.h"

#include <array>
#include <string_view>

#include "content/physics_layers.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/ai/random_renemy_gen.h"
#include "game/core/attack/head_hit.h"
#include "game/core/attack/hit_pied.h"
#include "game/core/attack/hit_pied1.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

static_assert(std::string_view(content::SightLayerName) == SightLayerName,
              "the controllers look for the sight layer by this name");

namespace content {
namespace {

// Close: the legs-together kick (ground only), then the head-butt, then the flying kick.
constexpr std::array kFirstEnemy{
    AbilitySlot{"hit_pied", 4, 35},
    AbilitySlot{"Head_hit", 9, 30},
    AbilitySlot{"hit_pied1", 16, 25},
};
// The legs-together kick needs the feet on the ground.
constexpr std::string_view kGroundedType = "hit_pied";

hb::Component* findAbility(hb::SceneObject& root, std::string_view type) {
  if (type == "Head_hit") return root.getComponentInChildren<Head_hit>(true);
  if (type == "hit_pied") return root.getComponentInChildren<hit_pied>(true);
  if (type == "hit_pied1") return root.getComponentInChildren<hit_pied1>(true);
  return nullptr;
}

} // namespace

std::span<const AbilitySlot> firstEnemyAbilities() { return kFirstEnemy; }

void listAbilities(hb::SceneObject& root, std::span<const AbilitySlot> slots,
                   std::initializer_list<hb::Component*> abilities, ListMode mode) {
  auto* ai = root.getComponent<ennemyManag>();
  if (!ai) return;
  if (slots.size() != abilities.size())
    hb::log::error(root.name(), ": ", abilities.size(), " abilities for ", slots.size(),
                   " list slots; the extra ones are left out");
  if (mode == ListMode::Only) {
    ai->abilities.clear();
    ai->rangeAbilities.clear();
    ai->chanceAbilities.clear();
    ai->groundedAbility = -1;
  }
  size_t i = 0;
  for (hb::Component* a : abilities) {
    if (i >= slots.size()) break;
    ai->abilities.emplace_back(a);
    ai->rangeAbilities.push_back(slots[i].range);
    ai->chanceAbilities.push_back(slots[i].chance);
    ++i;
  }
}

ennemyManag* addEnemyController(hb::SceneObject& root, PlayerDirection& body,
                                const FighterParams& p) {
  if (p.player) return nullptr;
  auto& ai = root.addComponent<ennemyManag>();
  ai.ennemy = body.rb ? &body.rb->object() : nullptr;
  ai.player = ai.ennemy;
  ai.playDir = &body;
  for (const AbilitySlot& slot : firstEnemyAbilities()) {
    hb::Component* a = findAbility(root, slot.type);
    if (!a) {
      hb::log::warnOnce(std::string("enemy ability ") + slot.type, "fighter '", p.kind,
                        "': the rig has no ", slot.type, "; left out of its ability list");
      continue;
    }
    a->setEnabled(false); // abilities rest until the controller starts them
    if (slot.type == kGroundedType) ai.groundedAbility = int(ai.abilities.size());
    ai.abilities.emplace_back(a);
    ai.rangeAbilities.push_back(slot.range);
    ai.chanceAbilities.push_back(slot.chance);
  }
  if (auto* life = root.getComponent<UnitLife>()) life->EnnemyBehavior = &ai;
  return &ai;
}

hb::SceneObject& buildEnemyGroup(hb::Engine& engine, const std::string& name,
                                 const std::string& kind, std::span<const hb::Vec2> at) {
  hb::SceneObject& group = engine.createObject(name);
  // Inactive before its members exist, so they wake (and join their side) only when released.
  group.setActive(false);
  int n = 0;
  for (hb::Vec2 p : at)
    if (hb::SceneObject* f = engine.instantiate("fighter_" + kind, p, 0, &group))
      f->setName(name + " " + std::to_string(++n));
  return group;
}

randomRenemyGen& buildSpawnTrigger(hb::Engine& engine, hb::Vec2 at, hb::Vec2 size,
                                   hb::SceneObject& group) {
  hb::SceneObject& o = engine.createObject("SpawnTrigger");
  o.setPosition(at);
  auto& box = o.addComponent<hb::BoxCollider>();
  box.setSize(size);
  box.setTrigger(true);
  auto& gen = o.addComponent<randomRenemyGen>();
  gen.Ennemy.emplace_back(&group);
  return gen;
}

void placeSandboxSpawn(hb::Engine& engine) {
  // Behind the standing enemy, on the left: the player walking that way releases three more.
  constexpr std::array<hb::Vec2, 3> kAt{{{-30, 0}, {-33, 0}, {-36, 0}}};
  hb::SceneObject& group = buildEnemyGroup(engine, "EnemyGroup", "enemy", kAt);
  buildSpawnTrigger(engine, {-16, 2}, {1, 6}, group);
}

} // namespace content
