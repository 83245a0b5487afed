#pragma once
// Sounds of the world objects that react to hits: one clip of a group through the shared audio
// source, only while sound effects are on and above a volume of 0.01.
#include "engine/core/math.h"

namespace hb {
class AudioSource;
class Random;
} // namespace hb
class Cam;
struct ListSounds;

namespace objsound {

inline constexpr float kHitRatio = 2200;   // hit and landing sounds
inline constexpr float kBreakRatio = 2500; // breaking and explosion sounds
inline constexpr float kTriggerHitMax = 0.5f;
inline constexpr float kBreakMax = 0.6f;
inline constexpr float kImpactSpeed2 = 1000; // an impact's volume grows with speed² / this

// clamp(1 - d2 / ratio, 0, maxVolume).
float distanceVolume(float d2, float ratio, float maxVolume);
// clamp((1 - d2 / ratio) * speed^2 / 1000, 0, 1): a collision at relative speed `speed`.
float impactVolume(float d2, float speed);
// Plays one clip of `clips` at `volume` (nothing when effects are off, at 0.01 or less, or
// without a source or clip). True when a clip was played.
bool play(hb::AudioSource* source, const ListSounds& clips, float volume, hb::Random& random);
// Squared distance from pos to the camera; false without a camera.
bool distanceToCamera(const Cam* cam, hb::Vec2 pos, float& d2);

} // namespace objsound
