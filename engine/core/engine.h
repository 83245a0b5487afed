#pragma once
// The engine: owns the objects, runs the frame, keeps time, randomness, delayed calls, scenes,
// templates and services.
//
// One frame:
//   services.beginFrame (input)
//   while the accumulator of scaled time holds a fixed step (capped per frame):
//     start() of new receivers, fixedUpdate of the step's receivers (creation order)
//     services.fixedStep (physics: effectors, moves, world step, contacts dispatched)
//     delayed calls that fell due
//   services.afterFixedSteps
//   delayed calls, update, lateUpdate, deferred destroys, deferred scene load, services.render
#include <atomic>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/service.h"
#include "engine/core/time.h"

namespace hb {

using SceneBuilder = std::function<void(Engine&)>;
// Builds a template under its root; the root is already placed, the build's awakes run after.
using TemplateBuilder = std::function<void(SceneObject& root, Engine&)>;

// Scene and template builders, registered once per process by the content layer.
class Registry {
public:
  static Registry& get();
  void addScene(std::string name, int buildIndex, SceneBuilder b);
  void addTemplate(std::string name, TemplateBuilder b);
  const SceneBuilder* scene(std::string_view name) const;
  std::string sceneName(int buildIndex) const; // empty if none
  int sceneIndex(std::string_view name) const; // -1 if none
  const TemplateBuilder* templ(std::string_view name) const;
  bool hasTemplate(std::string_view name) const { return templ(name) != nullptr; }
  std::vector<std::string> sceneNames() const;

private:
  struct SceneEntry {
    int index;
    SceneBuilder build;
  };
  std::map<std::string, SceneEntry, std::less<>> scenes_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
};

class Engine {
public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Objects. Creation outside a build runs awake/onEnable at once as components are added.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // Deferred to the end of the frame, children included; twice is harmless.
  void destroy(SceneObject* obj);
  void destroy(Component* c);
  // Runs the deferred destroys now (the frame end does this).
  void flushDestroys();
  void dontDestroyOnLoad(SceneObject& obj);
  // An inactive object kept for reuse takes the creation place of a copy made now: its
  // hierarchy's objects and components come after everything else (in their own order), so
  // that, switched on, they step, are found and hear contacts where a fresh copy would, and
  // their start() runs again at their first step. Nothing happens to an active hierarchy.
  void renew(SceneObject& root);

  // A build groups object creation so awakes run after the whole hierarchy exists.
  class BuildScope {
  public:
    explicit BuildScope(Engine& e) : e_(e) { ++e_.buildDepth_; }
    ~BuildScope() { e_.endBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

  private:
    Engine& e_;
  };
  bool building() const { return buildDepth_ > 0; }

  // Templates.
  SceneObject* instantiate(std::string_view templateName, Vec2 pos, float rot = 0,
                           SceneObject* parent = nullptr);
  // Copy of a live object: rebuilt from its template, taking the root's transform, layer, tag
  // and active flag. Null (and logged) if it has no template.
  SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject* instantiate(const SceneObject& original, Vec2 pos, float rot,
                           SceneObject* parent = nullptr);
  // A template built once, inactive and outside the scene, for inspection. Null if unknown.
  SceneObject* prototype(std::string_view templateName);

  // Scenes: the load happens at the end of the frame.
  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  void reloadScene() { loadScene(activeScene_); }
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneIndex() const;
  // Loads at once (for start-up and tests). False if unknown.
  bool loadSceneNow(std::string_view name);
  // True from a scene load to the next frame: its objects have not started or stepped yet, so
  // the renderer shows only the background rather than a half-built scene.
  bool sceneJustLoaded() const { return time_.frameCount == loadFrame_; }

  // Time, randomness.
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
  Random& random() { return random_; }

  // One frame of realDt seconds of wall time.
  void frame(float realDt);
  // Runs frames of one fixed step each (at time scale 1) until n more fixed steps have run.
  void runSteps(long long n);
  bool quitRequested() const { return quit_; }
  void requestQuit() { quit_ = true; }
  // The app went to the background (paused true: a phone's home button, a desktop window losing
  // focus) or came back (false). Only a change is passed on: onApplicationPause runs at once on
  // every component of every active object, persistent ones first, in creation order.
  void applicationPause(bool paused);
  bool applicationPaused() const { return appPaused_; }

  // Finding. Persistent objects first, then the scene, in creation order; prototypes never.
  template <class T> T* findFirst(bool includeInactive = false) const {
    T* found = nullptr;
    forEachObject(includeInactive, [&](SceneObject& o) {
      found = o.getComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  template <class T> std::vector<T*> findAll(bool includeInactive = false) const {
    std::vector<T*> out;
    forEachObject(includeInactive, [&](SceneObject& o) {
      o.getComponents(out);
      return false;
    });
    return out;
  }
  SceneObject* findByName(std::string_view name, bool includeInactive = false) const;
  SceneObject* findByTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllByTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllByName(std::string_view name, bool includeInactive) const;
  size_t objectCount() const { return objects_.size(); }

  // Services.
  template <class S> S& service() {
    if (S* s = findService<S>()) return *s;
    const size_t slot = serviceSlot<S>();
    services_.emplace_back(slot, std::make_unique<S>(*this));
    if (serviceBySlot_.size() <= slot) serviceBySlot_.resize(slot + 1);
    serviceBySlot_[slot] = services_.back().second.get();
    return static_cast<S&>(*services_.back().second);
  }
  template <class S> S* findService() const {
    const size_t slot = serviceSlot<S>();
    return slot < serviceBySlot_.size() ? static_cast<S*>(serviceBySlot_[slot]) : nullptr;
  }

  // Delayed calls (used through Component).
  void schedule(Component& c, std::string_view method, double delay, double period);
  void cancel(const Component& c, std::string_view method); // empty name: all of c's
  bool pending(const Component& c, std::string_view method) const;

private:
  friend class Component;
  friend class SceneObject;

  void forEachObject(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const;
  void componentAdded(Component& c);
  // Keeps the live lists below in step with c's effective state (enabled, awake, active).
  void effectiveChanged(Component& c);
  void quiet(Component& c); // effective no more (destroyed): off the lists, then onDisable
  void endBuild();
  void wakeObject(SceneObject& o);
  void runFixedStep();
  void runDueCalls(double now);
  // The receivers of a pass: a copy of the live lists, taken before any of its calls, so a
  // component switched on during the pass waits for the next one.
  void gatherFixed();
  void gatherFrame();
  void startReceivers();
  void destroyNow(SceneObject& o);
  void unloadScene();
  SceneObject* buildTemplate(std::string_view name, Vec2 pos, float rot, SceneObject* parent,
                             bool asPrototype);
  void destroyAll(bool keepPersistent);
  void cancelFor(SceneObject& o); // drops the subtree's delayed calls

  struct Call {
    Ref<Component> target;
    int method;
    double due;
    double period; // < 0: once
    uint64_t seq;
    bool dead;
  };

  std::vector<std::unique_ptr<SceneObject>> objects_; // creation order
  // The effective components, in creation order: those not started yet and those of each
  // step hook their class overrides. Nothing else is visited by a step.
  std::vector<Component*> toStart_, fixedLive_, updateLive_, lateLive_;
  std::vector<Component*> startPass_, fixedPass_, updatePass_, latePass_;
  std::vector<SceneObject*> built_; // objects created inside the current build
  std::vector<SceneObject*> destroyQueue_;
  std::map<std::string, Ref<SceneObject>, std::less<>> prototypes_;
  Call* findCall(uint64_t seq);
  std::vector<Call> calls_; // in seq order
  // No live call falls due before this, and none was dropped since the last pass over the
  // calls while callsDropped_ is false: a pass with nothing to run or clear returns at once.
  double earliestDue_ = std::numeric_limits<double>::infinity();
  bool callsDropped_ = false;
  std::vector<uint64_t> dueScratch_;
  std::vector<Ref<Component>> compQueue_;
  // Buffers reused by the destroys (see flushDestroys and destroyNow).
  std::vector<Ref<Component>> spareComps_;
  std::vector<SceneObject*> spareRoots_, doomed_, marking_;
  // Buffers of renew.
  std::vector<std::unique_ptr<SceneObject>> renewed_;
  std::vector<Component*> renewComps_;
  // Each service type's slot, given out on its first use in any engine: a lookup is one index.
  template <class S> static size_t serviceSlot() {
    static const size_t slot = nextServiceSlot_++;
    return slot;
  }
  static inline std::atomic<size_t> nextServiceSlot_{0};
  std::vector<std::pair<size_t, std::unique_ptr<Service>>> services_; // by slot, in making order
  std::vector<Service*> serviceBySlot_;
  std::string activeScene_;
  std::string pendingScene_;
  bool scenePending_ = false;
  long long loadFrame_ = -1; // frame count at the last scene load
  int buildDepth_ = 0;
  uint64_t nextSeq_ = 1;
  uint64_t nextCallSeq_ = 1;
  bool quit_ = false;
  bool appPaused_ = false;
  Time time_;
  Random random_;
};

} // namespace hb
