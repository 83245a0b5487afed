#pragma once
// Bosses of their own, each a template: the twin-blade boss (spins, leap-slams and alternate
// thrusts with a blade in each hand), the dash boss (feet-first dashes that rebound off the
// ground) and the tentacle boss (lashes and spikes of tentacles that grow in number as its
// health falls).
#include <span>

#include "content/enemies/enemy_kinds.h"

namespace hb {
class Component;
class Engine;
class SceneObject;
} // namespace hb
class PlayerDirection;
class UnitLife;

namespace content {

inline constexpr const char* TwinBladeBossTemplate = "boss_twin_blades";
inline constexpr const char* DashBossTemplate = "boss_dasher";
inline constexpr const char* TentacleBossTemplate = "boss_tentacles";

// The boss abilities appended to the ordinary enemy's list of each boss, in priority order.
std::span<const AbilitySlot> twinBladeBossMoves();
std::span<const AbilitySlot> dashBossMoves();
std::span<const AbilitySlot> tentacleBossMoves();

// A boss body: a bigger fighter rig on the enemy side with `maxHp` health, marked as a boss
// and carrying the stun protection with its glow.
PlayerDirection& buildBossBody(hb::SceneObject& root, hb::Engine& e, float scale, hb::Color skin,
                               float maxHp);
// Appends an ability to the boss's controller list (nothing without a controller).
void listBossAbility(hb::SceneObject& root, hb::Component& ability, const AbilitySlot& slot);

void registerTwinBladeBoss();
void registerDashBoss();
void registerTentacleBoss();
// All three.
void registerBosswContent();

} // namespace content
