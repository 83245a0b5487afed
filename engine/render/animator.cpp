/*
 * Runs named states joined by transitions that wait for triggers. setTrigger() only records a
 * name; update() enters the default state if none is current, turns recorded triggers into state
 * changes and then adds the frame's time. State changes go through enter(), which sets current_
 * and zeroes the time before it runs the hook, so the hook already sees the new state.
 */
#include "engine/render/animator.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace hb {

// A known name gets its hook replaced and keeps its place. The first state added becomes the
// default unless one was set before.
void Animator::addState(std::string name, StateHook onEnter) {
  for (auto& s : states_)
    if (s.name == name) {
      s.onEnter = std::move(onEnter);
      return;
    }
  if (default_.empty()) default_ = name;
  states_.push_back({std::move(name), std::move(onEnter)});
}

void Animator::addTransition(std::string from, std::string trigger, std::string to) {
  transitions_.push_back({std::move(from), std::move(trigger), std::move(to)});
}

void Animator::setTrigger(std::string_view trigger) {
  if (!isTriggerSet(trigger)) triggers_.emplace_back(trigger);
}

void Animator::resetTrigger(std::string_view trigger) {
  std::erase_if(triggers_, [&](const std::string& t) { return t == trigger; });
}

bool Animator::isTriggerSet(std::string_view trigger) const {
  return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

void Animator::play(std::string_view state) {
  for (auto& s : states_)
    if (s.name == state) {
      enter(s.name);
      return;
    }
  log::warnOnce(std::string("animator.state.") + std::string(state), "Animator on ",
                object().name(), ": no state named ", state);
}

void Animator::enter(const std::string& name) {
  current_ = name;
  stateTime_ = 0;
  for (auto& s : states_)
    if (s.name == name && s.onEnter) {
      StateHook hook = s.onEnter; // the hook may add states
      hook(*this, name);
      return;
    }
}

void Animator::start() {
  if (current_.empty() && !default_.empty()) enter(default_);
}

void Animator::consumeTriggers() {
  // Each pass takes the first transition out of the current state whose trigger is set; a
  // trigger with no transition from here stays set until one appears or it is reset.
  if (triggers_.empty()) return;
  // At most 16 changes per update, so hooks that keep setting triggers cannot hold the frame in an
  // endless loop.
  for (int guard = 0; guard < 16; ++guard) {
    const Transition* hit = nullptr;
    for (auto& t : transitions_)
      if ((t.from.empty() || t.from == current_) && isTriggerSet(t.trigger)) {
        hit = &t;
        break;
      }
    if (!hit) return;
    // Copied because enter() runs a hook that may add transitions, which could leave hit dangling.
    std::string to = hit->to;
    resetTrigger(hit->trigger);
    enter(to);
  }
}

void Animator::update() {
  if (current_.empty() && !default_.empty()) enter(default_);
  consumeTriggers();
  stateTime_ += engine().time().deltaTime;
}

} // namespace hb
