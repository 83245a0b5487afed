/*
 * Volumes are computed from squared distances to the camera, without a square root, and play then
 * decides whether a clip is heard at all.
 */
#include "game/world/objects/object_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "game/core/attack/attack_class.h"
#include "game/core/input/cam.h"
#include "game/core/records/shared_records.h"

namespace objsound {

// At ratio 2200, d2 = 1650 gives 0.25, and from d2 = 2200 on the result is 0.
float distanceVolume(float d2, float ratio, float maxVolume) {
  return hb::clamp(1.0f - d2 / ratio, 0.0f, maxVolume);
}

// At d2 = 550 and speed 20 this gives 0.75 * 400 / 1000 = 0.3.
float impactVolume(float d2, float speed) {
  return hb::clamp((1.0f - d2 / kHitRatio) * speed * speed / kImpactSpeed2, 0.0f, 1.0f);
}

bool play(hb::AudioSource* source, const ListSounds& clips, float volume, hb::Random& random) {
  // The negated comparison also refuses a NaN volume.
  if (attack::effectsMuted(source) || !(volume > sound::kInaudible)) return false;
  hb::ClipPtr clip = clips.pick(random);
  if (!clip) return false;
  source->playOnce(clip, volume);
  return true;
}

bool distanceToCamera(const Cam* cam, hb::Vec2 pos, float& d2) {
  hb::Vec2 ear;
  if (!attack::listeningPoint(cam, ear)) return false;
  d2 = (pos - ear).sqrMagnitude();
  return true;
}

} // namespace objsound
