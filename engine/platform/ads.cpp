/*
 * Forwards ad requests to a provider and raises what it reports as events of the service. The
 * provider posts records into queue_, and afterFixedSteps updates it and then empties the queue,
 * so handlers run there and not inside the request. Unless setProvider supplied one, a local
 * provider is built from the settings on first use.
 */
#include "engine/platform/ads.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/local_ads.h"
#include "engine/platform/platform.h"

namespace hb {

AdService::AdService(Engine& e) : Service(e) {}

AdService::~AdService() = default;

// Reads the file and environment once, on the first call, unless setSettings came before; later
// calls return the stored settings.
const AdSettings& AdService::settings() {
  if (!settings_) {
    settings_ = loadAdSettings(engine().service<Platform>().dataFolder());
    const AdSettings& s = *settings_;
    if (s.empty()) {
      log::info("adverts off: no ad settings");
      return s;
    }
    // Each bool adds 0 or 1: with the interstitial and rewarded ids set and no spare, units is 2.
    int units =
        !s.interstitialAdUnitId.empty() + !s.rewardedAdUnitId.empty() + !s.spareAdUnitId.empty();
    log::info("advertising: settings read (SDK key ", s.sdkKey.empty() ? "missing" : "set", ", ",
              units, " of 3 ad units set)");
  }
  return *settings_;
}

void AdService::setSettings(AdSettings s) {
  settings_ = std::move(s);
  // A provider built here came from the old settings, so it is dropped and the next request builds
  // another. The service keeps no copy of the SDK key, so setSdkKey and initialize must be called
  // again. A provider given by setProvider stays.
  if (ownProvider_) {
    provider_.reset();
    ownProvider_ = false;
    initialized_ = false;
  }
}

// Passing null makes the next request build the local provider.
void AdService::setProvider(std::unique_ptr<AdProvider> provider) {
  provider_ = std::move(provider);
  ownProvider_ = false;
  initialized_ = false;
  if (provider_) provider_->connect(queue_);
}

AdProvider& AdService::provider() {
  if (!provider_) {
    provider_ = std::make_unique<LocalAdProvider>(settings().local, &engine());
    provider_->connect(queue_);
    ownProvider_ = true;
  }
  return *provider_;
}

// Like the other requests below, even a ready query goes through provider() and so may create it.
void AdService::setSdkKey(const std::string& key) { provider().setSdkKey(key); }
void AdService::initialize() { provider().initialize(); }

void AdService::loadInterstitial(const std::string& id) {
  provider().load(AdFormat::Interstitial, id);
}
bool AdService::isInterstitialReady(const std::string& id) {
  return provider().isReady(AdFormat::Interstitial, id);
}
void AdService::showInterstitial(const std::string& id) {
  provider().show(AdFormat::Interstitial, id);
}
void AdService::loadRewardedAd(const std::string& id) { provider().load(AdFormat::Rewarded, id); }
bool AdService::isRewardedAdReady(const std::string& id) {
  return provider().isReady(AdFormat::Rewarded, id);
}
void AdService::showRewardedAd(const std::string& id) { provider().show(AdFormat::Rewarded, id); }

void AdService::afterFixedSteps() {
  // Tests provider_ directly, so a game that makes no ad request never builds a provider here.
  // Updating first lets events posted during the update go out in the same call.
  if (provider_) provider_->update(engine().time().unscaledTime);
  deliver();
}

void AdService::deliver() {
  // Events posted by the handlers themselves wait for the next delivery.
  for (const auto& e : queue_.take()) raise(e);
}

void AdService::raise(const AdEventRecord& e) {
  using Kind = AdEventRecord::Kind;
  if (e.kind == Kind::SdkInitialized) {
    // Set before raising, so handlers already find the service initialized.
    initialized_ = true;
    sdkInitialized.raise();
    return;
  }
  // The cast gives both branches one type, so the shared events below need no test of the format.
  AdFormatEvents& ev =
      e.info.format == AdFormat::Rewarded ? static_cast<AdFormatEvents&>(rewarded) : interstitial;
  const std::string& id = e.info.adUnitId;
  switch (e.kind) {
  case Kind::Loaded:
    ev.loaded.raise(id, e.info);
    break;
  case Kind::LoadFailed:
    ev.loadFailed.raise(id, e.error);
    break;
  case Kind::Displayed:
    ev.displayed.raise(id, e.info);
    break;
  case Kind::Clicked:
    ev.clicked.raise(id, e.info);
    break;
  case Kind::Hidden:
    ev.hidden.raise(id, e.info);
    break;
  case Kind::DisplayFailed:
    ev.displayFailed.raise(id, e.error, e.info);
    break;
  case Kind::RevenuePaid:
    // Raised for rewarded ads alone; the same record for an interstitial is dropped, as is a
    // reward.
    if (e.info.format == AdFormat::Rewarded) rewarded.revenuePaid.raise(id, e.info);
    break;
  case Kind::RewardReceived:
    if (e.info.format == AdFormat::Rewarded) rewarded.rewardReceived.raise(id, e.reward, e.info);
    break;
  case Kind::SdkInitialized:
    break;
  }
}

} // namespace hb
