#pragma once
// The player's kicks: the flying kick template (power 1, "flying_kick": the Hit_one1 ability
// with its boots, boot hit boxes and trails, moved onto the feet when combatControl equips it),
// the rage kick and the dash kick added to the player's body (resting until its ability
// controller fires them). Records "Hit_one1", "Hit_one2" and "dashPlayer" in
// records/punch_player_kicks.json.
namespace hb {
class ParticleSystem;
class SceneObject;
} // namespace hb
class PlayerDirection;
class Hit_one2;
class dashPlayer;

namespace content {

inline constexpr const char* FlyingKickTemplate = "flying_kick";
inline constexpr const char* FlyingKickRecord = "Hit_one1";
inline constexpr const char* RageKickRecord = "Hit_one2";
inline constexpr const char* DashKickRecord = "dashPlayer";

// A thin looping trail behind a foot, inactive until its kick starts it.
hb::ParticleSystem& kickTrail(hb::SceneObject& parent, const char* name);

// The rage kick on a player's body: hit boxes and trails on the feet, the carry anchor below
// the first foot, the scene's hit-particle pool and the root's rage meter linked. Disabled.
Hit_one2& addRageKick(hb::SceneObject& root, PlayerDirection& body);
// The dash kick on a player's body, with a damage zone on the head as its hit box (it hurts
// the enemies it flies into while the dash holds it on). Disabled. A body that has one keeps it.
dashPlayer& addDashKick(hb::SceneObject& root, PlayerDirection& body);

void registerFlyingKickContent();

} // namespace content
