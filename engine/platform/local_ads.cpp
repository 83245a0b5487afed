/*
 * Simulates an ad network with timers and a small state per ad unit. Calls set due times from the
 * clock of the last update, and update later compares them with the new time, finishes
 * initialisation, settles loads and closes the shown ad. A unit goes from idle to loading to ready
 * and back to idle when shown or when its load fails, so each show needs a fresh load. At most one
 * ad is on screen at a time, whatever its format, and results leave through post.
 */
#include "engine/platform/local_ads.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/ad_placeholder.h"

namespace hb {

namespace {
using Kind = AdEventRecord::Kind;
constexpr const char* kNetwork = "local";

const char* formatName(AdFormat f) { return f == AdFormat::Rewarded ? "rewarded" : "interstitial"; }

// A code without a text of its own, such as another value in the load pattern, is kept and gets
// the general message.
AdError errorFor(int code) {
  switch (code) {
  case AdErrorCode::NoFill:
    return {code, "no fill"};
  case AdErrorCode::NotInitialized:
    return {code, "the advertising service is not initialised"};
  case AdErrorCode::InvalidAdUnit:
    return {code, "no ad unit id"};
  case AdErrorCode::NotReady:
    return {code, "the ad is not loaded"};
  case AdErrorCode::AlreadyShowing:
    return {code, "another ad is on screen"};
  default:
    return {code, "the load failed"};
  }
}
} // namespace

LocalAdProvider::LocalAdProvider(LocalAdBehaviour behaviour, Engine* engine)
    : behaviour_(std::move(behaviour)), engine_(engine) {}

LocalAdProvider::~LocalAdProvider() = default;

void LocalAdProvider::setPlaceholder(std::unique_ptr<AdPlaceholder> view) {
  view_ = std::move(view);
}

void LocalAdProvider::setSdkKey(const std::string& key) { sdkKey_ = key; }

void LocalAdProvider::initialize() {
  if (initialized_ || initializing_) return;
  if (sdkKey_.empty()) log::warn("advertising: no SDK key is set; the local provider runs anyway");
  initializing_ = true;
  // Even with a delay of 0 the event waits for the next update, which also sets initialized_;
  // loads before then are refused.
  initDue_ = now_ + behaviour_.initDelay;
}

// Format and id together name a unit, so one id used for both formats gives two independent units.
// The pointer is good only until units_ grows.
LocalAdProvider::Unit* LocalAdProvider::find(AdFormat format, const std::string& id) {
  for (auto& u : units_)
    if (u.format == format && u.id == id) return &u;
  return nullptr;
}

const LocalAdProvider::Unit* LocalAdProvider::find(AdFormat format, const std::string& id) const {
  for (const auto& u : units_)
    if (u.format == format && u.id == id) return &u;
  return nullptr;
}

AdInfo LocalAdProvider::infoFor(AdFormat format, const std::string& id) const {
  return AdInfo{id, format, kNetwork, 0.0};
}

void LocalAdProvider::load(AdFormat format, const std::string& adUnitId) {
  auto fail = [&](int code) {
    post({Kind::LoadFailed, infoFor(format, adUnitId), errorFor(code), {}});
  };
  if (!initialized_) return fail(AdErrorCode::NotInitialized);
  if (adUnitId.empty()) {
    log::warnOnce("ads-no-unit", "advertising: a ", formatName(format),
                  " load has no ad unit id (see ads.cfg)");
    return fail(AdErrorCode::InvalidAdUnit);
  }
  Unit* u = find(format, adUnitId);
  if (!u) u = &units_.emplace_back(Unit{format, adUnitId});
  if (u->state == State::Loading) return; // its one event is on the way
  // Already loaded: the event is posted again without a new timer or a step in the pattern.
  if (u->state == State::Ready) {
    post({Kind::Loaded, infoFor(format, adUnitId), {}, {}});
    return;
  }
  const auto& pattern = behaviour_.loadPattern;
  // The pattern advances across all units, once per load actually started. With {0, 204} the first
  // and third loads succeed and the second and fourth report no fill.
  u->outcome = pattern.empty() ? 0 : pattern[loads_ % pattern.size()];
  ++loads_;
  u->state = State::Loading;
  u->due = now_ + behaviour_.loadDelay;
  u->seq = ++seq_;
}

bool LocalAdProvider::isReady(AdFormat format, const std::string& adUnitId) const {
  const Unit* u = find(format, adUnitId);
  return initialized_ && u && u->state == State::Ready;
}

void LocalAdProvider::show(AdFormat format, const std::string& adUnitId) {
  AdInfo info = infoFor(format, adUnitId);
  Unit* u = find(format, adUnitId);
  // The first matching reason wins: while an ad is on screen, a unit that is not loaded reports
  // AlreadyShowing and not NotReady.
  int code = 0;
  if (!initialized_)
    code = AdErrorCode::NotInitialized;
  else if (showing_)
    code = AdErrorCode::AlreadyShowing;
  else if (!u || u->state != State::Ready)
    code = AdErrorCode::NotReady;
  if (code != 0) {
    post({Kind::DisplayFailed, info, errorFor(code), {}});
    return;
  }
  u->state = State::Idle; // an ad is shown once
  showing_ = Showing{info, now_};
  post({Kind::Displayed, info, {}, {}});
  if (format == AdFormat::Rewarded) post({Kind::RevenuePaid, info, {}, {}});
  // Built at the first show that needs it and kept for later ones.
  if (!view_ && engine_) view_ = makeCanvasAdPlaceholder(*engine_, *this);
  if (view_) view_->open(format, behaviour_.showSeconds);
}

// Started at 20 with 5 seconds to show, this gives 3 at 22 and stays at 0 from 25 on.
double LocalAdProvider::remaining() const {
  if (!showing_) return 0;
  return std::max(0.0, showing_->started + behaviour_.showSeconds - now_);
}

void LocalAdProvider::clickShowing() {
  if (showing_) post({Kind::Clicked, showing_->info, {}, {}});
}

// Closing early hides the ad without a reward; only a show whose time has run out counts as
// completed.
void LocalAdProvider::closeShowing() {
  if (showing_) finishShow(remaining() <= 0);
}

// Call only while an ad is showing, since showing_ is read unchecked.
void LocalAdProvider::finishShow(bool completed) {
  AdInfo info = std::move(showing_->info);
  // Cleared before the view closes, so a view that calls closeShowing from close finds no ad and
  // cannot post a second hidden event.
  showing_.reset();
  if (view_) view_->close();
  if (completed && info.format == AdFormat::Rewarded)
    post({Kind::RewardReceived, info, {}, {behaviour_.rewardLabel, behaviour_.rewardAmount}});
  post({Kind::Hidden, info, {}, {}});
}

void LocalAdProvider::update(double unscaledTime) {
  // The clock never runs backwards, so an earlier time passed in cannot lengthen a delay.
  now_ = std::max(now_, unscaledTime);
  if (initializing_ && now_ >= initDue_) {
    initializing_ = false;
    initialized_ = true;
    post({Kind::SdkInitialized, {}, {}, {}});
  }
  // Loads that fell due, in the order they will have completed.
  std::vector<Unit*> due;
  for (auto& u : units_)
    if (u.state == State::Loading && now_ >= u.due) due.push_back(&u);
  // units_ is in order of first use, which need not be the order of the requests. Loads requested
  // between the same two updates share a due time, and seq then puts the earlier request first.
  std::sort(due.begin(), due.end(), [](const Unit* a, const Unit* b) {
    return a->due != b->due ? a->due < b->due : a->seq < b->seq;
  });
  // The pointers stay valid because post only queues events, so no handler can add a unit during
  // the loop.
  for (Unit* u : due) {
    AdInfo info = infoFor(u->format, u->id);
    if (u->outcome == 0) {
      u->state = State::Ready;
      post({Kind::Loaded, info, {}, {}});
    } else {
      u->state = State::Idle;
      post({Kind::LoadFailed, info, errorFor(u->outcome), {}});
    }
  }
  if (showing_) {
    if (remaining() <= 0)
      finishShow(true);
    else if (view_)
      view_->setRemaining(remaining());
  }
}

} // namespace hb
