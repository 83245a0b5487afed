/*
 * Drives adverts as a loop of service events: InitAd starts the service, its ready event
 * subscribes the handlers and requests the first load of each format, and each hide or failed
 * display requests the next. Failed loads come back through delayed calls by name, which awake has
 * to bind first. While an interstitial is up, muted_ makes update() watch for newly enabled audio
 * sources, and mutedByAd_ remembers which ones to restore.
 */
#include "game/world/services/ad_manager.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/ads.h"
#include "game/world/flow/persistent.h"

// One failure waits 2 s, three wait 8 s, six or more 64 s; the clamp also keeps the shift within
// range.
float AdManager::retryDelay(int failures) { return float(1 << std::clamp(failures, 0, 6)); }

hb::AdService& AdManager::ads() const { return engine().service<hb::AdService>(); }

void AdManager::configure() {
  // Called from awake, InitAd and both loads, so the ids are read whichever runs first.
  if (configured_) return;
  configured_ = true;
  const hb::AdSettings& s = ads().settings();
  interstitialAdUnitId = s.interstitialAdUnitId;
  rewardedAdUnitId = s.rewardedAdUnitId;
  spareAdUnitId = s.spareAdUnitId;
}

void AdManager::awake() {
  // An instance that is not kept binds nothing and reads no settings.
  if (!keepOne(*this, Instance)) return;
  configure();
  bindMethod("LoadInterstitial", &AdManager::LoadInterstitial);
  bindMethod("LoadRewardedAd", &AdManager::LoadRewardedAd);
}

void AdManager::update() {
  // A source switched on while the advert is up (a scene loaded under it) is muted too; the
  // scene is searched only when one was.
  if (muted_ && engine().service<hb::AudioService>().sourcesEnabled() != sourcesSeen_)
    muteEverySource();
}

void AdManager::InitAd() {
  if (InitMobilAd) return;
  configure();
  hb::AdService& service = ads();
  // Set before the settings are tested, so empty settings are not tried again by a later call.
  InitMobilAd = true;
  if (service.settings().empty()) return; // said once by the service: nothing to start
  hb::log::info("AdManager: starting the advertising service");
  // Subscribed before initialize(), so a ready event raised during that call is still heard.
  service.sdkInitialized.add(this, [this] { OnAdSdkInitialized(); });
  service.setSdkKey(service.settings().sdkKey);
  service.initialize();
}

void AdManager::OnAdSdkInitialized() {
  hb::log::info("AdManager: advertising service ready");
  hb::AdService& service = ads();
  using Info = hb::AdInfo;
  using Err = hb::AdError;
  using Unit = std::string;

  // Handlers are added before the first load of their format, so its outcome cannot arrive
  // unheard.
  hb::AdFormatEvents& i = service.interstitial;
  i.loaded.add(this, [this](const Unit&, const Info&) { OnInterstitialLoaded(); });
  i.loadFailed.add(this, [this](const Unit&, const Err&) { OnInterstitialLoadFailed(); });
  i.displayed.add(this, [this](const Unit&, const Info&) { OnInterstitialDisplayed(); });
  i.clicked.add(this, [this](const Unit&, const Info&) { OnInterstitialClicked(); });
  i.hidden.add(this, [this](const Unit&, const Info&) { OnInterstitialHidden(); });
  i.displayFailed.add(
      this, [this](const Unit&, const Err&, const Info&) { OnInterstitialDisplayFailed(); });
  LoadInterstitial();

  hb::RewardedAdEvents& r = service.rewarded;
  r.loaded.add(this, [this](const Unit&, const Info&) { OnRewardedAdLoaded(); });
  r.loadFailed.add(this, [this](const Unit&, const Err&) { OnRewardedAdLoadFailed(); });
  r.displayed.add(this, [this](const Unit&, const Info&) { OnRewardedAdDisplayed(); });
  r.clicked.add(this, [this](const Unit&, const Info&) { OnRewardedAdClicked(); });
  r.revenuePaid.add(this, [this](const Unit&, const Info&) { OnRewardedAdRevenuePaid(); });
  r.hidden.add(this, [this](const Unit&, const Info&) { OnRewardedAdHidden(); });
  r.displayFailed.add(
      this, [this](const Unit&, const Err&, const Info&) { OnRewardedAdDisplayFailed(); });
  r.rewardReceived.add(
      this, [this](const Unit&, const hb::AdReward&, const Info&) { OnRewardedAdReward(); });
  LoadRewardedAd();
}

void AdManager::ShowVideo() {
  // A request made while no advert is ready is dropped, not queued.
  if (!interstitialAdUnitId.empty() && ads().isInterstitialReady(interstitialAdUnitId))
    ads().showInterstitial(interstitialAdUnitId);
}

void AdManager::ShowRewardVideo() {
  if (!rewardedAdUnitId.empty() && ads().isRewardedAdReady(rewardedAdUnitId))
    ads().showRewardedAd(rewardedAdUnitId);
}

void AdManager::LoadInterstitial() {
  configure();
  if (interstitialAdUnitId.empty()) {
    hb::log::warnOnce("ads-no-interstitial-unit",
                      "AdManager: no interstitial ad unit is configured; none is loaded");
    // No load is started, so no failure event follows and no retry is scheduled.
    return;
  }
  ads().loadInterstitial(interstitialAdUnitId);
}

void AdManager::LoadRewardedAd() {
  configure();
  if (rewardedAdUnitId.empty()) {
    hb::log::warnOnce("ads-no-rewarded-unit",
                      "AdManager: no rewarded ad unit is configured; none is loaded");
    return;
  }
  ads().loadRewardedAd(rewardedAdUnitId);
}

// The counter is shared: a load of either format also shortens the other's next retry delay.
void AdManager::OnInterstitialLoaded() { loadRetryAttempt = 0; }

void AdManager::OnInterstitialLoadFailed() {
  // Counted before the delay is computed, so the first retry waits 2 s, not 1. Two interstitial
  // failures followed by a rewarded one make the count 3, an 8 s wait.
  ++loadRetryAttempt;
  invoke("LoadInterstitial", retryDelay(loadRetryAttempt));
}

void AdManager::OnInterstitialDisplayed() {
  muted_ = true;
  muteEverySource();
}

void AdManager::OnInterstitialHidden() {
  // Cleared first so that update() stops muting sources once they are restored.
  muted_ = false;
  unmuteEverySource();
  LoadInterstitial();
}

void AdManager::OnInterstitialDisplayFailed() { LoadInterstitial(); }

void AdManager::OnRewardedAdLoaded() { loadRetryAttempt = 0; }

void AdManager::OnRewardedAdLoadFailed() {
  ++loadRetryAttempt;
  invoke("LoadRewardedAd", retryDelay(loadRetryAttempt));
}

void AdManager::OnRewardedAdHidden() { LoadRewardedAd(); }

void AdManager::OnRewardedAdDisplayFailed() { LoadRewardedAd(); }

void AdManager::muteEverySource() {
  // Taken at each search, so update() searches again only after the count has moved on.
  sourcesSeen_ = engine().service<hb::AudioService>().sourcesEnabled();
  for (hb::AudioSource* s : engine().findAll<hb::AudioSource>(true)) {
    // Sources already muted are left out of the list, so the unmuting does not switch on one
    // silenced for another reason, and a repeated search lists none twice.
    if (s->mute()) continue;
    s->setMute(true);
    mutedByAd_.emplace_back(s);
  }
}

void AdManager::unmuteEverySource() {
  for (auto& r : mutedByAd_)
    if (hb::AudioSource* s = r.get()) s->setMute(false);
  mutedByAd_.clear();
}
