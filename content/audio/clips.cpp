/*
 * Synthesises sounds from tones, the longer ones mixed from several parts. A request goes first to
 * a cache of finished clips, then to a table of recipes keyed by name; the recipe found is run and
 * its result cached, so later requests share one clip. The list of names is read from that same
 * table, so a new recipe shows up there without further work.
 */
#include "content/audio/clips.h"

#include <functional>
#include <map>

#include "engine/core/log.h"

namespace content {

namespace {

using hb::AudioClip;
using hb::ClipPtr;
using hb::Waveform;
using Part = AudioClip::Part;

// The span only views the caller's braced list, which lives until the call's full expression ends,
// so it must not be kept.
ClipPtr mixOf(std::string name, std::initializer_list<Part> parts) {
  return AudioClip::mix(std::move(name), std::span<const Part>(parts.begin(), parts.size()));
}

// A short tune over a bass line, made to loop: eight bars of a minor pentatonic figure.
ClipPtr music() {
  static const float scale[] = {220.0f, 261.63f, 293.66f, 329.63f, 392.0f, 440.0f};
  static const int melody[] = {0, 2, 3, 2, 4, 3, 2, 0, 5, 4, 3, 4, 2, 3, 1, 0};
  static const float bass[] = {110.0f, 87.31f, 98.0f, 82.41f};
  const float beat = 0.3f;
  std::vector<Part> parts;
  for (int bar = 0; bar < 4; ++bar)
    for (int i = 0; i < 16; ++i) {
      // Each pass starts the 16-note figure three notes further on and wraps round. With bar 3 and
      // i 15 the index is 24 % 16 = 8, melody[8] is 5, and scale[5] gives 440.
      int note = melody[(i + bar * 3) % 16];
      parts.push_back({AudioClip::tone("n", Waveform::Triangle, scale[note], scale[note],
                                       beat * 0.9f, 0.22f, 3),
                       float(bar * 16 + i) * beat, 1});
    }
  // Sixteen bass notes of four beats span 64 beats, the same as the 4 x 16 melody notes, so both
  // lines reach the loop point together. Change one count and the other must follow.
  for (int b = 0; b < 16; ++b)
    parts.push_back(
        {AudioClip::tone("b", Waveform::Sine, bass[b % 4], bass[b % 4], beat * 4, 0.3f, 0.8f),
         float(b) * beat * 4, 1});
  return AudioClip::mix("music", parts);
}

// Holds functions, not clips, so listing a sound costs no synthesis until it is asked for. The
// transparent comparison lets a string_view be looked up without building a string.
const std::map<std::string, std::function<ClipPtr()>, std::less<>>& makers() {
  static const std::map<std::string, std::function<ClipPtr()>, std::less<>> m = {
      {"hit",
       [] {
         return mixOf("hit",
                      {{AudioClip::tone("", Waveform::Noise, 0, 0, 0.12f, 0.6f, 30), 0, 1},
                       {AudioClip::tone("", Waveform::Sine, 140, 60, 0.15f, 0.7f, 18), 0, 1}});
       }},
      {"punch",
       [] {
         return mixOf("punch",
                      {{AudioClip::tone("", Waveform::Sine, 180, 70, 0.16f, 0.8f, 16), 0, 1},
                       {AudioClip::tone("", Waveform::Noise, 0, 0, 0.05f, 0.3f, 50), 0, 1}});
       }},
      {"slash", [] { return AudioClip::tone("slash", Waveform::Noise, 0, 0, 0.25f, 0.35f, 9, 7); }},
      {"whoosh",
       [] { return AudioClip::tone("whoosh", Waveform::Noise, 0, 0, 0.35f, 0.2f, 5, 9); }},
      {"clash",
       [] {
         return mixOf("clash",
                      {{AudioClip::tone("", Waveform::Square, 1800, 1700, 0.2f, 0.25f, 14), 0, 1},
                       {AudioClip::tone("", Waveform::Square, 2650, 2500, 0.2f, 0.15f, 12), 0, 1}});
       }},
      {"explosion",
       [] {
         return mixOf("explosion",
                      {{AudioClip::tone("", Waveform::Noise, 0, 0, 0.9f, 0.7f, 4, 3), 0, 1},
                       {AudioClip::tone("", Waveform::Sine, 70, 30, 0.8f, 0.8f, 3), 0, 1}});
       }},
      {"shot", [] { return AudioClip::tone("shot", Waveform::Square, 900, 200, 0.12f, 0.3f, 12); }},
      {"blast", [] { return AudioClip::tone("blast", Waveform::Saw, 200, 1200, 0.4f, 0.3f, 2); }},
      {"step", [] { return AudioClip::tone("step", Waveform::Noise, 0, 0, 0.05f, 0.2f, 60, 5); }},
      {"land", [] { return AudioClip::tone("land", Waveform::Sine, 110, 50, 0.12f, 0.6f, 20); }},
      {"death", [] { return AudioClip::tone("death", Waveform::Saw, 300, 80, 0.6f, 0.35f, 3); }},
      {"door", [] { return AudioClip::tone("door", Waveform::Triangle, 140, 90, 0.4f, 0.5f, 4); }},
      {"pickup",
       [] {
         // Each note starts where the one before ends (0, 0.07, 0.14), so the three are heard as a
         // rising run and not as a chord.
         return mixOf(
             "pickup",
             {{AudioClip::tone("", Waveform::Square, 660, 660, 0.07f, 0.2f, 0), 0, 1},
              {AudioClip::tone("", Waveform::Square, 880, 880, 0.07f, 0.2f, 0), 0.07f, 1},
              {AudioClip::tone("", Waveform::Square, 1320, 1320, 0.1f, 0.2f, 0), 0.14f, 1}});
       }},
      {"button",
       [] { return AudioClip::tone("button", Waveform::Sine, 1000, 1000, 0.05f, 0.3f, 30); }},
      {"music", [] { return music(); }},
  };
  return m;
}

} // namespace

ClipPtr clip(std::string_view name) {
  static std::map<std::string, ClipPtr, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  auto& m = makers();
  auto it = m.find(name);
  // An unknown name is not cached: every request for it comes back here and returns null, while
  // the warning key, which holds the name, keeps the log to one line per name.
  if (it == m.end()) {
    hb::log::warnOnce(std::string("clip:") + std::string(name), "no sound clip named '", name, "'");
    return nullptr;
  }
  ClipPtr c = it->second();
  made.emplace(std::string(name), c);
  return c;
}

std::vector<std::string> clipNames() {
  std::vector<std::string> out;
  for (auto& [n, f] : makers()) out.push_back(n);
  return out;
}

} // namespace content
