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

// The step, contact and transform hooks a component class overrides: the engine keeps a list
// of the live components of each step hook, so a step calls only those (see Engine), the
// physics passes a contact only to the components that take it, and a transform write tells
// only the objects with a component that takes it.
enum HookBit : uint16_t {
  kFixedHook = 1,
  kUpdateHook = 2,
  kLateHook = 4,
  kCollisionEnterHook = 8,
  kCollisionStayHook = 16,
  kCollisionExitHook = 32,
  kTriggerEnterHook = 64,
  kTriggerStayHook = 128,
  kTriggerExitHook = 256,
  kTransformHook = 512,
  kAllHooks = 1023,
};

class Component : public Handled {
public:
  Component() = default;
  ~Component() override = default;

  SceneObject& object() const { return *object_; }
  Engine& engine() const { return *engine_; }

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

  // The HookBit bits of class T: a hook counts unless T takes Component's own (a hook that
  // cannot be named from here counts too).
  template <class T> static constexpr uint16_t hooksOf() {
    using Step = void (Component::*)();
    using OnCollision = void (Component::*)(const Collision&);
    using OnTrigger = void (Component::*)(Collider&);
    using OnTransform = void (Component::*)(unsigned);
    uint16_t h = 0;
#define HB_HOOK_BIT(name, Sig, bit)                                                                \
  if constexpr (requires { &T::name; })                                                            \
    h |= hookBit<decltype(&T::name), Sig>(bit);                                                    \
  else                                                                                             \
    h |= bit;
    HB_HOOK_BIT(fixedUpdate, Step, kFixedHook)
    HB_HOOK_BIT(update, Step, kUpdateHook)
    HB_HOOK_BIT(lateUpdate, Step, kLateHook)
    HB_HOOK_BIT(onCollisionEnter, OnCollision, kCollisionEnterHook)
    HB_HOOK_BIT(onCollisionStay, OnCollision, kCollisionStayHook)
    HB_HOOK_BIT(onCollisionExit, OnCollision, kCollisionExitHook)
    HB_HOOK_BIT(onTriggerEnter, OnTrigger, kTriggerEnterHook)
    HB_HOOK_BIT(onTriggerStay, OnTrigger, kTriggerStayHook)
    HB_HOOK_BIT(onTriggerExit, OnTrigger, kTriggerExitHook)
    HB_HOOK_BIT(onTransformChanged, OnTransform, kTransformHook)
#undef HB_HOOK_BIT
    return h;
  }
  uint16_t hooks() const { return hooks_; }

private:
  friend class SceneObject;
  friend class Engine;
  void refreshEffective();
  // bit, unless the hook's member pointer is Component's own.
  template <class Own, class Base> static constexpr uint16_t hookBit(uint16_t bit) {
    return std::is_same_v<Own, Base> ? 0 : bit;
  }

  SceneObject* object_ = nullptr;
  Engine* engine_ = nullptr; // the object's, kept here: game code asks for it often
  uint64_t seq_ = 0;
  uint16_t hooks_ = kAllHooks;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool effective_ = false; // onEnable has run and onDisable has not since
  bool destroyed_ = false;
  std::vector<std::pair<std::string, std::function<void()>>> methods_;
};

} // namespace hb
