#pragma once
// Authored pieces of the abilities: the Punch and ArmeSO records (content/records/punch*.json
// and armeso*.json, read once and checked), the fist hit box with the base punch of the
// player's rig, and the scene's weapon register with its hit-particle pool.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/attack/attack_records.h"

namespace hb {
class Engine;
class SceneObject;
} // namespace hb
class PlayerDirection;
class PunchPl;

namespace content {

struct FighterParams;

// The clips a record may name (content::clip).
hb::ClipPtr attackClip(std::string_view name);

// One records file; null, with the fault logged by file and key, when anything is wrong.
std::optional<std::map<std::string, Punch, std::less<>>> loadPunchFile(const std::string& path);
std::optional<std::map<std::string, ArmeSO, std::less<>>> loadArmeFile(const std::string& path);

// A record by name from every punch*.json (armeso*.json) of content/records, read once. Null,
// logged, when unknown or when its file was refused.
PunchPtr punchRecord(std::string_view name);
ArmeSOPtr armeRecord(std::string_view name);

// The base punch on a rig's root and the fist hit box on its right hand (player rigs).
PunchPl& addFistPunch(hb::SceneObject& root, PlayerDirection& body, const FighterParams& p);

// Number of particle systems in the scene's hit-particle pool.
inline constexpr int HitParticleCount = 8;
// Places the scene's weaponList (template "weaponList") unless one exists.
void placeWeaponList(hb::Engine& engine);

// Templates of this file ("weaponList").
void registerAttackContent();

} // namespace content
