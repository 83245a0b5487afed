#pragma once
// Advertising settings: the SDK key, the ad unit ids and the local provider's behaviour.
//
// They come from the file ads.cfg in the data folder ("name = value" lines, '#' comments),
// then from environment variables, which win. None of them is a code constant, and neither
// the key nor the unit ids are ever written to the log.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

// How the built-in offline provider behaves (tests make it fail on purpose).
struct LocalAdBehaviour {
  double initDelay = 0.5;   // seconds from initialise to the initialised event
  double loadDelay = 1.0;   // seconds from a load to its loaded or load-failed event
  double showSeconds = 3.0; // how long the placeholder stays up; a rewarded ad pays after it
  // Outcome of each load in request order, repeated: 0 loads, any other number fails the load
  // with that error code. Empty: every load succeeds.
  std::vector<int> loadPattern;
  std::string rewardLabel = "reward";
  int rewardAmount = 1;
};

struct AdSettings {
  std::string sdkKey;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string spareAdUnitId;
  LocalAdBehaviour local;
  // No SDK key and no ad unit: adverts are simply not set up.
  bool empty() const {
    return sdkKey.empty() && interstitialAdUnitId.empty() && rewardedAdUnitId.empty() &&
           spareAdUnitId.empty();
  }
};

inline constexpr const char* kAdSettingsFile = "ads.cfg";

// Names accepted in ads.cfg, and the environment variable that overrides each:
//   sdk_key                 HINGEBORN_AD_SDK_KEY
//   interstitial_ad_unit    HINGEBORN_AD_INTERSTITIAL_UNIT
//   rewarded_ad_unit        HINGEBORN_AD_REWARDED_UNIT
//   spare_ad_unit           HINGEBORN_AD_SPARE_UNIT
//   local_init_delay        HINGEBORN_AD_INIT_DELAY       (seconds)
//   local_load_delay        HINGEBORN_AD_LOAD_DELAY       (seconds)
//   local_show_seconds      HINGEBORN_AD_SHOW_SECONDS     (seconds)
//   local_load_pattern      HINGEBORN_AD_LOAD_PATTERN     (comma-separated codes, 0 = loads)
//   local_reward_label      HINGEBORN_AD_REWARD_LABEL
//   local_reward_amount     HINGEBORN_AD_REWARD_AMOUNT

// Applies the "name = value" lines of `text` over `into`. Bad lines are logged by line number
// only (a line may hold a secret), and skipped.
void parseAdSettings(std::string_view text, std::string_view origin, AdSettings& into);
// Applies the environment variables over `into`.
void applyAdEnvironment(AdSettings& into);
// ads.cfg of `dataFolder` (when present), then the environment.
AdSettings loadAdSettings(const std::filesystem::path& dataFolder);

} // namespace hb
