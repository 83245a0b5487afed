/*
 * Plays one main voice and a bounded pool of one-shots for an object, through AudioService. The
 * source keeps only voice ids, and asks the back-end whether they still sound. Volume and mute
 * changes reach the main voice at once, while a one-shot keeps the level it started with. Enabling
 * the source may start its clip, and disabling it stops everything.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace hb {

AudioSource::AudioSource() { shots_.reserve(kShotVoices); }

AudioService& AudioSource::service() const { return engine().service<AudioService>(); }

float AudioSource::effective(float v) const { return mute_ ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (main_) service().backend().setVolume(main_, effective(volume_));
}

// The main voice goes on at volume 0, and unmuting restores volume_. One-shots are stopped for
// good; their ids are cleared by a later playOnce() or stop().
void AudioSource::setMute(bool m) {
  mute_ = m;
  if (main_) service().backend().setVolume(main_, effective(volume_));
  if (m)
    for (VoiceId v : shots_) service().backend().stop(v);
}

void AudioSource::play() {
  if (!clip) {
    log::warnOnce("audio.noclip." + object().name(), "AudioSource on ", object().name(),
                  ": play() without a clip");
    return;
  }
  AudioService& s = service();
  // Without this the old voice would sound on, with its id overwritten and no way to stop it.
  if (main_) s.backend().stop(main_);
  // A muted source keeps playing silently, so unmuting resumes it.
  main_ = s.start(clip, volume_, effective(volume_), loop, false);
}

void AudioSource::stop() {
  // onDisable comes through here too, so a missing audio service must be harmless.
  if (!object().engine().findService<AudioService>()) return;
  AudioService& s = service();
  if (main_) s.backend().stop(main_);
  main_ = 0;
  for (VoiceId v : shots_) s.backend().stop(v);
  shots_.clear();
}

bool AudioSource::isPlaying() const { return main_ != 0 && service().backend().playing(main_); }

void AudioSource::playOnce(const ClipPtr& c, float volumeScale) {
  if (!c) {
    log::warnOnce("audio.nullshot." + object().name(), "AudioSource on ", object().name(),
                  ": playOnce with no clip");
    return;
  }
  if (mute_) return; // muted: one-shots are silenced too
  AudioService& s = service();
  // Finished shots are dropped first, so the limit counts only those still sounding.
  std::erase_if(shots_, [&](VoiceId v) { return !s.backend().playing(v); });
  if (shots_.size() == kShotVoices) {
    // New shots go to the back, so the front one is the oldest.
    s.backend().stop(shots_.front());
    shots_.erase(shots_.begin());
  }
  float scale = std::max(volumeScale, 0.0f);
  // The scale may exceed 1, and the product is clamped: scale 2 at source volume 0.4 plays at 0.8.
  VoiceId v = s.start(c, scale, std::clamp(scale * volume_, 0.0f, 1.0f), false, true);
  if (v) shots_.push_back(v);
}

void AudioSource::onEnable() {
  service().noteSourceEnabled();
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

} // namespace hb
