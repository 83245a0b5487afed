#pragma once
// The advertising mediation service: the calls and events the game uses, in front of a
// provider (the built-in one is local and offline, see local_ads.h).
//
// Every event is queued by the provider and raised by the service on the main thread between
// the fixed steps and update of a frame, in the order the provider posted them. Calls never
// raise an event synchronously: even a show that cannot happen reports through the queue.
// Delays run on unscaled real time, so ads work while the game is paused at time scale 0.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/service.h"
#include "engine/platform/ad_settings.h"

namespace hb {

enum class AdFormat { Interstitial, Rewarded };

struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Interstitial;
  std::string networkName; // the network that filled the ad ("local" for the built-in one)
  double revenue = 0;      // in US dollars, reported with revenue paid
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

// Error codes reported by the built-in provider (others report their own).
namespace AdErrorCode {
inline constexpr int NoFill = 204;
inline constexpr int NotInitialized = -1;
inline constexpr int InvalidAdUnit = -2;
inline constexpr int NotReady = -3;
inline constexpr int AlreadyShowing = -4;
} // namespace AdErrorCode

// A list of handlers. A handler added with an owner is dropped once the owner is destroyed.
template <class... Args> class AdEvent {
public:
  using Handler = std::function<void(const Args&...)>;

  int add(Handler h) { return add(nullptr, std::move(h)); }
  int add(const Handled* owner, Handler h) {
    entries_.push_back({nextId_, owner != nullptr, Ref<const Handled>(owner), std::move(h)});
    return nextId_++;
  }
  void remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

  // Calls the handlers present when the raise begins, in the order they were added; one
  // removed by an earlier handler of the same raise is skipped.
  void raise(const Args&... args) {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
    std::vector<int> ids;
    ids.reserve(entries_.size());
    for (const auto& e : entries_) ids.push_back(e.id);
    for (int id : ids) {
      Handler h;
      for (const auto& e : entries_)
        if (e.id == id && (!e.owned || e.owner)) h = e.handler;
      if (h) h(args...);
    }
  }

private:
  struct Entry {
    int id;
    bool owned;
    Ref<const Handled> owner;
    Handler handler;
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

// The events of one ad format.
struct AdFormatEvents {
  AdEvent<std::string, AdInfo> loaded;
  AdEvent<std::string, AdError> loadFailed;
  AdEvent<std::string, AdInfo> displayed;
  AdEvent<std::string, AdInfo> clicked;
  AdEvent<std::string, AdInfo> hidden;
  AdEvent<std::string, AdError, AdInfo> displayFailed;
};

struct RewardedAdEvents : AdFormatEvents {
  AdEvent<std::string, AdInfo> revenuePaid;
  AdEvent<std::string, AdReward, AdInfo> rewardReceived;
};

// One event as a provider posts it.
struct AdEventRecord {
  enum class Kind {
    SdkInitialized,
    Loaded,
    LoadFailed,
    Displayed,
    Clicked,
    Hidden,
    DisplayFailed,
    RevenuePaid,
    RewardReceived,
  };
  Kind kind = Kind::SdkInitialized;
  AdInfo info;
  AdError error;
  AdReward reward;
};

// Where a provider posts its events; safe to post from any thread.
class AdEventQueue {
public:
  void post(AdEventRecord e) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(e));
  }
  std::vector<AdEventRecord> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }

private:
  std::mutex mutex_;
  std::vector<AdEventRecord> events_;
};

// A mediation back-end. Calls come on the main thread; events go to the queue.
class AdProvider {
public:
  virtual ~AdProvider() = default;
  void connect(AdEventQueue& queue) { queue_ = &queue; }

  virtual void setSdkKey(const std::string& key) = 0;
  virtual void initialize() = 0;
  virtual void load(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool isReady(AdFormat format, const std::string& adUnitId) const = 0;
  virtual void show(AdFormat format, const std::string& adUnitId) = 0;
  // Once a frame on the main thread, with seconds of unscaled time since the app started.
  virtual void update(double unscaledTime) = 0;

protected:
  void post(AdEventRecord e) {
    if (queue_) queue_->post(std::move(e));
  }

private:
  AdEventQueue* queue_ = nullptr;
};

class AdService : public Service {
public:
  // Uses the built-in local provider, created on first use with the settings.
  explicit AdService(Engine& e);
  ~AdService() override;

  // The settings: ads.cfg in the platform's data folder and the environment, read on first use.
  const AdSettings& settings();
  // Replaces the settings; a local provider already made is rebuilt with them.
  void setSettings(AdSettings s);
  // Installs another back-end.
  void setProvider(std::unique_ptr<AdProvider> provider);
  AdProvider& provider();

  void setSdkKey(const std::string& key);
  void initialize();
  bool isInitialized() const { return initialized_; }

  void loadInterstitial(const std::string& adUnitId);
  bool isInterstitialReady(const std::string& adUnitId);
  void showInterstitial(const std::string& adUnitId);
  void loadRewardedAd(const std::string& adUnitId);
  bool isRewardedAdReady(const std::string& adUnitId);
  void showRewardedAd(const std::string& adUnitId);

  AdEvent<> sdkInitialized;
  AdFormatEvents interstitial;
  RewardedAdEvents rewarded;

  // Advances the provider on unscaled time and raises the events queued so far.
  void afterFixedSteps() override;
  // Raises the queued events now (afterFixedSteps does this every frame).
  void deliver();

private:
  void raise(const AdEventRecord& e);

  std::optional<AdSettings> settings_;
  std::unique_ptr<AdProvider> provider_;
  bool ownProvider_ = false; // the built-in provider, rebuilt by setSettings
  bool initialized_ = false;
  AdEventQueue queue_;
};

} // namespace hb
