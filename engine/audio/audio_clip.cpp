/*
 * Builds mono 16-bit clips by synthesis, by mixing other clips or from WAV files, and can write
 * one out again. A synthesised or mixed clip holds its sample count and a maker function. The
 * first samples() call runs the maker, stores the result and drops the function. Reading a mix
 * therefore reads its parts in turn, which may synthesise them as well. WAV clips are converted at
 * load time and hold their samples from the start.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace hb {

namespace {
// MixerBackend keys its chunk cache by clip id, so two clips must not share one.
std::atomic<uint64_t> nextClipId{1};
constexpr float kTwoPi = 6.28318530718f;
} // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples)), count_(samples_.size()),
      id_(nextClipId++) {}

// The count is fixed before anything is made, so length() and mix() can use it without running
// make.
AudioClip::AudioClip(std::string name, size_t sampleCount,
                     std::function<std::vector<int16_t>()> make)
    : name_(std::move(name)), make_(std::move(make)), count_(sampleCount), id_(nextClipId++) {}

// The span points into samples_, so it is valid only while the clip lives.
std::span<const int16_t> AudioClip::samples() const {
  if (make_) {
    samples_ = make_();
    samples_.resize(count_); // the length told before stays the length
    make_ = nullptr;
  }
  return samples_;
}

namespace {

// Computes one sample at a time as waveform times envelope times amplitude. The seed matters only
// for noise, where the same seed gives the same sound.
std::vector<int16_t> synthesise(size_t n, Waveform w, float f0, float f1, float seconds,
                                float amplitude, float decay, uint32_t seed) {
  constexpr int kSampleRate = AudioClip::kSampleRate;
  std::vector<int16_t> s(n);
  Random rng(seed);
  const float attack = 0.004f;
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = float(i) / float(kSampleRate);
    float u = seconds > 0 ? t / seconds : 0;
    float f = f0 + (f1 - f0) * u;
    // Phase is accumulated in cycles, not computed from f * t, so the wave stays continuous while
    // the frequency sweeps. At 441 Hz it grows by 0.01 a sample, one cycle every 100 samples.
    phase += f / float(kSampleRate);
    phase -= std::floor(phase);
    float v = 0;
    switch (w) {
    case Waveform::Sine:
      v = std::sin(kTwoPi * phase);
      break;
    case Waveform::Square:
      v = phase < 0.5f ? 1.0f : -1.0f;
      break;
    case Waveform::Triangle:
      // Runs from 1 at phase 0 through 0 at 0.25 to -1 at 0.5, then back up.
      v = 4 * std::abs(phase - 0.5f) - 1;
      break;
    case Waveform::Saw:
      v = 2 * phase - 1;
      break;
    case Waveform::Noise:
      v = rng.range(-1.0f, 1.0f);
      break;
    }
    // The attack rises linearly over the first 4 ms, about 176 samples. With decay 4 the level has
    // fallen to about 0.37 after 0.25 s.
    float env = std::min(t / attack, 1.0f) * std::exp(-decay * t);
    // A short release avoids a click at the end.
    float tail = seconds - t;
    // Over the last 10 ms the gain falls to zero: with 5 ms left it is halved.
    if (tail < 0.01f) env *= std::max(tail / 0.01f, 0.0f);
    // Clamping before the scale keeps the cast within -32767..32767 even for an amplitude above 1.
    s[i] = int16_t(std::clamp(v * env * amplitude, -1.0f, 1.0f) * 32767.0f);
  }
  return s;
}

// A negative offset counts as 0; an offset of 0.5 s gives sample 22050. Both mix() and sum() use
// this, so the length and the placement round alike.
size_t startOf(const AudioClip::Part& p) {
  return size_t(std::max(p.offset, 0.0f) * float(AudioClip::kSampleRate));
}

// Adds in float so that loud overlaps pass the 16-bit range without wrapping, and clamps once at
// the end. n must reach the end of the longest part, because the inner loop does not check its
// index.
std::vector<int16_t> sum(size_t n, const std::vector<AudioClip::Part>& parts) {
  std::vector<float> acc(n, 0.0f);
  for (auto& p : parts) {
    if (!p.clip) continue;
    const size_t start = startOf(p);
    auto src = p.clip->samples();
    for (size_t i = 0; i < src.size(); ++i) acc[start + i] += float(src[i]) * p.gain;
  }
  std::vector<int16_t> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = int16_t(std::clamp(acc[i], -32767.0f, 32767.0f));
  return s;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::tone(std::string name, Waveform w, float f0, float f1,
                                           float seconds, float amplitude, float decay,
                                           uint32_t seed) {
  const size_t n = size_t(std::max(seconds, 0.0f) * float(kSampleRate));
  // Captures by value, as the function runs long after the arguments are gone.
  return std::make_shared<AudioClip>(std::move(name), n, [=] {
    return synthesise(n, w, f0, f1, seconds, amplitude, decay, seed);
  });
}

// The length is the latest end among the parts: a 1 s clip at offset 0.5 ends at 22050 + 44100 =
// 66150 samples. The copied parts share ownership of their clips, which keeps them alive until the
// mix is made. No usable part gives an empty clip.
std::shared_ptr<AudioClip> AudioClip::mix(std::string name, std::span<const Part> parts) {
  size_t n = 0;
  for (auto& p : parts)
    if (p.clip) n = std::max(n, startOf(p) + p.clip->sampleCount());
  return std::make_shared<AudioClip>(
      std::move(name), n,
      [n, ps = std::vector<Part>(parts.begin(), parts.end())] { return sum(n, ps); });
}

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::string& path) {
  SDL_AudioSpec wavFormat;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buf, &len)) {
    log::error("audio: cannot read WAV ", path, ": ", SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, 1,
                        kSampleRate) < 0) {
    log::error("audio: cannot convert WAV ", path, ": ", SDL_GetError());
    SDL_FreeWAV(buf);
    return nullptr;
  }
  // SDL converts in place, and the data may grow by len_mult on the way, so the buffer is sized
  // for the largest stage.
  std::vector<Uint8> data(size_t(len) * size_t(std::max(cvt.len_mult, 1)));
  std::memcpy(data.data(), buf, len);
  SDL_FreeWAV(buf);
  cvt.buf = data.data();
  cvt.len = int(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    log::error("audio: cannot convert WAV ", path, ": ", SDL_GetError());
    return nullptr;
  }
  // len_cvt is the size after conversion; without a conversion the loaded length still holds.
  size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(len);
  std::vector<int16_t> s(bytes / 2);
  std::memcpy(s.data(), data.data(), s.size() * 2);
  // "sounds/step.wav" becomes "step". With no slash, npos + 1 wraps to 0 and the whole path is
  // kept.
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return std::make_shared<AudioClip>(std::move(name), std::move(s));
}

bool AudioClip::saveWav(const std::string& path) const {
  std::ofstream f(path, std::ios::binary);
  if (!f) {
    log::error("audio: cannot write ", path);
    return false;
  }
  auto u32 = [&](uint32_t v) {
    char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    f.write(b, 4);
  };
  auto u16 = [&](uint16_t v) {
    char b[2] = {char(v), char(v >> 8)};
    f.write(b, 2);
  };
  const auto samples = this->samples();
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8, plus the data. One
  // second of sound has 88200 data bytes, so 88236 is written.
  u32(36 + dataBytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1); // PCM
  u16(1); // mono
  u32(kSampleRate);
  // Bytes per second, followed by bytes per sample frame and bits per sample; all three follow
  // from mono 16-bit.
  u32(kSampleRate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(dataBytes);
  for (int16_t v : samples) u16(uint16_t(v)); // little-endian on every target
  return bool(f);
}

} // namespace hb
