#pragma once
// The floor scene (build index 1): the camera, the persistent objects (kept from the menu, or
// placed here when the floor is started directly), the faction lists, the floor bootstrap with
// its music, and the player's fighter with its controls. The bootstrap places the level.
namespace hb {
class Engine;
}

namespace content {

inline constexpr const char* FloorSceneName = "floor";
inline constexpr int FloorSceneIndex = 1;

void registerFloorScene();

} // namespace content
