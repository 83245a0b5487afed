/*
 * Owns the scene objects and services and drives them through frames, fixed steps, delayed calls
 * and scene loads. Objects made during a build stay asleep until the outermost build ends, then
 * wake in creation order. Live components sit in lists sorted by creation number, and each pass
 * runs over a copy, so hooks may enable or disable others freely. Destruction is queued and
 * carried out at the end of the frame, before a pending scene load and before rendering. The order
 * of objects_ and of calls_ by number must be kept, because binary searches rely on it.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <utility>

namespace hb {

// Registry -------------------------------------------------------------------------------------

Registry& Registry::get() {
  static Registry r;
  return r;
}

// Registering a name again replaces the earlier scene.
void Registry::addScene(std::string name, int buildIndex, SceneBuilder b) {
  scenes_[std::move(name)] = SceneEntry{buildIndex, std::move(b)};
}

void Registry::addTemplate(std::string name, TemplateBuilder b) {
  templates_[std::move(name)] = std::move(b);
}

const SceneBuilder* Registry::scene(std::string_view name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : &it->second.build;
}

std::string Registry::sceneName(int buildIndex) const {
  // A negative index means the scene cannot be reached by number, so it matches nothing.
  if (buildIndex < 0) return {};
  for (auto& [n, e] : scenes_)
    if (e.index == buildIndex) return n;
  return {};
}

int Registry::sceneIndex(std::string_view name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? -1 : it->second.index;
}

const TemplateBuilder* Registry::templ(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

std::vector<std::string> Registry::sceneNames() const {
  std::vector<std::string> out;
  for (auto& [n, e] : scenes_) out.push_back(n);
  return out;
}

// Engine ---------------------------------------------------------------------------------------

Engine::Engine() {
  // Room made up front, so that lists of usual size do not allocate during a frame.
  for (auto* v : {&toStart_, &fixedLive_, &updateLive_, &lateLive_, &startPass_, &fixedPass_,
                  &updatePass_, &latePass_})
    v->reserve(2048);
  calls_.reserve(256);
}

Engine::~Engine() {
  // Objects go while the services still exist, since their onDisable and onDestroy hooks may use
  // them.
  destroyAll(false);
  // Last made goes first; a service going is no longer found while it goes.
  while (!services_.empty()) {
    auto last = std::move(services_.back());
    services_.pop_back();
    // The slot is cleared while last still holds the service; its destructor runs at the end of
    // this pass of the loop.
    serviceBySlot_[last.first] = nullptr;
  }
}

// Appends with a rising number, which keeps objects_ sorted by seq_. During a build the object is
// also listed for endBuild() to wake.
SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *objects_.back();
  o.seq_ = nextSeq_++;
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
    // A child made under an inactive parent starts inactive, so the end of the build does not wake
    // it.
    o.activeInHierarchy_ = parent->activeInHierarchy_;
  }
  if (building()) {
    o.pendingWake_ = true;
    built_.push_back(&o);
  }
  return o;
}

// Outside a build, a component on an active object wakes at once. During one it waits for
// endBuild(), when the whole tree is in place.
void Engine::componentAdded(Component& c) {
  c.seq_ = nextSeq_++;
  SceneObject& o = *c.object_;
  if (!o.pendingWake_ && o.activeInHierarchy()) {
    c.awoken_ = true;
    c.awake();
    c.refreshEffective();
  }
}

namespace {
// The lists are in creation order, which is seq order.
auto seqPlace(std::vector<Component*>& list, const Component& c) {
  return std::lower_bound(list.begin(), list.end(), c.creationSeq(),
                          [](const Component* a, uint64_t s) { return a->creationSeq() < s; });
}
// Keeps the list sorted and free of duplicates: with 3, 7 and 9 listed, 8 goes in before 9, and a
// second 8 changes nothing.
void enlist(std::vector<Component*>& list, Component& c) {
  auto it = seqPlace(list, c);
  if (it == list.end() || *it != &c) list.insert(it, &c);
}
void unlist(std::vector<Component*>& list, const Component& c) {
  auto it = seqPlace(list, c);
  if (it != list.end() && *it == &c) list.erase(it);
}
} // namespace

// Expects effective_ to hold the new state already. A component switched off before its start()
// leaves toStart_ and joins it again when it is next enabled.
void Engine::effectiveChanged(Component& c) {
  const uint16_t h = c.hooks_;
  if (c.effective_) {
    if (!c.started_) enlist(toStart_, c);
    if (h & kFixedHook) enlist(fixedLive_, c);
    if (h & kUpdateHook) enlist(updateLive_, c);
    if (h & kLateHook) enlist(lateLive_, c);
    return;
  }
  unlist(toStart_, c);
  if (h & kFixedHook) unlist(fixedLive_, c);
  if (h & kUpdateHook) unlist(updateLive_, c);
  if (h & kLateHook) unlist(lateLive_, c);
}

// Forces a component off for destruction. refreshEffective() would not do, as it works from the
// enabled and active state, which may still say on.
void Engine::quiet(Component& c) {
  if (!c.effective_) return;
  c.effective_ = false;
  effectiveChanged(c);
  c.onDisable();
}

void Engine::endBuild() {
  // Only the outermost build wakes objects, which lets instantiate() finish a copy before any
  // awake() sees it.
  if (--buildDepth_ > 0) return;
  std::vector<SceneObject*> built;
  // An awake() may start a build of its own, which fills built_ anew, so this batch is taken out
  // first.
  built.swap(built_);
  // Cleared for the whole batch before anything wakes, so a component that an awake() adds to a
  // later object is not left waiting for a build that is over.
  for (auto* o : built) o->pendingWake_ = false;
  for (auto* o : built)
    if (!o->destroyPending_ && o->activeInHierarchy()) wakeObject(*o);
}

void Engine::wakeObject(SceneObject& o) {
  // Goes by index because an awake() may add components and move the vector's storage.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    // An awake that switched its object off leaves the later components asleep until the
    // object is activated again (their first activation wakes them).
    if (!o.activeInHierarchy()) return;
    Component* c = o.components_[i].get();
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->awake();
    }
    // Tested again because awake() may have switched the object off.
    if (o.activeInHierarchy()) c->refreshEffective();
  }
}

// Destruction ----------------------------------------------------------------------------------

void Engine::destroy(SceneObject* obj) {
  // Null or already queued objects are ignored, so a root enters the queue once.
  if (!obj || obj->destroyPending_) return;
  marking_.clear(); // no hook runs while marking: the buffer is reused
  obj->collectHierarchy(marking_);
  // The whole hierarchy is marked at once. Searches skip it from now on, though the objects exist
  // until the flush.
  for (auto* o : marking_) o->destroyPending_ = true;
  destroyQueue_.push_back(obj);
}

// Makes an inactive hierarchy the newest in creation order, so a reused object takes its turn as a
// fresh copy would. An active hierarchy or one due for destruction is left alone.
void Engine::renew(SceneObject& root) {
  if (root.activeInHierarchy() || root.destroyPending_) return;
  marking_.clear();
  root.collectHierarchy(marking_);
  std::sort(marking_.begin(), marking_.end(),
            [](const SceneObject* a, const SceneObject* b) { return a->seq_ < b->seq_; });
  // To the back of the creation order, both groups keeping their order. The list is in
  // creation (seq) order: the walk starts at the hierarchy's oldest object.
  const auto from = std::lower_bound(
      objects_.begin(), objects_.end(), marking_.front()->seq_,
      [](const std::unique_ptr<SceneObject>& p, uint64_t s) { return p->seq_ < s; });
  // Objects outside the hierarchy close up towards the front, and the hierarchy is put after them.
  // With A B C D E and a hierarchy of B and D, the result is A C E B D.
  size_t w = size_t(from - objects_.begin()), next = 0;
  renewed_.clear();
  for (size_t i = w; i < objects_.size(); ++i) {
    if (next < marking_.size() && objects_[i].get() == marking_[next]) {
      renewed_.push_back(std::move(objects_[i]));
      ++next;
    } else {
      objects_[w++] = std::move(objects_[i]);
    }
  }
  for (auto& p : renewed_) objects_[w++] = std::move(p);
  renewed_.clear();
  // Inactive, none of the hierarchy's components is on a live list: new numbers are safe.
  renewComps_.clear();
  for (SceneObject* o : marking_) {
    o->seq_ = nextSeq_++;
    for (auto& c : o->components_) renewComps_.push_back(c.get());
  }
  // Sorted by their old numbers before getting new ones, so components keep their order relative
  // to each other, even across objects.
  std::sort(renewComps_.begin(), renewComps_.end(),
            [](const Component* a, const Component* b) { return a->seq_ < b->seq_; });
  for (Component* c : renewComps_) {
    c->seq_ = nextSeq_++;
    c->started_ = false; // start() runs again at its first step, as a new copy's would
  }
}

void Engine::destroy(Component* c) {
  if (!c || c->destroyed_) return;
  // A lone component goes at the frame end too; it is marked through a tiny holder object.
  compQueue_.push_back(Ref<Component>(c));
}

// Repeats until both queues are empty, because onDisable and onDestroy hooks may queue more. Lone
// components go before whole objects in each round.
void Engine::flushDestroys() {
  while (!destroyQueue_.empty() || !compQueue_.empty()) {
    // The queues are swapped with spare buffers kept from earlier flushes, so destroying
    // allocates nothing once warm; hooks below queue into the spares.
    std::vector<Ref<Component>> comps = std::exchange(compQueue_, std::move(spareComps_));
    for (auto& r : comps) {
      Component* c = r.get();
      // Covers a component queued twice, or one that is already gone.
      if (!c || c->destroyed_) continue;
      quiet(*c);
      c->destroyed_ = true;
      SceneObject& o = *c->object_;
      // Gathered after destroyed_ is set, so the object's hook bits no longer include this
      // component's.
      uint16_t hooks = 0;
      for (auto& rest : o.components_)
        if (!rest->destroyed_) hooks |= rest->hooks_;
      o.setHooks(hooks);
      c->onDestroy();
      // Must come before the component is erased, as it compares queued targets with it and
      // onDestroy may have scheduled more.
      cancel(*c, {});
      auto& list = o.components_;
      // Looked up only now, since onDestroy may have changed the list.
      auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    comps.clear();
    spareComps_ = std::move(comps);
    std::vector<SceneObject*> roots = std::exchange(destroyQueue_, std::move(spareRoots_));
    for (auto* o : roots) {
      // A child whose ancestor is also queued goes with it.
      bool covered = false;
      for (auto* p = o->parent_; p; p = p->parent_)
        if (std::find(roots.begin(), roots.end(), p) != roots.end()) covered = true;
      // With a parent and its child both queued, the parent's destroyNow() takes the child too; a
      // second call would use a freed object.
      if (!covered) destroyNow(*o);
    }
    roots.clear();
    spareRoots_ = std::move(roots);
  }
}

// Works in passes over the hierarchy: mark everything, disable everything, run onDestroy, then
// free. An onDisable can thus still reach the rest of the hierarchy, before any onDestroy in it
// has run.
void Engine::destroyNow(SceneObject& root) {
  // A buffer kept from the last call (hooks below may destroy more: they get their own).
  std::vector<SceneObject*> all = std::move(doomed_);
  all.clear();
  root.collectHierarchy(all);
  for (auto* o : all) o->destroyPending_ = true;
  for (auto* o : all)
    for (auto& c : o->components_) quiet(*c);
  for (auto* o : all) {
    o->setHooks(0);
    for (auto& c : o->components_) {
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      c->onDestroy();
    }
    cancelFor(*o);
  }
  if (root.parent_) {
    // The takers counted for this subtree are taken off the parent while the link to it still
    // exists.
    root.parent_->addTransformTakers(-root.transformTakers_);
    std::erase(root.parent_->children_, &root);
  }
  root.parent_ = nullptr;
  // Objects may be marked for another queued root, so the mark alone is not enough; it does spare
  // the list search for unmarked ones.
  std::erase_if(objects_, [&](const std::unique_ptr<SceneObject>& p) {
    return p->destroyPending_ && std::find(all.begin(), all.end(), p.get()) != all.end();
  });
  all.clear();
  doomed_ = std::move(all);
}

// Flushes what is queued, destroys the remaining roots, then flushes what their hooks queued. With
// keepPersistent, persistent roots and prototypes stay.
void Engine::destroyAll(bool keepPersistent) {
  flushDestroys();
  std::vector<SceneObject*> roots;
  for (auto& o : objects_)
    if (!o->parent_ && !(keepPersistent && (o->persistent_ || o->prototype_)))
      roots.push_back(o.get());
  for (auto* r : roots) {
    // A root that an earlier onDestroy queued goes in the flush below, once.
    if (std::find(destroyQueue_.begin(), destroyQueue_.end(), r) != destroyQueue_.end()) continue;
    destroyNow(*r);
  }
  flushDestroys();
}

// Marks the root because destroyAll() looks only at roots; marking a child would not save it.
void Engine::dontDestroyOnLoad(SceneObject& obj) { obj.root().persistent_ = true; }

// Templates ------------------------------------------------------------------------------------

SceneObject* Engine::buildTemplate(std::string_view name, Vec2 pos, float rot, SceneObject* parent,
                                   bool asPrototype) {
  const TemplateBuilder* b = Registry::get().templ(name);
  if (!b) {
    log::error("unknown template '", name, "'");
    return nullptr;
  }
  // Holds back awake() until the position is set and the builder has run.
  BuildScope scope(*this);
  SceneObject& root = createObject(std::string(name), parent);
  root.templateName_ = std::string(name);
  // Switched off before the builder runs, so children made under the root are inactive too and the
  // prototype's components stay asleep.
  if (asPrototype) {
    root.prototype_ = true;
    root.activeSelf_ = false;
    root.activeInHierarchy_ = false;
  }
  // pos and rot are in world terms. Under a parent turned by 30, a rot of 50 is stored as a local
  // 20.
  Vec2 lp = parent ? parent->inverseTransformPoint(pos) : pos;
  root.localPos_ = Vec3{lp, 0};
  root.localRot_ = parent ? rot - parent->rotation() : rot;
  (*b)(root, *this);
  return &root;
}

SceneObject* Engine::instantiate(std::string_view templateName, Vec2 pos, float rot,
                                 SceneObject* parent) {
  const size_t first = objects_.size();
  SceneObject* o = buildTemplate(templateName, pos, rot, parent, false);
  // A copy may be kept and renewed later: renew's buffers get their room now, while building
  // allocates anyway.
  if (o) {
    size_t comps = 0;
    for (size_t i = first; i < objects_.size(); ++i) comps += objects_[i]->components_.size();
    const size_t objs = objects_.size() - first;
    marking_.reserve(objs);
    renewed_.reserve(objs);
    renewComps_.reserve(comps);
  }
  return o;
}

SceneObject* Engine::instantiate(const SceneObject& original, SceneObject* parent) {
  return instantiate(original, original.position2(), original.rotation(), parent);
}

SceneObject* Engine::instantiate(const SceneObject& original, Vec2 pos, float rot,
                                 SceneObject* parent) {
  // A copy is built from the template, so an object made without one cannot be copied.
  if (original.templateName_.empty()) {
    log::error("object '", original.name(), "' has no template and cannot be copied");
    return nullptr;
  }
  // This outer scope keeps the copy asleep after buildTemplate() closes its own, so awake()
  // already sees the copied name, tag, layer and scale.
  BuildScope scope(*this);
  SceneObject* copy = buildTemplate(original.templateName_, pos, rot, parent, false);
  if (!copy) return nullptr;
  // Only the fields set here, with the position and rotation passed in, follow the original.
  // Components come out as the template builds them, whatever has changed on the original since.
  copy->name_ = original.name_;
  copy->tag_ = original.tag_;
  copy->setLayer(original.layer_);
  copy->localScale_ = original.localScale_;
  copy->localPos_.z = original.localPos_.z;
  // An inactive original gives an inactive copy, which the end of the build leaves asleep.
  copy->setActive(original.activeSelf_);
  return copy;
}

// Built on first use and shared afterwards. If the kept one has been destroyed, a new one takes
// its place.
SceneObject* Engine::prototype(std::string_view templateName) {
  auto it = prototypes_.find(templateName);
  if (it != prototypes_.end() && it->second) return it->second.get();
  SceneObject* p = buildTemplate(templateName, {}, 0, nullptr, true);
  if (p) prototypes_[std::string(templateName)] = Ref<SceneObject>(p);
  return p;
}

// Scenes ---------------------------------------------------------------------------------------

void Engine::loadScene(std::string_view name) {
  // Only notes the request; the load happens at the end of the frame. A second request in the same
  // frame replaces the first.
  pendingScene_ = std::string(name);
  scenePending_ = true;
}

void Engine::loadScene(int buildIndex) {
  std::string name = Registry::get().sceneName(buildIndex);
  if (name.empty()) {
    log::error("no scene with build index ", buildIndex);
    return;
  }
  loadScene(name);
}

int Engine::activeSceneIndex() const { return Registry::get().sceneIndex(activeScene_); }

void Engine::unloadScene() {
  // Services are told first, while the scene's objects still exist.
  for (auto& [k, s] : services_) s->sceneUnloading();
  destroyAll(true);
}

bool Engine::loadSceneNow(std::string_view name) {
  const SceneBuilder* b = Registry::get().scene(name);
  // Checked before unloading, so an unknown name leaves the current scene running.
  if (!b) {
    log::error("unknown scene '", name, "'");
    return false;
  }
  unloadScene();
  activeScene_ = std::string(name);
  loadFrame_ = time_.frameCount;
  // The name is already set and the scene's objects wake when this scope closes, so an awake()
  // sees the new scene as active.
  BuildScope scope(*this);
  (*b)(*this);
  return true;
}

// Frame ----------------------------------------------------------------------------------------

void Engine::gatherFixed() {
  // Copies, because hooks change the live lists during a pass. A component enabled midway waits
  // for the next gathering.
  startPass_.assign(toStart_.begin(), toStart_.end());
  fixedPass_.assign(fixedLive_.begin(), fixedLive_.end());
}

void Engine::gatherFrame() {
  startPass_.assign(toStart_.begin(), toStart_.end());
  updatePass_.assign(updateLive_.begin(), updateLive_.end());
  latePass_.assign(lateLive_.begin(), lateLive_.end());
}

// A pass calls a component of its list only while the component is still live: onEnable has
// run and onDisable has not since. The flag is on the component itself, so the test reads no
// object; for a listed component it is isActiveAndEnabled (it was live when listed, so it is
// awake and its object's build is over: every later change of enabled, active or destroyed
// updates the flag at once).
void Engine::startReceivers() {
  if (startPass_.empty()) return;
  for (size_t i = 0; i < startPass_.size(); ++i) {
    Component* c = startPass_[i];
    if (!c->started_ && c->effective_) {
      // Set before the call, so a start() that switches its component off and on does not put it
      // back in toStart_.
      c->started_ = true;
      c->start();
    }
  }
  // Those disabled before their turn have not started, so they are not removed here.
  std::erase_if(toStart_, [](const Component* c) { return c->started_; });
}

// Advances fixed time first, then runs starts, fixedUpdate, the services' step and the delayed
// calls due by the new time.
void Engine::runFixedStep() {
  time_.inFixedStep = true;
  time_.fixedTime += time_.fixedDeltaTime;
  ++time_.stepCount;
  gatherFixed();
  startReceivers();
  for (size_t i = 0; i < fixedPass_.size(); ++i) {
    Component* c = fixedPass_[i];
    if (c->effective_) c->fixedUpdate();
  }
  for (size_t i = 0; i < services_.size(); ++i)
    services_[i].second->fixedStep(time_.fixedDeltaTime);
  runDueCalls(time_.fixedTime);
  time_.inFixedStep = false;
}

void Engine::frame(float realDt) {
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDt;
  time_.unscaledTime += realDt;
  // Unscaled time has already moved on, so services such as audio see this frame's value.
  for (size_t i = 0; i < services_.size(); ++i) services_[i].second->beginFrame();

  float scaled = realDt * time_.timeScale;
  time_.deltaTime = scaled;
  time_.time += scaled;
  if (time_.timeScale > 0 && time_.fixedDeltaTime > 0) {
    const double h = time_.fixedDeltaTime;
    const double eps = h * 1e-4;
    int steps = 0;
    // With a step of 0.02, a frame of 0.05 from zero runs two steps and carries 0.01 over. The
    // small tolerance stops rounding from putting off a step that is due.
    while (time_.fixedTime + h <= time_.time + eps) {
      if (steps == time_.maxStepsPerFrame) {
        // Bringing fixed time level keeps one slow frame from making the next ones run at the
        // limit as well.
        time_.fixedTime = time_.time; // drop the backlog
        break;
      }
      runFixedStep();
      ++steps;
    }
  }
  for (size_t i = 0; i < services_.size(); ++i) services_[i].second->afterFixedSteps();

  // Frozen time runs no delayed call, not even one due now (a delay of 0).
  if (time_.timeScale > 0) runDueCalls(time_.time);
  // Gathered after the fixed steps and delayed calls, so components they enabled take part in this
  // frame.
  gatherFrame();
  startReceivers();
  for (Component* c : updatePass_)
    if (c->effective_) c->update();
  for (Component* c : latePass_)
    if (c->effective_) c->lateUpdate();

  // The passes hold plain pointers, so objects destroyed by their hooks must stay in memory until
  // the passes are over.
  flushDestroys();
  if (scenePending_) {
    // Flag and name are cleared before loading, so a loadScene() made while the new scene wakes is
    // kept for the next frame.
    scenePending_ = false;
    std::string name;
    name.swap(pendingScene_);
    loadSceneNow(name);
  }
  for (size_t i = 0; i < services_.size(); ++i) services_[i].second->render();
}

// Runs frames of 0.02 s until n more steps are done. The frame limit ends the loop when time is
// frozen and no step can run: for n = 10 it stops after 56 frames. A frame may hold several steps,
// so the count can pass n.
void Engine::runSteps(long long n) {
  const long long target = time_.stepCount + n;
  long long frames = 0;
  while (time_.stepCount < target && frames < n * 4 + 16) {
    frame(1.0f / 50.0f);
    ++frames;
  }
}

// Delayed calls --------------------------------------------------------------------------------

void Engine::schedule(Component& c, std::string_view method, double delay, double period) {
  // The name is resolved now and the index stored, so a method must be bound before it is
  // scheduled.
  int index = c.methodIndex(method);
  if (index < 0) {
    log::warnOnce(log::concat("invoke:", method), "delayed call to unknown method '", method,
                  "' on '", c.object().name(), "' ignored");
    return;
  }
  const double due = time_.now() + std::max(0.0, delay);
  calls_.push_back(Call{Ref<Component>(&c), index, due, period, nextCallSeq_++, false});
  // Lets runDueCalls() return at once while nothing is due.
  earliestDue_ = std::min(earliestDue_, due);
}

// Marks calls dead but leaves them in place, since a call being run by runDueCalls() may cancel
// others. callsDropped_ makes the next run sweep them out. An empty method name cancels all of the
// component's calls.
void Engine::cancel(const Component& c, std::string_view method) {
  for (auto& call : calls_) {
    if (call.dead || call.target.get() != &c) continue;
    if (method.empty() || c.methods_[size_t(call.method)].first == method) {
      call.dead = true;
      callsDropped_ = true;
    }
  }
}

bool Engine::pending(const Component& c, std::string_view method) const {
  for (auto& call : calls_)
    if (!call.dead && call.target.get() == &c && c.methods_[size_t(call.method)].first == method)
      return true;
  return false;
}

void Engine::cancelFor(SceneObject& o) {
  for (auto& call : calls_) {
    if (call.dead) continue;
    Component* c = call.target.get();
    // Calls whose target no longer exists are dropped along the way.
    if (!c || &c->object() == &o) {
      call.dead = true;
      callsDropped_ = true;
    }
  }
}

// Runs the calls due by now, at most once each per pass. It notes sequence numbers, not pointers,
// because a called method may schedule more and move the storage of calls_.
void Engine::runDueCalls(double now) {
  // Float delays and float step lengths disagree in the last bits; a tenth of a millisecond
  // of slack lets a call due at a step boundary fire on that step.
  const double eps = 1e-4;
  if (calls_.empty() || (!callsDropped_ && earliestDue_ > now + eps)) return;
  dueScratch_.clear();
  for (size_t i = 0; i < calls_.size(); ++i)
    if (!calls_[i].dead && calls_[i].due <= now + eps) dueScratch_.push_back(calls_[i].seq);
  if (!dueScratch_.empty()) {
    // Earliest first; equal times in the order they were scheduled.
    std::sort(dueScratch_.begin(), dueScratch_.end(), [this](uint64_t a, uint64_t b) {
      const Call& ca = *findCall(a);
      const Call& cb = *findCall(b);
      return ca.due != cb.due ? ca.due < cb.due : a < b;
    });
    for (uint64_t seq : dueScratch_) {
      Call* call = findCall(seq);
      if (!call || call->dead) continue;
      Component* c = call->target.get();
      // An inactive object loses the call for good, even a repeating one. A disabled component on
      // an active object still gets its call.
      if (!c || c->destroyed_ || !c->object().activeInHierarchy()) {
        call->dead = true;
        continue;
      }
      // Everything needed is read and updated before the method runs, as call may dangle
      // afterwards. This also lets a repeating method cancel itself.
      int method = call->method;
      if (call->period >= 0)
        call->due = std::max(call->due + call->period, now + (call->period > 0 ? 0.0 : 1e-6));
      else
        call->dead = true;
      c->callMethod(method);
    }
  }
  // Dead calls are erased only here, after the loop, and the rest keep the sequence order that
  // findCall() needs.
  std::erase_if(calls_, [](const Call& c) { return c.dead; });
  callsDropped_ = false;
  earliestDue_ = std::numeric_limits<double>::infinity();
  for (const Call& c : calls_) earliestDue_ = std::min(earliestDue_, c.due);
}

Engine::Call* Engine::findCall(uint64_t seq) {
  // Calls are appended in seq order, so a binary search finds one.
  auto it = std::lower_bound(calls_.begin(), calls_.end(), seq,
                             [](const Call& c, uint64_t s) { return c.seq < s; });
  return it != calls_.end() && it->seq == seq ? &*it : nullptr;
}

// Finding --------------------------------------------------------------------------------------

void Engine::forEachObject(bool includeInactive,
                           const std::function<bool(SceneObject&)>& visit) const {
  // Persistent objects are visited first, then the others, each group in creation order. Returning
  // true from visit ends both passes.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto& o : objects_) {
      if (o->destroyPending_ || o->isPrototype()) continue;
      if ((o->persistent() ? 0 : 1) != pass) continue;
      if (!includeInactive && !o->activeInHierarchy()) continue;
      if (visit(*o)) return;
    }
  }
}

void Engine::applicationPause(bool paused) {
  // Repeating the current state is ignored, so handlers hear only changes.
  if (paused == appPaused_) return;
  appPaused_ = paused;
  // Gathered first: a handler may create or destroy objects.
  std::vector<Ref<Component>> targets;
  forEachObject(false, [&](SceneObject& o) {
    for (auto& c : o.components_) targets.emplace_back(c.get());
    return false;
  });
  for (auto& r : targets)
    if (Component* c = r.get(); c && !c->destroyed() && c->object().activeInHierarchy())
      c->onApplicationPause(paused);
}

// Gives the first match, so a persistent object wins over a scene object of the same name. Null if
// there is none.
SceneObject* Engine::findByName(std::string_view name, bool includeInactive) const {
  SceneObject* found = nullptr;
  forEachObject(includeInactive, [&](SceneObject& o) {
    if (o.name() == name) found = &o;
    return found != nullptr;
  });
  return found;
}

SceneObject* Engine::findByTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  // Inactive objects are passed over, unlike in findByName(), which can include them.
  forEachObject(false, [&](SceneObject& o) {
    if (o.tag() == tag) found = &o;
    return found != nullptr;
  });
  return found;
}

std::vector<SceneObject*> Engine::findAllByTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  forEachObject(false, [&](SceneObject& o) {
    if (o.tag() == tag) out.push_back(&o);
    // Returning false keeps the walk going, so all matches are collected.
    return false;
  });
  return out;
}

std::vector<SceneObject*> Engine::findAllByName(std::string_view name, bool includeInactive) const {
  std::vector<SceneObject*> out;
  forEachObject(includeInactive, [&](SceneObject& o) {
    if (o.name() == name) out.push_back(&o);
    return false;
  });
  return out;
}

} // namespace hb
