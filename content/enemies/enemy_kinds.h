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

// Makes `jump`, already in the kind's list, the ability its controller starts while searching
// for a target that stands steeply above (logged when it is not listed).
void setSearchJump(hb::SceneObject& root, const hb::Component& jump);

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

// The thrower ("fighter_thrower"): the first enemy kind with a rock in its hand, which its
// head-butt throws at the target.
inline constexpr const char* ThrowerTemplate = "fighter_thrower";
inline constexpr float kRockRadius = 0.18f;
inline constexpr float kRockMass = 0.5f;
void registerThrower();

// An ambush for the floors' enemy lists ("ambush"): placed under the ceiling, a spawn trigger
// column reaching down to the floor and an inactive group of two fighters of the section's
// first kind with a slowly drifting bomb, all released onto the player's side when it walks
// into the column.
inline constexpr const char* AmbushTemplate = "ambush";
inline constexpr float kAmbushReach = 40;    // trigger column below the ambush
inline constexpr float kAmbushSpread = 1.5f; // fighters either side of the bomb
void registerAmbush();

// The sandbox's spawn trigger (left of the player) and its inactive group beyond it.
void placeSandboxSpawn(hb::Engine& engine);

} // namespace content
