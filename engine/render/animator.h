#pragma once
// A small state machine driven by named triggers: a set trigger is consumed at the animator's
// next update by the first transition leaving the current state (or any state) on that name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace hb {

class Animator : public Component {
public:
  // Called with (animator, state name) when a state is entered (the first one at start).
  using StateHook = std::function<void(Animator&, const std::string&)>;

  void addState(std::string name, StateHook onEnter = {});
  // from empty: from any state.
  void addTransition(std::string from, std::string trigger, std::string to);
  void setDefaultState(std::string name) { default_ = std::move(name); }

  void setTrigger(std::string_view trigger);
  void resetTrigger(std::string_view trigger);
  bool isTriggerSet(std::string_view trigger) const;
  // Jumps to a state now (runs its hook).
  void play(std::string_view state);
  const std::string& currentState() const { return current_; }
  // Seconds of scaled time spent in the current state.
  float stateTime() const { return stateTime_; }

  void start() override;
  void update() override;

private:
  struct State {
    std::string name;
    StateHook onEnter;
  };
  struct Transition {
    std::string from, trigger, to;
  };
  void enter(const std::string& name);
  void consumeTriggers();

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<std::string> triggers_;
  std::string default_, current_;
  float stateTime_ = 0;
};

} // namespace hb
