#pragma once
// Keeps one interstitial and one rewarded advert loaded through the platform's advertising
// service, retries failed loads with a growing delay, and mutes every audio source while an
// interstitial covers the game. One instance lives for the whole run.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class AdService;
class AudioSource;
} // namespace hb

class AdManager : public hb::Component {
public:
  static inline hb::Ref<AdManager> Instance;

  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string spareAdUnitId; // configured, never used
  bool InitMobilAd = false;
  int loadRetryAttempt = 0; // consecutive failed loads, both formats together

  // Seconds before the next load after `failures` consecutive failed loads: 2^min(6, failures).
  static float retryDelay(int failures);

  void awake() override;
  void update() override;

  void InitAd();
  void ShowVideo();
  void ShowRewardVideo();
  void ShowBanner() {}
  void LoadInterstitial();
  void LoadRewardedAd();

  void OnAdSdkInitialized();
  void OnInterstitialLoaded();
  void OnInterstitialLoadFailed();
  void OnInterstitialDisplayed();
  void OnInterstitialClicked() {}
  void OnInterstitialHidden();
  void OnInterstitialDisplayFailed();
  void OnRewardedAdLoaded();
  void OnRewardedAdLoadFailed();
  void OnRewardedAdDisplayed() {}
  void OnRewardedAdClicked() {}
  void OnRewardedAdRevenuePaid() {}
  void OnRewardedAdHidden();
  void OnRewardedAdDisplayFailed();
  void OnRewardedAdReward() {} // no reward is granted

  // True between an interstitial's display and its hiding.
  bool interstitialShowing() const { return muted_; }

private:
  hb::AdService& ads() const;
  // Reads the ad unit ids from the advertising settings, once.
  void configure();
  void muteEverySource();
  void unmuteEverySource();

  bool configured_ = false;
  bool muted_ = false;
  uint64_t sourcesSeen_ = 0; // the audio service's count of sources switched on, at the last search
  // The sources this advert muted, unmuted again when it is hidden.
  std::vector<hb::Ref<hb::AudioSource>> mutedByAd_;
};
