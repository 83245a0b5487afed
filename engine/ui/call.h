#pragma once
// Calls bound by the canvas widgets (button clicks, slider changes, pointer triggers): a
// function, optionally tied to a component so that it is skipped once that component is
// destroyed. bind(target, &T::method, args...) ties a method and its fixed arguments.
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {

template <class... A> class Call {
public:
  Call() = default;
  Call(std::function<void(A...)> fn) : fn_(std::move(fn)) {}
  Call(Component& guard, std::function<void(A...)> fn)
      : fn_(std::move(fn)), guard_(&guard), guarded_(true) {}

  explicit operator bool() const { return bool(fn_); }
  // Runs the call; does nothing if empty or its component is gone.
  void operator()(A... a) const {
    if (!fn_ || (guarded_ && !guard_)) return;
    fn_(a...);
  }
  bool targetAlive() const { return !guarded_ || bool(guard_); }

private:
  std::function<void(A...)> fn_;
  Ref<Component> guard_;
  bool guarded_ = false;
};

using Action = Call<>;
using FloatAction = Call<float>;

// A method with fixed arguments: bind(menu, &MenuManager::ChoseLevel, 3).
template <class T, class... P>
Action bind(T& target, void (T::*method)(P...), std::type_identity_t<P>... args) {
  T* self = &target;
  return Action(target, [self, method, args...] { (self->*method)(args...); });
}

// A method receiving the call's own arguments: bindArgs<float>(opts, &Options::CamChange).
template <class... A, class T, class M> Call<A...> bindArgs(T& target, M method) {
  T* self = &target;
  return Call<A...>(target, [self, method](A... a) { (self->*method)(a...); });
}

} // namespace hb
