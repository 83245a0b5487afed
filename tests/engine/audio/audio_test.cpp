// Audio: the null back-end's record of every play, the source's switches, clips made in code
// and WAV files.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace hb {
namespace {

// Gives its tests an engine with one sound source and two generated clips, a noise hit of 0.1 s
// and a tone of 0.5 s. Tests act through the source, then read the service's list of plays or ask
// the source whether it is playing. Clip time moves only when a test runs engine steps. The source
// belongs to an object in the engine, so the pointer is good only while the engine lives.
class AudioFixture : public ::testing::Test {
protected:
  AudioFixture()
      : hit(AudioClip::tone("hit", Waveform::Noise, 0, 0, 0.1f)),
        music(AudioClip::tone("music", Waveform::Triangle, 220, 220, 0.5f, 0.3f, 0)) {
    SceneObject& o = e.createObject("sound");
    src = &o.addComponent<AudioSource>();
  }
  Engine e;
  ClipPtr hit, music;
  AudioSource* src = nullptr;
  AudioService& audio() { return e.service<AudioService>(); }
};

TEST_F(AudioFixture, NullBackendRecordsEveryPlayWithClipAndVolume) {
  EXPECT_FALSE(audio().usingMixer());
  EXPECT_EQ(src->priority, 128);
  src->playOnce(hit, 0.4f);
  src->playOnce(hit, 0.9f);
  src->clip = music;
  src->play();
  // A reference to the live list: the entries added further down show up in it without asking
  // again.
  const auto& plays = audio().plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, hit); // identity
  EXPECT_EQ(plays[0].clipName, "hit");
  EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
  EXPECT_TRUE(plays[0].oneShot);
  EXPECT_FLOAT_EQ(plays[1].volume, 0.9f);
  EXPECT_EQ(plays[2].clip, music);
  EXPECT_FALSE(plays[2].oneShot);
  EXPECT_EQ(audio().playCount("hit"), 2u);

  // The source's volume scales one-shots; the asked volume is kept beside the result.
  src->setVolume(0.5f);
  // 0.8 asked at a source volume of 0.5 gives 0.8 * 0.5 = 0.4 effective.
  src->playOnce(hit, 0.8f);
  EXPECT_FLOAT_EQ(plays.back().volume, 0.8f);
  EXPECT_FLOAT_EQ(plays.back().effectiveVolume, 0.4f);

  // Muted: one-shots are silenced and not heard at all.
  src->setMute(true);
  src->playOnce(hit, 1);
  // Three plays from the start plus the one at half volume; the muted one adds no entry.
  EXPECT_EQ(plays.size(), 4u);
  audio().clearPlays();
  EXPECT_TRUE(audio().plays().empty());
}

TEST_F(AudioFixture, PlayStopIsPlayingAndLoopFollowTime) {
  src->clip = music; // 0.5 s
  EXPECT_FALSE(src->isPlaying());
  src->play();
  EXPECT_TRUE(src->isPlaying());
  e.runSteps(10);
  EXPECT_TRUE(src->isPlaying());
  e.runSteps(20); // 0.6 s in all
  EXPECT_FALSE(src->isPlaying()) << "a clip ends after its length";

  src->loop = true;
  src->play();
  // 100 steps are 2 s, four times the clip's length, so only the loop can keep it playing.
  e.runSteps(100);
  EXPECT_TRUE(src->isPlaying());
  src->stop();
  EXPECT_FALSE(src->isPlaying());

  // One-shots never count as the clip playing; a one-shot works while the clip is stopped.
  src->playOnce(hit, 1);
  EXPECT_FALSE(src->isPlaying());

  // Disabling stops the clip.
  src->play();
  // The loop is still on and no step has run since play(), so the clip can't have ended by itself.
  src->setEnabled(false);
  EXPECT_FALSE(src->isPlaying());

  log::Capture cap;
  src->playOnce(nullptr, 1);
  EXPECT_TRUE(cap.contains("no clip"));
}

TEST_F(AudioFixture, PriorityIsTheGamesSwitchAndKeptAsSet) {
  src->priority = 127;
  src->playOnce(hit, 1);
  EXPECT_EQ(src->priority, 127);
  EXPECT_EQ(audio().plays().size(), 1u); // the engine plays; the game checks the priority
}

TEST(AudioClip, MadeInCodeAndThroughWavFiles) {
  auto a = AudioClip::tone("beep", Waveform::Sine, 440, 440, 0.25f, 0.5f, 0);
  EXPECT_EQ(a->samples().size(), size_t(0.25f * AudioClip::kSampleRate));
  EXPECT_NEAR(a->length(), 0.25f, 1e-3f);
  int16_t peak = 0;
  for (int16_t s : a->samples()) peak = std::max<int16_t>(peak, s);
  // Half of full scale is about 16383; the margin of 400 leaves room for samples that miss the
  // crest of the wave.
  EXPECT_NEAR(peak, 0.5f * 32767, 400);

  auto b = AudioClip::tone("low", Waveform::Square, 110, 55, 0.5f);
  AudioClip::Part parts[] = {{a, 0, 1}, {b, 0.1f, 0.5f}};
  auto m = AudioClip::mix("both", parts);
  // The mix lasts until its latest part ends: b starts at 0.1 s and runs 0.5 s, while a is over at
  // 0.25 s.
  EXPECT_NEAR(m->length(), 0.6f, 1e-3f);

  auto path = std::filesystem::temp_directory_path() / "hb_audio_test.wav";
  ASSERT_TRUE(a->saveWav(path.string()));
  auto back = AudioClip::loadWav(path.string());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name(), "hb_audio_test");
  // Equal sizes must be settled first, since std::equal below reads as many samples from the
  // loaded clip as the saved one has.
  ASSERT_EQ(back->samples().size(), a->samples().size());
  EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), back->samples().begin()));
  std::filesystem::remove(path);

  log::Capture cap;
  EXPECT_FALSE(AudioClip::loadWav("/nonexistent/clip.wav"));
  EXPECT_TRUE(cap.contains("/nonexistent/clip.wav"));
}

TEST(AudioMixer, OpensOnTheDummyDriverAndStillRecords) {
  Engine e;
  AudioService& audio = e.service<AudioService>();
  if (!audio.useMixer()) GTEST_SKIP() << "no audio device";
  EXPECT_STREQ(audio.backend().name(), "sdl2_mixer");
  // Two seconds long, so that it can't run out between play() and the check.
  auto clip = AudioClip::tone("t", Waveform::Sine, 440, 440, 2.0f);
  SceneObject& o = e.createObject("s");
  auto& src = o.addComponent<AudioSource>();
  src.clip = clip;
  src.play();
  EXPECT_TRUE(src.isPlaying());
  src.stop();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(audio.plays().size(), 1u);
}

} // namespace
} // namespace hb
