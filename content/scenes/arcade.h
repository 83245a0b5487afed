#pragma once
// The arcade scene: the start hall and an endless run of rooms (storeys with the stage's enemy
// groups, corridors, a boss room closing each stage), with the floor's overlay, pause, options,
// continue and home.
namespace content {

inline constexpr const char* ArcadeSceneName = "arcade";
inline constexpr int ArcadeSceneIndex = 2;

void registerArcadeScene();

} // namespace content
