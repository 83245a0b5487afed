/*
 * Tracks when a component is live and gives it named methods for delayed calls. A change of state
 * goes through refreshEffective, which updates the engine's lists and then runs onEnable or
 * onDisable. Delayed calls are handed to the engine's queue, which refers to a bound method by its
 * index and comes back through callMethod.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace hb {

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  refreshEffective();
}

// Runs onEnable / onDisable when the effective state (enabled, awake, object active) changes.
void Component::refreshEffective() {
  bool want = enabled_ && awoken_ && !destroyed_ && object_->activeInHierarchy();
  if (want == effective_) return;
  // The flag and the engine's lists change before the hook runs, so a hook that switches the
  // component again re-enters with a consistent state.
  effective_ = want;
  object_->engine().effectiveChanged(*this);
  if (want)
    onEnable();
  else
    onDisable();
}

// Binding a known name again replaces the function but keeps its index, so calls already queued
// run the new one.
void Component::bindCallable(std::string_view name, std::function<void()> fn) {
  for (auto& [n, f] : methods_)
    if (n == name) {
      f = std::move(fn);
      return;
    }
  methods_.emplace_back(std::string(name), std::move(fn));
}

int Component::methodIndex(std::string_view name) const {
  for (size_t i = 0; i < methods_.size(); ++i)
    if (methods_[i].first == name) return int(i);
  return -1;
}

bool Component::callMethod(std::string_view name) {
  int i = methodIndex(name);
  if (i < 0) return false;
  callMethod(i);
  return true;
}

void Component::invoke(std::string_view name, float seconds) {
  // A negative period marks a call that runs once; zero or more repeats.
  engine().schedule(*this, name, seconds, -1);
}
void Component::invokeRepeating(std::string_view name, float first, float period) {
  engine().schedule(*this, name, first, period);
}
void Component::cancelInvoke(std::string_view name) {
  // The engine reads an empty name as "all methods", so an empty name is stopped here.
  if (!name.empty()) engine().cancel(*this, name);
}
void Component::cancelInvoke() { engine().cancel(*this, {}); }
bool Component::isInvoking(std::string_view name) const { return engine().pending(*this, name); }

} // namespace hb
