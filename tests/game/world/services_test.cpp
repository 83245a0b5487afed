/*
 * Exercises the advertising manager, the sound and template lists and the colour palettes on real
 * engine objects. The Ads fixture scripts the local provider, loads the menu scene and records
 * load results with game time and retry count, so tests can step the engine and compare waits in
 * seconds. Its settings must go in before the scene creates the AdManager. The record tests parse
 * small JSON texts and check what is accepted or refused, in places with the logged message.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/content.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/ads.h"
#include "engine/platform/local_ads.h"
#include "game/core/records/shared_records.h"
#include "game/world/flow/game_instance.h"
#include "game/world/services/ad_manager.h"
#include "game/world/services/in_game_sound_manag.h"
#include "tests/game/world/world_fixture.h"

using namespace worldtest;

namespace {

// In a load pattern, 0 lets that load succeed and an error code such as this one makes it fail.
constexpr int kFail = hb::AdErrorCode::NoFill;

// The menu with the local advertising provider scripted to fail loads by `pattern` (in load
// order, repeated); loads and initialisation complete on the next frame.
class Ads : public WorldTest {
protected:
  // With rewardedUnit false only the interstitial draws on the pattern. With both formats the
  // entries are shared in the order the loads start, which a test has to work out itself.
  AdManager& start(std::vector<int> pattern, bool rewardedUnit = true) {
    hb::AdSettings s;
    s.sdkKey = "test-sdk-key";
    s.interstitialAdUnitId = "test-interstitial";
    s.rewardedAdUnitId = rewardedUnit ? "test-rewarded" : "";
    s.spareAdUnitId = "test-spare";
    s.local.initDelay = 0;
    s.local.loadDelay = 0;
    s.local.showSeconds = 0.5;
    s.local.loadPattern = std::move(pattern);
    service().setSettings(s);
    // Every load result, with the game time it arrived at; added after the AdManager's
    // handlers exist, so each sees the AdManager's reaction already done.
    EXPECT_TRUE(e().loadSceneNow("wt-menu"));
    AdManager* ads = AdManager::Instance.get();
    EXPECT_NE(ads, nullptr);
    // The AdManager added its own sdkInitialized handler while the scene loaded, so this one runs
    // second, once the load handlers it must follow are attached. Initialisation completes on a
    // later frame, so nothing is missed.
    service().sdkInitialized.add([this] {
      auto log = [this](const char* what) {
        return [this, what](const std::string&, const auto&...) {
          events.push_back({what, e().time().time, AdManager::Instance->loadRetryAttempt});
        };
      };
      service().interstitial.loaded.add(log("int ok"));
      service().interstitial.loadFailed.add(log("int fail"));
      service().rewarded.loaded.add(log("rew ok"));
      service().rewarded.loadFailed.add(log("rew fail"));
    });
    return *ads;
  }
  hb::AdService& service() { return e().service<hb::AdService>(); }
  hb::LocalAdProvider& local() { return dynamic_cast<hb::LocalAdProvider&>(service().provider()); }

  struct Event {
    std::string what;
    double time;
    // The AdManager's count after it handled the result: 1 after a first failure, 0 after a
    // success.
    int attempts;
  };
  std::vector<Event> events;
  std::vector<Event> only(const std::string& what) const {
    std::vector<Event> out;
    for (auto& ev : events)
      if (ev.what == what) out.push_back(ev);
    return out;
  }
};

} // namespace

TEST(AdRetry, DelayDoublesUpToOneMinute) {
  // Entry f is 2 to the power f, capped at 64 from f = 6. The count is raised before the delay is
  // taken, so the first failure waits 2 s, not 1 s.
  const float expected[] = {1, 2, 4, 8, 16, 32, 64, 64, 64};
  for (int f = 0; f < 9; ++f) EXPECT_EQ(AdManager::retryDelay(f), expected[f]) << f;
}

TEST_F(Ads, StartsOnceWithTheConfiguredKeyAndUnits) {
  AdManager& ads = start({});
  EXPECT_TRUE(ads.InitMobilAd);
  EXPECT_EQ(ads.interstitialAdUnitId, "test-interstitial");
  EXPECT_EQ(ads.rewardedAdUnitId, "test-rewarded");
  EXPECT_EQ(ads.spareAdUnitId, "test-spare");
  EXPECT_TRUE(local().hasSdkKey());
  ads.InitAd();                                   // a second start does nothing
  EXPECT_EQ(service().sdkInitialized.size(), 2u); // the AdManager's and the test's
  e().runSteps(3);
  EXPECT_TRUE(service().isInterstitialReady("test-interstitial"));
  EXPECT_TRUE(service().isRewardedAdReady("test-rewarded"));
  EXPECT_EQ(ads.loadRetryAttempt, 0);
}

TEST_F(Ads, FailedLoadsWaitTwoToSixtyFourSecondsThenResetOnSuccess) {
  // Interstitial only: seven failures, then a load.
  AdManager& ads = start({kFail, kFail, kFail, kFail, kFail, kFail, kFail, 0}, false);
  // Fifty steps make one second. The waits add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, so 200
  // s just covers the eighth load.
  e().runSteps(50 * 200);
  auto fails = only("int fail");
  ASSERT_EQ(fails.size(), 7u);
  const double gaps[] = {2, 4, 8, 16, 32, 64};
  for (size_t k = 0; k + 1 < fails.size(); ++k) {
    // A load completes on the frame after it starts, so a gap can run one 0.02 s step over; 0.03
    // allows for that.
    EXPECT_NEAR(fails[k + 1].time - fails[k].time, gaps[k], 0.03) << "after failure " << k + 1;
    EXPECT_EQ(fails[k].attempts, int(k) + 1);
  }
  auto ok = only("int ok");
  ASSERT_EQ(ok.size(), 1u);
  EXPECT_NEAR(ok[0].time - fails[6].time, 64, 0.03); // the seventh failure waits 64 s again
  EXPECT_EQ(ads.loadRetryAttempt, 0);
  EXPECT_FALSE(ads.isInvoking("LoadInterstitial"));
}

TEST_F(Ads, OneCounterForBothFormats) {
  // Load order: interstitial, rewarded, then the retries.
  {
    SCOPED_TRACE("rewarded fails, then the interstitial: 2 s then 4 s");
    // 0 interstitial loads; 1 rewarded fails; 2 interstitial reload after the show fails;
    // 3 rewarded retry loads; 4 interstitial retry loads.
    AdManager& ads = start({0, kFail, kFail, 0, 0});
    e().runSteps(2);
    ASSERT_EQ(only("rew fail").size(), 1u);
    EXPECT_EQ(ads.loadRetryAttempt, 1);
    ads.ShowVideo(); // hidden after 0.5 s, then the interstitial is loaded again
    e().runSteps(50 * 10);
    auto rf = only("rew fail"), ro = only("rew ok"), itf = only("int fail"), ito = only("int ok");
    ASSERT_EQ(itf.size(), 1u);
    ASSERT_EQ(ro.size(), 1u);
    ASSERT_EQ(ito.size(), 2u);
    // This is the interstitial's first failure, yet the count reads 2 since the rewarded failure
    // had raised it to 1, hence the 4 s wait. The rewarded retry then succeeds at about 2 s and
    // resets the count to 0, but the interstitial retry already scheduled keeps its 4 s.
    EXPECT_EQ(itf[0].attempts, 2);
    EXPECT_NEAR(ro[0].time - rf[0].time, 2, 0.03);
    EXPECT_NEAR(ito[1].time - itf[0].time, 4, 0.03);
    EXPECT_EQ(ads.loadRetryAttempt, 0);
  }
  newEngine();
  // The fixture outlives the engine: results of the first run would otherwise be counted into the
  // second.
  events.clear();
  {
    SCOPED_TRACE("a rewarded success resets the interstitial's count");
    // 0 interstitial fails; 1 rewarded loads; 2 interstitial retry fails; 3 loads.
    AdManager& ads = start({kFail, 0, kFail, 0});
    e().runSteps(50 * 10);
    auto itf = only("int fail"), ito = only("int ok");
    ASSERT_EQ(itf.size(), 2u);
    ASSERT_EQ(ito.size(), 1u);
    // The first failure sets the count to 1, the rewarded load puts it back to 0 and the failed
    // retry makes it 1 again, so the next wait is 2 s rather than 4 s.
    EXPECT_EQ(itf[1].attempts, 1);
    EXPECT_NEAR(itf[1].time - itf[0].time, 2, 0.03);
    EXPECT_NEAR(ito[0].time - itf[1].time, 2, 0.03);
    EXPECT_EQ(ads.loadRetryAttempt, 0);
  }
}

TEST_F(Ads, RetryIsKeptAcrossSceneLoads) {
  start({kFail, 0}, false);
  e().runSteps(2);
  ASSERT_EQ(only("int fail").size(), 1u);
  // The retry is pending on the AdManager as the menu is left. Were the object destroyed with its
  // scene, the pending call would go with it and no second load would arrive.
  e().loadScene("wt-floor");
  e().runSteps(50 * 3);
  ASSERT_EQ(only("int ok").size(), 1u);
  EXPECT_NEAR(only("int ok")[0].time - only("int fail")[0].time, 2, 0.03);
}

TEST_F(Ads, ShowWithNothingLoadedShowsNothingAndIsNotRetried) {
  AdManager& ads = start({kFail}, false);
  e().runSteps(2);
  int displayFailed = 0;
  service().interstitial.displayFailed.add([&](auto&&...) { ++displayFailed; });
  ads.ShowVideo();
  ads.ShowRewardVideo();
  // Five steps are 0.1 s, well inside the 2 s wait, so a second failure counted here could only
  // come from the show calls.
  e().runSteps(5);
  EXPECT_FALSE(local().showing());
  EXPECT_EQ(displayFailed, 0);
  EXPECT_EQ(only("int fail").size(), 1u); // only the scheduled retry will load again
  ads.ShowBanner();
}

TEST_F(Ads, EverySourceIsMutedExactlyWhileTheInterstitialIsUp) {
  AdManager& ads = start({});
  hb::AudioSource* music = InGameSoundManag::instanceMusic->getComponent<hb::AudioSource>();
  ASSERT_NE(music, nullptr);
  hb::SceneObject& crate = e().createObject("crate");
  auto& crateSound = crate.addComponent<hb::AudioSource>();
  hb::SceneObject& off = e().createObject("switched off");
  auto& alreadyMuted = off.addComponent<hb::AudioSource>();
  alreadyMuted.setMute(true);
  off.setActive(false); // inactive sources are muted too
  e().runSteps(3);

  bool sawDisplayed = false, sawHidden = false;
  // Both handlers are added after the AdManager's, which were attached at initialisation, so they
  // see its muting or unmuting already done.
  service().interstitial.displayed.add([&](auto&&...) {
    sawDisplayed = true;
    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(crateSound.mute());
  });
  service().interstitial.hidden.add([&](auto&&...) {
    sawHidden = true;
    EXPECT_FALSE(music->mute());
    EXPECT_FALSE(crateSound.mute());
  });
  EXPECT_FALSE(music->mute());
  ads.ShowVideo();
  EXPECT_FALSE(music->mute()); // the displayed event has not come yet
  hb::AudioSource* lateSound = nullptr;
  int mutedFrames = 0;
  for (int f = 0; f < 60; ++f) {
    e().runSteps(1);
    bool up = local().showing();
    EXPECT_EQ(music->mute(), up) << "frame " << f;
    EXPECT_EQ(crateSound.mute(), up) << "frame " << f;
    EXPECT_TRUE(alreadyMuted.mute());
    if (up) {
      ++mutedFrames;
      EXPECT_TRUE(ads.interstitialShowing());
      // The new source is checked from the following frame on, since it appears after this frame's
      // update has run.
      if (!lateSound) // a source created under the advert is silenced as well
        lateSound = &e().createObject("late").addComponent<hb::AudioSource>();
      else
        EXPECT_TRUE(lateSound->mute());
    }
  }
  EXPECT_TRUE(sawDisplayed);
  EXPECT_TRUE(sawHidden);
  EXPECT_NEAR(mutedFrames, 25, 1); // 0.5 s on screen
  ASSERT_NE(lateSound, nullptr);
  EXPECT_FALSE(lateSound->mute());
  EXPECT_TRUE(alreadyMuted.mute()); // was muted before the advert: left as it was
  e().runSteps(2);
  EXPECT_TRUE(service().isInterstitialReady("test-interstitial")); // loaded again after hiding
}

// Records ---------------------------------------------------------------------------------------

TEST(Records, SoundGroupPicksEveryEntryAndRejectsBadRecords) {
  auto a = hb::AudioClip::tone("a", hb::Waveform::Sine, 440, 440, 0.01f);
  auto b = hb::AudioClip::tone("b", hb::Waveform::Square, 220, 220, 0.01f);
  ListSounds::ClipLookup lookup = [&](std::string_view n) -> hb::ClipPtr {
    return n == "a" ? a : n == "b" ? b : nullptr;
  };
  auto group = ListSounds::fromJson(nlohmann::json::parse(R"({"AllSounds": ["a", "b"]})"),
                                    "sounds.json:punch", lookup);
  ASSERT_TRUE(group);
  hb::Random rnd(7);
  int seenA = 0, seenB = 0;
  for (int i = 0; i < 200; ++i) {
    hb::ClipPtr c = group->pick(rnd);
    seenA += c == a;
    seenB += c == b;
  }
  EXPECT_EQ(seenA + seenB, 200);
  // An even choice gives about 100 of each. The bound of 50 leaves wide room for chance but
  // catches a pick that never reaches one entry.
  EXPECT_GT(seenA, 50);
  EXPECT_GT(seenB, 50);
  EXPECT_EQ(ListSounds{}.pick(rnd), nullptr);

  struct Bad {
    const char* json;
    const char* message;
  } bad[] = {
      {R"({"AllSounds": ["a", "c"]})", "sounds.json:punch.AllSounds[1]: unknown clip 'c'"},
      {R"({"AllSound": ["a"]})", "sounds.json:punch.AllSound: unknown field"},
      {R"({})", "sounds.json:punch.AllSounds: missing field"},
      {R"({"AllSounds": "a"})", "sounds.json:punch.AllSounds: must be a list"},
      {R"({"AllSounds": [3]})", "sounds.json:punch.AllSounds[0]: must be a non-empty name"},
  };
  for (auto& c : bad) {
    hb::log::Capture log;
    EXPECT_FALSE(ListSounds::fromJson(nlohmann::json::parse(c.json), "sounds.json:punch", lookup))
        << c.json;
    EXPECT_TRUE(log.contains(c.message)) << log.text();
  }
}

TEST_F(Ads, TemplateListPlacesCopiesAndRefusesOutsideIndices) {
  // Loading accepts a template name that does not exist, which only shows when it is placed; an
  // empty name is refused on load.
  auto list = poweUpCont::fromJson(
      nlohmann::json::parse(R"({"PowerUp": ["GameManage", "no such template"]})"), "zones.json");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 2);
  hb::SceneObject* placed = list->instantiate(e(), 0, {2, 3});
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->position2(), hb::Vec2(2, 3));
  hb::log::Capture log;
  // Index 1 is in range but names no template, 2 equals the size and is the first outside, and -1
  // lies below the range.
  EXPECT_EQ(list->instantiate(e(), 1, {}), nullptr);
  EXPECT_EQ(list->instantiate(e(), 2, {}), nullptr);
  EXPECT_EQ(list->instantiate(e(), -1, {}), nullptr);
  EXPECT_EQ(poweUpCont{}.at(0), nullptr);
  EXPECT_TRUE(log.contains("entry 2 is outside the list of 2"));
  EXPECT_FALSE(poweUpCont::fromJson(nlohmann::json::parse(R"({"PowerUp": [""]})"), "zones.json"));
}

TEST(Records, PalettesLoadFromContentAndRefuseBadColours) {
  auto all = ColorEnv::loadList(content::dir() + "/records/color_env.json");
  ASSERT_EQ(all.size(), 8u); // one palette per section
  for (const ColorEnv& p : all) EXPECT_GE(p.colors.size(), 2u);

  hb::log::Capture logs;
  using nlohmann::json;
  // In turn: a single colour where two are the least, a channel of 2 where 1 is still accepted, a
  // colour of three numbers instead of four, and an unknown field name.
  EXPECT_FALSE(ColorEnv::fromJson(json::parse(R"({"colors": [[0,0,0,1]]})"), "t"));
  EXPECT_FALSE(ColorEnv::fromJson(json::parse(R"({"colors": [[0,0,2,1],[0,0,0,1]]})"), "t"));
  EXPECT_FALSE(ColorEnv::fromJson(json::parse(R"({"colors": [[0,0,0],[0,0,0,1]]})"), "t"));
  EXPECT_FALSE(ColorEnv::fromJson(json::parse(R"({"colours": []})"), "t"));
  auto ok = ColorEnv::fromJson(json::parse(R"({"colors": [[0,0.5,0,1],[1,1,1,0.5]]})"), "t");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->at(1), (hb::Color{1, 1, 1, 0.5f}));
  // Past the end, at falls back to white instead of reading outside the list.
  EXPECT_EQ(ok->at(5), hb::Color::white());
}
