#pragma once
// Sound clips: mono 16-bit samples at 44.1 kHz, made in code (tones, noise, sweeps, mixes) or
// read from WAV files. Shared and immutable; compare ClipPtr for identity.
//
// Tones and mixes are synthesised on the first read of their samples (a back-end that plays
// them); their length is known at once, so making them and playing them on the null back-end
// costs no synthesis.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace hb {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

class AudioClip {
public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, std::vector<int16_t> samples);
  // A clip of sampleCount samples made by `make` on the first read.
  AudioClip(std::string name, size_t sampleCount, std::function<std::vector<int16_t>()> make);

  // A tone sweeping from freqStart to freqEnd Hz over seconds, at amplitude 0..1, with a short
  // attack and an exponential decay (decay 0: flat). Noise ignores the frequencies.
  static std::shared_ptr<AudioClip> tone(std::string name, Waveform w, float freqStart,
                                         float freqEnd, float seconds, float amplitude = 0.5f,
                                         float decay = 4, uint32_t seed = 1);
  // Clips laid one after the other (each starting at its offset in seconds) and summed.
  struct Part {
    std::shared_ptr<const AudioClip> clip;
    float offset = 0;
    float gain = 1;
  };
  static std::shared_ptr<AudioClip> mix(std::string name, std::span<const Part> parts);
  // Any WAV SDL can read, converted to mono 16-bit 44.1 kHz. Null (and logged) on failure.
  static std::shared_ptr<AudioClip> loadWav(const std::string& path);
  // Writes the clip as a 16-bit mono WAV file.
  bool saveWav(const std::string& path) const;

  const std::string& name() const { return name_; }
  std::span<const int16_t> samples() const;
  size_t sampleCount() const { return count_; }
  float length() const { return float(count_) / float(kSampleRate); }
  uint64_t id() const { return id_; }

private:
  std::string name_;
  mutable std::vector<int16_t> samples_;
  mutable std::function<std::vector<int16_t>()> make_; // empty once made
  size_t count_;
  uint64_t id_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace hb
