/*
 * Drives the ad service on its local provider in hand-stepped frames and compares the events it
 * raises, kept as text lines, with an exact expected list. The fixture gives every test its own
 * engine, known delays and a recorder; start() initialises the service, loadBoth() fills both
 * formats, and each empties the recorder so that a test sees its own lines. A call on the service
 * raises nothing by itself: its events come out in a later frame, so the tests call, step frames,
 * then compare. The settings tests read a file and the environment instead, and check that the log
 * gives away none of the values.
 */
#include "engine/platform/ads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/local_ads.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "tests/support/temp_dir.h"

using namespace hb;

namespace {

// The expected lines spell these ids out as text, so a change here has to be made there as well.
constexpr const char* kInter = "inter-unit";
constexpr const char* kReward = "reward-unit";

// Records every event of the service as one line of text, with the time it was raised.
struct Recorder {
  // Both lists grow together in note(), so times[i] belongs to lines[i]. A test that clears only
  // the lines can't read times by index afterwards.
  std::vector<std::string> lines;
  std::vector<double> times;
  // Null until watch() runs; note() dereferences it, so no event may be noted before that.
  Engine* engine = nullptr;

  void note(std::string s) {
    lines.push_back(std::move(s));
    // Unscaled time, because the tests that set the time scale to 0 still need stamps that
    // advance.
    times.push_back(engine->time().unscaledTime);
  }
  // The handlers capture this recorder's address, so it must stay where it is for as long as they
  // are subscribed.
  void watch(Engine& e, AdService& ads) {
    engine = &e;
    ads.sdkInitialized.add([this] { note("initialized"); });
    watchFormat("interstitial", ads.interstitial);
    watchFormat("rewarded", ads.rewarded);
    ads.rewarded.revenuePaid.add(
        [this](const std::string& id, const AdInfo&) { note("rewarded revenuePaid " + id); });
    ads.rewarded.rewardReceived.add(
        [this](const std::string& id, const AdReward& r, const AdInfo&) {
          // Gives, for example, "rewarded rewardReceived reward-unit reward 1".
          note("rewarded rewardReceived " + id + " " + r.label + " " + std::to_string(r.amount));
        });
  }
  void watchFormat(std::string f, AdFormatEvents& ev) {
    // Builds a handler for the events that carry an AdInfo. The format name is copied into it
    // because the handler outlives this call; the event name is a literal, so its pointer stays
    // valid.
    auto simple = [this, f](const char* what) {
      return [this, f, what](const std::string& id, const AdInfo& info) {
        // Checked on every such event, so each test also proves that the id argument and the info
        // agree.
        EXPECT_EQ(info.adUnitId, id);
        note(f + " " + what + " " + id);
      };
    };
    ev.loaded.add(simple("loaded"));
    ev.displayed.add(simple("displayed"));
    ev.clicked.add(simple("clicked"));
    ev.hidden.add(simple("hidden"));
    // The code ends the line, as in "interstitial loadFailed inter-unit 204", so a test can tell
    // the reasons for a failure apart.
    ev.loadFailed.add([this, f](const std::string& id, const AdError& err) {
      note(f + " loadFailed " + id + " " + std::to_string(err.code));
    });
    ev.displayFailed.add([this, f](const std::string& id, const AdError& err, const AdInfo&) {
      note(f + " displayFailed " + id + " " + std::to_string(err.code));
    });
  }
};

using Lines = std::vector<std::string>;

class AdsTest : public ::testing::Test {
protected:
  void SetUp() override {
    AdSettings s;
    s.sdkKey = "test-sdk-key";
    s.interstitialAdUnitId = kInter;
    s.rewardedAdUnitId = kReward;
    // These delays are long against the 0.1 s frame of run(), which leaves room to look just
    // before and just after each one ends.
    s.local.initDelay = 0.5;
    s.local.loadDelay = 1.0;
    s.local.showSeconds = 3.0;
    configure(s);
  }
  // Also called by a test that changes the settings after SetUp. The old handlers have to go
  // first, or every event would be recorded twice.
  void configure(const AdSettings& s) {
    ads().setSettings(s);
    // Assigned in place, so the recorder keeps its address; its engine is null again until watch()
    // below.
    rec = Recorder{};
    ads().sdkInitialized.clear();
    // The casts to the common base let one loop clear both formats; the two events that only the
    // rewarded format has are cleared after it.
    for (AdFormatEvents* ev : {static_cast<AdFormatEvents*>(&ads().interstitial),
                               static_cast<AdFormatEvents*>(&ads().rewarded)}) {
      ev->loaded.clear();
      ev->loadFailed.clear();
      ev->displayed.clear();
      ev->clicked.clear();
      ev->hidden.clear();
      ev->displayFailed.clear();
    }
    ads().rewarded.revenuePaid.clear();
    ads().rewarded.rewardReceived.clear();
    rec.watch(engine, ads());
  }
  AdService& ads() { return engine.service<AdService>(); }
  // An unchecked cast: valid only while the service runs on the local provider, as it does under
  // this fixture's settings.
  LocalAdProvider& local() { return static_cast<LocalAdProvider&>(ads().provider()); }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame. 0.6 / 0.1 comes out just below 6 in floating
    // point and would be cut to 5 frames without it.
    for (int i = 0, n = int(seconds / 0.1 + 0.5); i < n; ++i) engine.frame(0.1f);
  }
  // Initialises the service and waits for its event.
  void start() {
    ads().setSdkKey(ads().settings().sdkKey);
    ads().initialize();
    // One frame more than the initialisation delay of 0.5 s.
    run(0.6);
    ASSERT_TRUE(ads().isInitialized());
    rec.lines.clear();
    rec.times.clear();
  }
  void loadBoth() {
    ads().loadInterstitial(kInter);
    ads().loadRewardedAd(kReward);
    // Enough for both loads of 1 s only because they run side by side; one after the other they
    // would need 2 s.
    run(1.1);
    ASSERT_TRUE(ads().isInterstitialReady(kInter));
    ASSERT_TRUE(ads().isRewardedAdReady(kReward));
    rec.lines.clear();
    rec.times.clear();
  }

  Engine engine;
  Recorder rec;
};

} // namespace

TEST_F(AdsTest, InitialiseThenALoadThatSucceeds) {
  ads().setSdkKey("test-sdk-key");
  ads().initialize();
  ads().initialize(); // a second call changes nothing
  // 0.4 s is still short of the 0.5 s delay, so neither the event nor the flag may show yet.
  run(0.4);
  EXPECT_TRUE(rec.lines.empty());
  EXPECT_FALSE(ads().isInitialized());
  // The game is paused: the ad clock is real time.
  engine.setTimeScale(0);
  const long long steps = engine.time().stepCount;
  // Added after the recorder's own handler. The load thus starts inside the "initialized" event,
  // and the time noted for that event is also the start of the load.
  ads().sdkInitialized.add([this] { ads().loadInterstitial(kInter); });
  run(0.2);
  ASSERT_EQ(rec.lines, Lines{"initialized"});
  EXPECT_TRUE(ads().isInitialized());
  EXPECT_FALSE(ads().isInterstitialReady(kInter));
  const double loadStart = rec.times[0];
  // Initialisation ends at about 0.5 s and the load at about 1.5 s. This run stops near 1.4 s and
  // the next one near 1.7 s, on either side of the load's end.
  run(0.8);
  EXPECT_EQ(rec.lines.size(), 1u) << "the load takes its whole delay";
  run(0.3);
  ASSERT_EQ(rec.lines, (Lines{"initialized", "interstitial loaded inter-unit"}));
  // The small allowance absorbs the rounding of summed frame times.
  EXPECT_GE(rec.times[1] - loadStart, 1.0 - 1e-6);
  EXPECT_TRUE(ads().isInterstitialReady(kInter));
  EXPECT_FALSE(ads().isRewardedAdReady(kInter)) << "readiness is per format and unit";
  EXPECT_EQ(engine.time().stepCount, steps) << "no fixed step ran while paused";

  // Loading a unit that is ready reports it loaded again; one that is loading waits.
  ads().loadInterstitial(kInter);
  ads().loadRewardedAd(kReward);
  ads().loadRewardedAd(kReward);
  run(1.1);
  // Two calls for the rewarded unit give one line: the second found the load under way and started
  // no other.
  EXPECT_EQ(rec.lines, (Lines{"initialized", "interstitial loaded inter-unit",
                              "interstitial loaded inter-unit", "rewarded loaded reward-unit"}));
}

TEST_F(AdsTest, LoadsThatFailFollowThePattern) {
  AdSettings s = ads().settings();
  // Each load takes the next entry, whichever format asks, and 0 means success. The four loads
  // below get 204, 0, -1009 and then 204 again, as the pattern starts over after its last entry.
  s.local.loadPattern = {AdErrorCode::NoFill, 0, -1009};
  configure(s);
  start();
  ads().loadInterstitial(kInter);
  run(1.1);
  EXPECT_FALSE(ads().isInterstitialReady(kInter));
  ads().loadRewardedAd(kReward);
  run(1.1);
  ads().loadInterstitial(kInter);
  run(1.1);
  ads().loadInterstitial(kInter);
  run(1.1);
  EXPECT_EQ(rec.lines,
            (Lines{"interstitial loadFailed inter-unit 204", "rewarded loaded reward-unit",
                   "interstitial loadFailed inter-unit -1009",
                   "interstitial loadFailed inter-unit 204"}));
  EXPECT_FALSE(ads().isInterstitialReady(kInter));
  EXPECT_TRUE(ads().isRewardedAdReady(kReward));
}

// Each reason has its own code: -1 before initialisation, -2 for an empty unit id, -3 for a show
// with nothing loaded. A further one, -4, is met when another ad is on screen.
TEST_F(AdsTest, CallsThatCannotWorkReportThroughTheirEvents) {
  // Before initialisation.
  ads().loadInterstitial(kInter);
  ads().showRewardedAd(kReward);
  EXPECT_TRUE(rec.lines.empty()) << "no event is raised inside a call";
  engine.frame(0.1f);
  EXPECT_EQ(rec.lines, (Lines{"interstitial loadFailed inter-unit -1",
                              "rewarded displayFailed reward-unit -1"}));
  rec.lines.clear();
  start();
  log::Capture cap;
  ads().loadInterstitial("");
  ads().showInterstitial(kInter);
  engine.frame(0.1f);
  // The two spaces in the first line are the place of the empty id.
  EXPECT_EQ(rec.lines,
            (Lines{"interstitial loadFailed  -2", "interstitial displayFailed inter-unit -3"}));
  EXPECT_TRUE(cap.contains("no ad unit id"));
}

TEST_F(AdsTest, AnInterstitialShowsThenHidesAfterItsTime) {
  start();
  loadBoth();
  ads().showInterstitial(kInter);
  // The show takes effect at once, in the readiness and in showing(), while its event waits for
  // the next frame.
  EXPECT_TRUE(rec.lines.empty());
  EXPECT_FALSE(ads().isInterstitialReady(kInter)) << "a shown ad is used up";
  EXPECT_TRUE(local().showing());
  engine.frame(0.1f);
  ASSERT_EQ(rec.lines, Lines{"interstitial displayed inter-unit"});
  const double shown = rec.times[0];
  // A second show while one is on screen fails; the first goes on.
  ads().showRewardedAd(kReward);
  // Ends about 2.5 s after the ad appeared, inside its 3 s; the 0.6 s run further down carries it
  // past the end.
  run(2.5);
  EXPECT_EQ(rec.lines,
            (Lines{"interstitial displayed inter-unit", "rewarded displayFailed reward-unit -4"}));
  EXPECT_TRUE(ads().isRewardedAdReady(kReward)) << "a failed show keeps the ad";
  run(0.6);
  ASSERT_EQ(rec.lines.back(), "interstitial hidden inter-unit");
  // The end can only be noticed on a frame, so it may be off by one frame of 0.1 s and a little
  // rounding.
  EXPECT_NEAR(rec.times.back() - shown, 3.0, 0.11);
  EXPECT_FALSE(local().showing());
  EXPECT_FALSE(ads().isInterstitialReady(kInter));
}

TEST_F(AdsTest, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
  start();
  loadBoth();
  ads().showRewardedAd(kReward);
  run(3.1);
  // The order counts: the reward arrives before the ad is reported hidden.
  EXPECT_EQ(rec.lines,
            (Lines{"rewarded displayed reward-unit", "rewarded revenuePaid reward-unit",
                   "rewarded rewardReceived reward-unit reward 1", "rewarded hidden reward-unit"}));

  // Reload, then the player taps the ad and closes it early: no reward.
  rec.lines.clear();
  ads().loadRewardedAd(kReward);
  run(1.1);
  ads().showRewardedAd(kReward);
  run(0.5);
  local().clickShowing();
  run(0.5);
  local().closeShowing();
  run(0.2);
  // Revenue is paid when the ad is displayed, ahead of the click, so closing early loses the
  // reward but not the revenue.
  EXPECT_EQ(rec.lines, (Lines{"rewarded loaded reward-unit", "rewarded displayed reward-unit",
                              "rewarded revenuePaid reward-unit", "rewarded clicked reward-unit",
                              "rewarded hidden reward-unit"}));
  EXPECT_FALSE(local().showing());
}

TEST_F(AdsTest, HandlersRunInOrderAndOwnedOnesDieWithTheirOwner) {
  struct Owner : Component {};
  SceneObject& obj = engine.createObject("listener");
  Owner* owner = &obj.addComponent<Owner>();
  std::vector<std::string> calls;
  // Limits the owned handler to one reload; otherwise every loaded event would ask for the next
  // without end.
  bool reloaded = false;
  // add() returns a number that remove() takes later; the overload with an owner ties the handler
  // to that component instead.
  int first = ads().interstitial.loaded.add(
      [&](const std::string&, const AdInfo&) { calls.push_back("first"); });
  ads().interstitial.loaded.add(owner, [&](const std::string&, const AdInfo&) {
    calls.push_back("owned");
    // A handler may call back into the service; its events come at a later delivery.
    if (!reloaded) ads().loadInterstitial(kInter);
    reloaded = true;
  });
  ads().interstitial.loaded.add(
      [&](const std::string&, const AdInfo&) { calls.push_back("last"); });
  start();
  ads().loadInterstitial(kInter);
  // Stops at the first frame that delivers, so the event of the reload can be seen alone in the
  // next frame. Twenty frames are 2 s, twice the load delay.
  for (int i = 0; i < 20 && calls.empty(); ++i) engine.frame(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "owned", "last"}));
  calls.clear();
  engine.frame(0.1f); // the reload the owned handler asked for
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "owned", "last"}));

  calls.clear();
  ads().interstitial.loaded.remove(first);
  engine.destroy(&obj);
  engine.frame(0.1f);
  ads().loadInterstitial(kInter);
  // One frame is enough, since the unit is already loaded and is merely reported again.
  engine.frame(0.1f);
  EXPECT_EQ(calls, std::vector<std::string>{"last"});
}

TEST_F(AdsTest, ThePlaceholderCoversTheCanvasAndThePlayerCanCloseIt) {
  start();
  loadBoth();
  engine.setTimeScale(0); // the game pauses behind the ad
  auto& input = engine.service<InputService>();
  // Press and release need a frame each, so that the UI sees both; one tap therefore lasts 0.3 s.
  auto tap = [&](Vec2 p) {
    input.touchBegan(0, p);
    engine.frame(0.1f);
    input.touchEnded(0, p);
    engine.frame(0.1f);
    engine.frame(0.1f); // the event the tap raised
  };
  ads().showInterstitial(kInter);
  engine.frame(0.1f);
  SceneObject* root = engine.findByName("AdPlaceholder");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->activeInHierarchy());
  auto* canvas = root->getComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  const Vec2 screen = canvas->screenSize();
  auto texts = root->getComponentsInChildren<ui::Text>();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "Advertisement");
  EXPECT_EQ(texts[1]->text, "Closes in 3 s");
  run(1.0);
  // The countdown moves on although the time scale is 0, so it follows real time.
  EXPECT_EQ(texts[1]->text, "Closes in 2 s");

  // A tap anywhere is a click on the ad; the close button in the top right corner hides it.
  tap(screen * 0.5f);
  tap({screen.x * 0.05f, screen.y * 0.1f});
  EXPECT_EQ(rec.lines,
            (Lines{"interstitial displayed inter-unit", "interstitial clicked inter-unit",
                   "interstitial clicked inter-unit"}));
  // About 1.7 s of the 3 s have passed after two taps, so it is the button that hides the ad, not
  // the end of its time.
  tap({screen.x - 60, screen.y - 60});
  EXPECT_EQ(rec.lines.back(), "interstitial hidden inter-unit");
  EXPECT_EQ(rec.lines.size(), 4u);
  EXPECT_FALSE(root->activeInHierarchy());
  EXPECT_EQ(engine.service<EventSystem>().handlerUnder(screen * 0.5f), nullptr)
      << "a hidden placeholder takes no pointer";

  // The next show reuses it, across a scene change as well.
  rec.lines.clear();
  ads().showRewardedAd(kReward);
  engine.frame(0.1f);
  EXPECT_EQ(engine.findByName("AdPlaceholder"), root);
  EXPECT_TRUE(root->activeInHierarchy());
  // The text pointers taken during the first show still hold, because the same object is shown
  // again.
  EXPECT_EQ(texts[0]->text, "Rewarded advertisement");
  run(3.0);
  EXPECT_FALSE(root->activeInHierarchy()) << "it closes by itself at the end";
  EXPECT_EQ(rec.lines.back(), "rewarded hidden reward-unit");
}

TEST(AdSettings, FileThenEnvironmentAndNothingSecretInTheLog) {
  hbtest::TempDir dir;
  hbtest::writeFile(dir / kAdSettingsFile, "# advertising\n"
                                           "sdk_key = SECRET-KEY-123\n"
                                           "interstitial_ad_unit=SECRET-INTER\n"
                                           "rewarded_ad_unit = SECRET-REWARD\n"
                                           "spare_ad_unit = SECRET-SPARE\n"
                                           "local_load_delay = 0.25\n"
                                           "local_load_pattern = 0, 204 ,0\n"
                                           "local_show_seconds = -1\n"
                                           "SECRET-LINE-WITHOUT-EQUALS\n"
                                           "SECRET-NAME = SECRET-VALUE\n");
  ::setenv("HINGEBORN_AD_REWARDED_UNIT", "SECRET-ENV-REWARD", 1);
  ::setenv("HINGEBORN_AD_INIT_DELAY", "0.125", 1);
  log::Capture cap;
  AdSettings s = loadAdSettings(dir.path());
  ::unsetenv("HINGEBORN_AD_REWARDED_UNIT");
  ::unsetenv("HINGEBORN_AD_INIT_DELAY");
  EXPECT_EQ(s.sdkKey, "SECRET-KEY-123");
  EXPECT_EQ(s.interstitialAdUnitId, "SECRET-INTER");
  EXPECT_EQ(s.rewardedAdUnitId, "SECRET-ENV-REWARD");
  EXPECT_EQ(s.spareAdUnitId, "SECRET-SPARE");
  // 0.25 and 0.125 have exact binary forms, so plain equality is right here.
  EXPECT_EQ(s.local.loadDelay, 0.25);
  EXPECT_EQ(s.local.initDelay, 0.125);
  EXPECT_EQ(s.local.showSeconds, 3.0) << "a negative time is refused";
  EXPECT_EQ(s.local.loadPattern, (std::vector<int>{0, 204, 0}));
  EXPECT_TRUE(cap.contains("line 8")) << cap.text();
  EXPECT_TRUE(cap.contains("line 9")) << cap.text();
  EXPECT_TRUE(cap.contains("line 10")) << cap.text();

  // A whole run of the service with those settings: initialise, load, show, fail.
  {
    Engine engine;
    engine.service<Platform>().setDataFolder(dir.path());
    auto& ads = engine.service<AdService>();
    ads.setSdkKey(ads.settings().sdkKey);
    ads.initialize();
    for (int i = 0; i < 10; ++i) engine.frame(0.1f);
    ads.loadInterstitial(ads.settings().interstitialAdUnitId);
    ads.loadRewardedAd(ads.settings().rewardedAdUnitId);
    for (int i = 0; i < 10; ++i) engine.frame(0.1f);
    ads.showRewardedAd(ads.settings().rewardedAdUnitId);
    // The rewarded ad is still on screen, so this show fails and the log of a failure is searched
    // as well.
    ads.showInterstitial(ads.settings().interstitialAdUnitId);
    for (int i = 0; i < 40; ++i) engine.frame(0.1f);
  }
  // All keys, ids and refused lines above share one marker word, so a single search covers them. A
  // message may give a line's number but not its content.
  EXPECT_EQ(cap.text().find("SECRET"), std::string::npos) << cap.text();
}

TEST(AdSettings, NoFileMeansEmptySettings) {
  hbtest::TempDir dir;
  AdSettings s = loadAdSettings(dir.path());
  EXPECT_TRUE(s.sdkKey.empty());
  EXPECT_TRUE(s.interstitialAdUnitId.empty());
  EXPECT_TRUE(s.local.loadPattern.empty());
}
