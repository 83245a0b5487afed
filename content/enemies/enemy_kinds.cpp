/*
 * Gives fighters their AI ability lists and builds the groups, triggers and special kinds that put
 * them into play. addEnemyController starts a controller with the three close strikes;
 * listAbilities then appends to that list or replaces it, and setSearchJump picks one entry by
 * index. The controller keeps abilities, ranges and chances in three parallel lists, so a push to
 * one must go to all three. Enemy groups are created inactive and handed to a randomRenemyGen
 * trigger, which releases them.
 */
#include "content/enemies/enemy_kinds.h"

#include <array>
#include <string_view>

#include "content/levelgen/floor_map.h"
#include "content/objects/crate.h"
#include "content/physics_layers.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/ai/random_renemy_gen.h"
#include "game/core/attack/head_hit.h"
#include "game/core/attack/hit_pied.h"
#include "game/core/attack/hit_pied1.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/grab_ab.h"
#include "game/core/body/player_direction.h"
#include "game/core/body/stun_move.h"
#include "game/core/life/unit_life.h"
#include "game/core/records/shared_records.h"
#include "game/world/flow/game_instance.h"

// Going through string_view compares the characters, not the pointers, so renaming the layer on
// one side alone stops the build.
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

// A type name added to kFirstEnemy needs a branch here too; otherwise the lookup gives null and
// addEnemyController warns and leaves the ability out.
hb::Component* findAbility(hb::SceneObject& root, std::string_view type) {
  if (type == "Head_hit") return root.getComponentInChildren<Head_hit>(true);
  if (type == "hit_pied") return root.getComponentInChildren<hit_pied>(true);
  if (type == "hit_pied1") return root.getComponentInChildren<hit_pied1>(true);
  return nullptr;
}

} // namespace

std::span<const AbilitySlot> firstEnemyAbilities() { return kFirstEnemy; }

// Pairs by position and stops at the shorter of the two: three abilities with two slots log an
// error and list the first two, while two abilities with three slots log it too and leave the last
// slot unused.
void listAbilities(hb::SceneObject& root, std::span<const AbilitySlot> slots,
                   std::initializer_list<hb::Component*> abilities, ListMode mode) {
  auto* ai = root.getComponent<ennemyManag>();
  if (!ai) return;
  if (slots.size() != abilities.size())
    hb::log::error(root.name(), ": ", abilities.size(), " abilities for ", slots.size(),
                   " list slots; the extra ones are left out");
  // groundedAbility is an index into the list being emptied, so it is reset with it; kept, it
  // would put the ground condition on whichever ability lands at that place.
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

// Finds the ability by address and stores its position, so call it once the list's order is final.
// With the three close strikes at 0 to 2 and the dasher's dodge and dash appended, the dash gives
// 4.
void setSearchJump(hb::SceneObject& root, const hb::Component& jump) {
  auto* ai = root.getComponent<ennemyManag>();
  if (!ai) return;
  for (size_t i = 0; i < ai->abilities.size(); ++i)
    if (ai->abilities[i].get() == &jump) {
      ai->AbilityJump = int(i);
      return;
    }
  hb::log::error(root.name(), ": its search jump is not in its ability list");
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
    // Read before the push, so the size is the index this ability is about to get; it stays right
    // when an earlier slot was skipped.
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
  // Counts only fighters that were really created, so the names stay consecutive: if the second of
  // three fails, the others end in 1 and 2.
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

void registerThrower() {
  hb::Registry::get().addTemplate(ThrowerTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    FighterParams p = fighterKind("enemy");
    p.skin = {0.45f, 0.4f, 0.35f, 1};
    p.head = p.skin;
    PlayerDirection& body = buildFighter(root, e, p);
    hb::RigidBody* hand = body.main_1.get();
    auto* butt = root.getComponent<Head_hit>();
    if (!hand || !butt) return;
    hb::SceneObject& rock = e.createObject("rock", &root);
    rock.setTag(std::string(ObjectTag));
    rock.setLayer(LooseObjectLayer);
    rock.setPosition(hand->object().position2());
    auto& rb = rock.addComponent<hb::RigidBody>();
    rb.setMass(kRockMass);
    rock.addComponent<hb::CircleCollider>(kRockRadius);
    auto& look = rock.addComponent<hb::SpriteView>();
    look.sprite = hb::Sprite::circle(2 * kRockRadius, "rock");
    look.color = {0.4f, 0.38f, 0.35f, 1};
    look.sortingOrder = 5;
    hb::SceneObject& grip = e.createObject("grip", &root);
    auto& hold = grip.addComponent<grab_ab>();
    hold.grabObject = &rb;
    hold.main = hand;
    butt->grabScript = &hold;
  });
}

void registerAmbush() {
  hb::Registry::get().addTemplate(AmbushTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    // Sections count from 1 and the lists from 0, so section 1 reads lists[0]. A section outside
    // the lists, or an empty list, keeps "fighter_enemy". The record's entry is used as a full
    // template name, without the prefix buildEnemyGroup adds.
    const int s = GameInstance::sectionOf(GameInstance::levelData);
    const std::vector<poweUpCont>& lists = enemyZoneRecords();
    std::string kind = "fighter_enemy";
    if (s >= 1 && s <= int(lists.size()) && lists[size_t(s - 1)].size() > 0)
      kind = lists[size_t(s - 1)].PowerUp[0];
    hb::SceneObject& group = e.createObject("AmbushGroup", &root);
    group.setActive(false);
    const hb::Vec2 at = root.position2();
    for (float dx : {-kAmbushSpread, kAmbushSpread})
      e.instantiate(kind, at + hb::Vec2{dx, 0}, 0, &group);
    // The bomb drifts down, braked like a stunned body, and goes off soon after landing.
    if (hb::SceneObject* bomb = e.instantiate(BombTemplate, at, 0, &group))
      bomb->addComponent<stunMove>().rb = bomb->getComponent<hb::RigidBody>();

    // The column hangs from the root, not from the group, whose inactive state would switch the
    // trigger off too. Shifting the 40-high box down by 20 puts its top edge at the ambush point.
    hb::SceneObject& column = e.createObject("SpawnTrigger", &root);
    auto& box = column.addComponent<hb::BoxCollider>(hb::Vec2{2, kAmbushReach});
    box.setOffset({0, -kAmbushReach / 2});
    box.setTrigger(true);
    column.addComponent<randomRenemyGen>().Ennemy.emplace_back(&group);
  });
}

void placeSandboxSpawn(hb::Engine& engine) {
  // Behind the standing enemy, on the left: the player walking that way releases three more.
  constexpr std::array<hb::Vec2, 3> kAt{{{-30, 0}, {-33, 0}, {-36, 0}}};
  hb::SceneObject& group = buildEnemyGroup(engine, "EnemyGroup", "enemy", kAt);
  // The trigger spans x -16.5 to -15.5, so the nearest fighter stands about 14 units past it when
  // released.
  buildSpawnTrigger(engine, {-16, 2}, {1, 6}, group);
}

} // namespace content
