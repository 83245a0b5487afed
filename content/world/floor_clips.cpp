/*
 * Synthesises the floor's music and sound effects from plain tones and noise. floorClip looks a
 * name up in its cache, then in the table of makers, and runs the maker on the first request only.
 * The makers build their clips through track, mixOf or a single tone.
 */
#include "content/world/floor_clips.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace content {
namespace {

using hb::AudioClip;
using hb::ClipPtr;
using hb::Waveform;
using Part = AudioClip::Part;

// A looping tune: a melody figure over a bass line; tracks differ by root, figure and tempo.
ClipPtr track(const std::string& name, float root, std::vector<int> figure, float beat,
              Waveform lead) {
  // Semitone steps of a minor pentatonic scale over two octaves.
  static const int scale[] = {0, 3, 5, 7, 10, 12, 15, 17, 19, 22};
  // Degree 5 is 12 semitones, so a root of 196 gives 392. Degrees must not be negative, and from
  // 10 on they wrap to the bottom of the scale.
  auto note = [&](int degree) { return root * std::pow(2.0f, float(scale[degree % 10]) / 12); };
  std::vector<Part> parts;
  const int bars = 4;
  const int perBar = int(figure.size());
  for (int bar = 0; bar < bars; ++bar)
    for (int i = 0; i < perBar; ++i) {
      // Each bar starts the figure two steps later: in music_0, bar 0 opens on degree 0 and bar 1
      // on degree 4.
      float f = note(figure[size_t((i + bar * 2) % perBar)]);
      parts.push_back({AudioClip::tone("n", lead, f, f, beat * 0.9f, 0.2f, 3),
                       float(bar * perBar + i) * beat, 1});
    }
  // Two bass notes fill a bar, so bass and melody end together: for music_0, 8 * 1.36 = 32 * 0.34
  // = 10.88.
  const float bassLen = beat * float(perBar) / 2;
  for (int b = 0; b < bars * 2; ++b) {
    // The bass sits an octave below the root and drops a fourth on odd notes: 98, then 73.5 for a
    // root of 196.
    float f = root / 2 * (b % 2 == 0 ? 1.0f : 0.75f);
    parts.push_back(
        {AudioClip::tone("b", Waveform::Sine, f, f, bassLen, 0.28f, 0.8f), float(b) * bassLen, 1});
  }
  return AudioClip::mix(name, parts);
}

ClipPtr mixOf(std::string name, std::initializer_list<Part> parts) {
  // The span views the caller's braced list without copying it, and that list lives only until the
  // call ends.
  return AudioClip::mix(std::move(name), std::span<const Part>(parts.begin(), parts.size()));
}

// Holds functions, not clips, so building the table synthesises nothing. The transparent
// comparator lets floorClip search by string_view.
const std::map<std::string, std::function<ClipPtr()>, std::less<>>& makers() {
  static const std::map<std::string, std::function<ClipPtr()>, std::less<>> m = {
      {"music_0",
       [] {
         return track("music_0", 196, {0, 2, 4, 2, 5, 4, 2, 1}, 0.34f, Waveform::Triangle);
       }},
      {"music_1",
       [] {
         return track("music_1", 220, {0, 2, 3, 2, 4, 3, 2, 0, 5, 4, 3, 4, 2, 3, 1, 0}, 0.3f,
                      Waveform::Triangle);
       }},
      {"music_2",
       [] {
         return track("music_2", 247, {4, 3, 1, 0, 1, 3, 5, 6}, 0.26f, Waveform::Square);
       }},
      {"music_3",
       [] {
         return track("music_3", 165, {0, 1, 2, 4, 2, 1, 3, 0}, 0.4f, Waveform::Saw);
       }},
      {"door_open",
       [] {
         return mixOf("door_open",
                      {{AudioClip::tone("", Waveform::Triangle, 90, 160, 0.45f, 0.5f, 3), 0, 1},
                       {AudioClip::tone("", Waveform::Noise, 0, 0, 0.3f, 0.15f, 6, 3), 0, 1}});
       }},
      {"door_close",
       [] {
         // The noise starts at 0.3, just before the falling tone ends at 0.35.
         return mixOf("door_close",
                      {{AudioClip::tone("", Waveform::Triangle, 160, 70, 0.35f, 0.55f, 5), 0, 1},
                       {AudioClip::tone("", Waveform::Noise, 0, 0, 0.1f, 0.4f, 25, 4), 0.3f, 1}});
       }},
      {"orb",
       [] {
         // Both tones rise an octave in step, keeping a 3:2 ratio throughout.
         return mixOf("orb",
                      {{AudioClip::tone("", Waveform::Sine, 330, 660, 2.5f, 0.4f, 0.6f), 0, 1},
                       {AudioClip::tone("", Waveform::Sine, 495, 990, 2.5f, 0.25f, 0.6f), 0, 1}});
       }},
      {"light_ray",
       [] { return AudioClip::tone("light_ray", Waveform::Sine, 1400, 900, 0.3f, 0.3f, 6); }},
  };
  return m;
}

} // namespace

ClipPtr floorClip(std::string_view name) {
  static std::map<std::string, ClipPtr, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  const auto& m = makers();
  auto it = m.find(name);
  if (it == m.end()) {
    // A failed name is not cached, so each later call searches again and returns null.
    hb::log::warnOnce(std::string("floorClip:") + std::string(name), "no floor clip named '", name,
                      "'");
    return nullptr;
  }
  ClipPtr c = it->second();
  // Later calls get this same clip pointer, so callers share one clip per name.
  made.emplace(std::string(name), c);
  return c;
}

} // namespace content
