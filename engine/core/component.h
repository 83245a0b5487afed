#pragma once
// Base of every behaviour. The engine calls the hooks below; see the frame order in engine.h.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"

namespace hb {

class Engine;
class SceneObject;
class Collider;
struct Collision;

// What a transform write changed; passed to onTransformChanged.
enum TransformChange : unsigned {
  kPositionChanged = 1,
  kRotationChanged = 2,
  kScaleChanged = 4,
  kParentChanged = 8,
};

// The per-step hooks a component class overrides: the engine keeps a list of the live
// components of each, so a step calls only those (see Engine).
enum StepPhase : uint8_t {
  kFixedPhase = 1,
  kUpdatePhase = 2,
  kLatePhase = 4,
};

class Component : public Handled {
public:
  Component() = default;
  ~Component() override = default;

  SceneObject& object() const { return *object_; }
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDestroy() {}

  // Contact hooks: they reach a component whether it is enabled or not.
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}

  // Engine-layer hooks (physics, rendering): the transform of this object or of an ancestor was
  // written by code (never by the physics sync), the object's layer changed, or its effective
  // activation changed (called after onDisable, and before onEnable on a later activation; the
  // first activation runs awake instead).
  virtual void onTransformChanged(unsigned /*TransformChange mask*/) {}
  virtual void onLayerChanged() {}
  virtual void onActivationChanged(bool /*activeInHierarchy*/) {}
  // The app goes to the background (true) or comes back (false); see Engine::applicationPause.
  // Runs whether the component is enabled or not, on active objects only.
  virtual void onApplicationPause(bool /*paused*/) {}

  // Delayed calls by method name, in seconds of scaled game time.
  template <class C> void bindMethod(std::string_view name, void (C::*method)()) {
    C* self = static_cast<C*>(this);
    bindCallable(name, [self, method] { (self->*method)(); });
  }
  void bindCallable(std::string_view name, std::function<void()> fn);
  void invoke(std::string_view name, float seconds);
  void invokeRepeating(std::string_view name, float first, float period);
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;
  // Runs a bound method now (used by the delayed-call queue). False if the name is unknown.
  bool callMethod(std::string_view name);
  int methodIndex(std::string_view name) const;
  void callMethod(int index) { methods_[size_t(index)].second(); }

  // Shorthands for the object's lookups.
  template <class T> T* getComponent() const;
  template <class T> T* getComponentInChildren(bool includeInactive = false) const;
  template <class T> T* getComponentInParent() const;

  uint64_t creationSeq() const { return seq_; }
  bool started() const { return started_; }
  bool destroyed() const { return destroyed_; }

  // The StepPhase bits of class T: a hook counts unless T takes Component's own (a hook that
  // cannot be named from here counts too).
  template <class T> static constexpr uint8_t stepPhasesOf() {
    using Hook = void (Component::*)();
    uint8_t p = 0;
    if constexpr (requires { &T::fixedUpdate; }) {
      if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), Hook>) p |= kFixedPhase;
    } else {
      p |= kFixedPhase;
    }
    if constexpr (requires { &T::update; }) {
      if constexpr (!std::is_same_v<decltype(&T::update), Hook>) p |= kUpdatePhase;
    } else {
      p |= kUpdatePhase;
    }
    if constexpr (requires { &T::lateUpdate; }) {
      if constexpr (!std::is_same_v<decltype(&T::lateUpdate), Hook>) p |= kLatePhase;
    } else {
      p |= kLatePhase;
    }
    return p;
  }
  uint8_t stepPhases() const { return phases_; }

private:
  friend class SceneObject;
  friend class Engine;
  void refreshEffective();

  SceneObject* object_ = nullptr;
  uint64_t seq_ = 0;
  uint8_t phases_ = kFixedPhase | kUpdatePhase | kLatePhase;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool effective_ = false; // onEnable has run and onDisable has not since
  bool destroyed_ = false;
  std::vector<std::pair<std::string, std::function<void()>>> methods_;
};

} // namespace hb
