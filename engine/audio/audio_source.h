#pragma once
// A sound emitter on an object: its clip (play, stop, isPlaying, loop) and one-shots on top.
// The game reads priority as its effects switch (128 on, 127 off); mute silences everything,
// one-shots included.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/core/component.h"

namespace hb {

class AudioSource : public Component {
public:
  // One-shots sounding at once; a new one past these stops the oldest (a crowd's footsteps
  // share the scene's source).
  static constexpr size_t kShotVoices = 32;
  AudioSource();

  ClipPtr clip;
  bool loop = false;
  bool playOnAwake = false;
  int priority = 128;

  float volume() const { return volume_; }
  void setVolume(float v);
  bool mute() const { return mute_; }
  void setMute(bool m);

  // Plays the clip from its start (a playing clip restarts). Nothing without a clip.
  void play();
  // Stops the clip and every one-shot of this source.
  void stop();
  // The clip (not one-shots) is playing.
  bool isPlaying() const;
  // Plays a clip once at volume x this source's volume, over whatever plays. Null: logged.
  void playOnce(const ClipPtr& c, float volumeScale = 1);

  void onEnable() override;
  void onDisable() override;

private:
  float effective(float v) const;
  AudioService& service() const;

  float volume_ = 1;
  bool mute_ = false;
  VoiceId main_ = 0;
  std::vector<VoiceId> shots_; // a pool of kShotVoices, made with the source
};

} // namespace hb
