#pragma once
// The audio service and its back-ends. A back-end is a small table of voice operations; the
// null one (headless, tests) plays nothing and records every play; the SDL2_mixer one plays.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/service.h"

namespace hb {

using VoiceId = uint64_t; // 0: no voice

class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Starts a voice at volume 0..1; 0 when it cannot play.
  virtual VoiceId play(const ClipPtr& clip, float volume, bool loop) = 0;
  virtual void stop(VoiceId v) = 0;
  virtual bool playing(VoiceId v) const = 0;
  virtual void setVolume(VoiceId v, float volume) = 0;
  // Called once per frame with the unscaled time (the null back-end ends voices by it).
  virtual void tick(double /*unscaledTime*/) {}
};

// What the null back-end heard.
struct PlayRecord {
  ClipPtr clip;
  std::string_view clipName; // the clip's own name (the record holds the clip)
  float volume = 0;          // the volume asked for (one-shot scale, or the source volume)
  float effectiveVolume = 0; // after the source's volume and the master volume
  bool loop = false;
  bool oneShot = false;
  double time = 0;    // unscaled engine time of the play
  long long step = 0; // fixed step count at the play
};

class NullAudioBackend : public AudioBackend {
public:
  // Voices sounding at once that fit the voice list made at start.
  static constexpr size_t kVoices = 64;
  NullAudioBackend();
  const char* name() const override { return "null"; }
  VoiceId play(const ClipPtr& clip, float volume, bool loop) override;
  void stop(VoiceId v) override;
  bool playing(VoiceId v) const override;
  void setVolume(VoiceId, float) override {}
  void tick(double t) override { now_ = t; }

private:
  struct Voice {
    VoiceId id;
    double end; // < 0: loops until stopped
  };
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
  double now_ = 0;
};

class AudioSource;

class AudioService : public Service {
public:
  explicit AudioService(Engine& e);
  ~AudioService() override;

  // Headless default: the null back-end. False (logged, the null back-end stays) if
  // SDL2_mixer cannot open the device.
  bool useMixer();
  void useNull();
  AudioBackend& backend() { return *backend_; }
  bool usingMixer() const { return mixer_; }

  float masterVolume = 1;

  // The plays since start (or the last clear), from whichever back-end, oldest first. The log
  // keeps the last kPlayLog / 2 to kPlayLog of them, in a buffer made once.
  static constexpr size_t kPlayLog = 8192;
  const std::vector<PlayRecord>& plays() const { return plays_; }
  void clearPlays() { plays_.clear(); }
  // Plays of one clip name.
  size_t playCount(std::string_view clipName) const;

  // How many times a source has been switched on: a change tells whoever keeps every source
  // in some state (muted under an advert) that there are new ones, with no scan of the scene.
  uint64_t sourcesEnabled() const { return sourcesEnabled_; }

  // Used by AudioSource.
  void noteSourceEnabled() { ++sourcesEnabled_; }
  VoiceId start(const ClipPtr& clip, float volume, float effective, bool loop, bool oneShot);

  void beginFrame() override;
  void sceneUnloading() override {}

private:
  std::unique_ptr<AudioBackend> backend_;
  bool mixer_ = false;
  std::vector<PlayRecord> plays_;
  uint64_t sourcesEnabled_ = 0;
};

} // namespace hb
