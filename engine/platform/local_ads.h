#pragma once
// The built-in advertising provider: local and offline. Loads complete after a set delay with a
// set pattern of failures; a shown ad is a full-screen placeholder on the canvas that closes by
// itself after a few seconds or when the player closes it. Events come in the order a
// mediation SDK raises them:
//   initialise:  initialised
//   load:        loaded | load failed
//   show:        displayed, [revenue paid (rewarded)], [clicked...], [reward received
//                (rewarded, shown to the end)], hidden
//   bad show:    display failed
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ads.h"

namespace hb {

class Engine;

// The view of a shown ad. The local provider drives it; its buttons call back into the
// provider (clickShowing, closeShowing).
class AdPlaceholder {
public:
  virtual ~AdPlaceholder() = default;
  virtual void open(AdFormat format, double seconds) = 0;
  virtual void setRemaining(double seconds) = 0;
  virtual void close() = 0;
};

class LocalAdProvider : public AdProvider {
public:
  // With an engine, shown ads put a placeholder on its canvas; without one they show nothing.
  explicit LocalAdProvider(LocalAdBehaviour behaviour, Engine* engine = nullptr);
  ~LocalAdProvider() override;

  void setSdkKey(const std::string& key) override;
  void initialize() override;
  void load(AdFormat format, const std::string& adUnitId) override;
  bool isReady(AdFormat format, const std::string& adUnitId) const override;
  void show(AdFormat format, const std::string& adUnitId) override;
  void update(double unscaledTime) override;

  // The player's actions on the placeholder.
  void clickShowing();
  void closeShowing();
  bool showing() const { return showing_.has_value(); }
  // Seconds left before the shown ad closes by itself (0 when none is shown).
  double remaining() const;

  bool hasSdkKey() const { return !sdkKey_.empty(); }
  const LocalAdBehaviour& behaviour() const { return behaviour_; }
  // Replaces the view (tests, other front ends); null shows nothing.
  void setPlaceholder(std::unique_ptr<AdPlaceholder> view);

private:
  enum class State { Idle, Loading, Ready };
  struct Unit {
    AdFormat format;
    std::string id;
    State state = State::Idle;
    double due = 0;
    int outcome = 0; // 0 loads, else the error code
    unsigned long long seq = 0;
  };
  struct Showing {
    AdInfo info;
    double started;
  };
  Unit* find(AdFormat format, const std::string& id);
  const Unit* find(AdFormat format, const std::string& id) const;
  AdInfo infoFor(AdFormat format, const std::string& id) const;
  void finishShow(bool completed);

  LocalAdBehaviour behaviour_;
  Engine* engine_;
  std::unique_ptr<AdPlaceholder> view_;
  std::string sdkKey_;
  std::vector<Unit> units_;
  std::optional<Showing> showing_;
  double now_ = 0;
  double initDue_ = 0;
  bool initializing_ = false;
  bool initialized_ = false;
  size_t loads_ = 0;
  unsigned long long seq_ = 0;
};

} // namespace hb
