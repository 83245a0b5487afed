#pragma once
// The enemy kinds' controllers: which abilities each kind lists, with their ranges (squared
// distances) and chances (percent), and the spawn triggers that release inactive enemy groups.
#include <initializer_list>
#include <span>
#include <string>

#include "engine/core/math.h"

namespace hb {
class Component;
class Engine;
class SceneObject;
} // namespace hb
class PlayerDirection;
class ennemyManag;
class randomRenemyGen;

namespace content {

struct FighterParams;

// One entry of a kind's ability list, named by the ability's component type.
struct AbilitySlot {
  const char* type;
  int range;  // squared distance
  int chance; // percent
};

// The first enemy kind's list, in priority order.
std::span<const AbilitySlot> firstEnemyAbilities();

// Puts abilities[i] with slots[i]'s range and chance in the kind's controller list (the two
// spans index-aligned): after what is there, or in place of it when `only` is set. Nothing
// without a controller.
enum class ListMode { Append, Only };
void listAbilities(hb::SceneObject& root, std::span<const AbilitySlot> slots,
                   std::initializer_list<hb::Component*> abilities,
                   ListMode mode = ListMode::Append);

// Adds the controller to a fighter that the player does not steer (null for the player's
// fighter). Call it after every ability of the rig exists.
ennemyManag* addEnemyController(hb::SceneObject& root, PlayerDirection& body,
                                const FighterParams& p);

// An inactive group of fighters of one kind, named name, at the given ankle points.
hb::SceneObject& buildEnemyGroup(hb::Engine& engine, const std::string& name,
                                 const std::string& kind, std::span<const hb::Vec2> at);

// A trigger box centred at `at` that activates `group` when the player's side enters it.
randomRenemyGen& buildSpawnTrigger(hb::Engine& engine, hb::Vec2 at, hb::Vec2 size,
                                   hb::SceneObject& group);

// The sandbox's spawn trigger (left of the player) and its inactive group beyond it.
void placeSandboxSpawn(hb::Engine& engine);

} // namespace content
