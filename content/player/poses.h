#pragma once
// The player's poses: the meditation's pose angles, its healing glow and camera, and the taunt
// and power release (switched off, for authored wiring) on the player's fighter.
namespace hb {
class Engine;
}
class Cam;
class PlayerDirection;

namespace content {

inline constexpr const char* MeditationGlowTemplate = "meditation_glow";
// Steps the glow shows after a meditation starts.
inline constexpr int kGlowSteps = 60;
// The power release's record (content/records/punch_poses.json).
inline constexpr const char* PowerReleaseRecord = "PowerUnleasehed";

// Authors the meditation on the player's fighter and adds the taunt and the power release.
// cam: the game camera's follow (found in the scene when null). Safe to call twice: the
// poses are added once.
void addPlayerPoses(hb::Engine& engine, PlayerDirection& player, Cam* cam = nullptr);

// Template "meditation_glow".
void registerPoseContent();

} // namespace content
