/*
 * Keeps a scene tree's local transforms, active flags and component lists, and works out world
 * values on demand by walking the parent chain; no world value is stored here. Transform setters
 * store the local value first and then call notifyTransform, which descends only into subtrees
 * counted as having a component that listens. Changes of parent or active flag go through
 * updateActiveInHierarchy, which wakes or quiets components. Physics poses take a separate path
 * that stores values without notifying.
 */
#include "engine/core/scene_object.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace hb {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::error("object '", name_, "': layer ", layer, " refused (layers are 0..31)");
    return;
  }
  if (layer == layer_) return;
  layer_ = layer;
  for (auto& c : components_)
    if (!c->destroyed()) c->onLayerChanged();
}

bool SceneObject::persistent() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

bool SceneObject::isPrototype() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->prototype_;
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (auto* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

// Depth first: a match inside the first child's subtree wins over a later direct child of the same
// name.
SceneObject* SceneObject::findDescendant(std::string_view name) const {
  for (auto* c : children_) {
    if (c->name_ == name) return c;
    if (auto* d = c->findDescendant(name)) return d;
  }
  return nullptr;
}

void SceneObject::collectHierarchy(std::vector<SceneObject*>& out) {
  out.push_back(this);
  for (auto* c : children_) c->collectHierarchy(out);
}

// The owner and hook bits are set and the component is in the list before the engine hears of it.
void SceneObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  c->engine_ = engine_;
  setHooks(hooks_ | c->hooks_);
  Component& ref = *c;
  components_.push_back(std::move(c));
  engine_->componentAdded(ref);
}

// Activation -------------------------------------------------------------------------------

void SceneObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Stops where the effective state does not change: switching an object on under an inactive parent
// only records activeSelf_. Going inactive tells this object's components, then the children, and
// cancels its pending calls last.
void SceneObject::updateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!now) {
    // Children first go quiet, then this object; pending calls are dropped.
    for (auto& c : components_) {
      if (c->destroyed()) continue;
      c->refreshEffective();
      c->onActivationChanged(false);
    }
    for (auto* ch : children_) ch->updateActiveInHierarchy(false);
    engine_->cancelFor(*this);
    return;
  }
  // While pendingWake_ is set only the flag changes and no component here is woken; children check
  // their own flag.
  if (!pendingWake_) {
    for (auto& c : components_) {
      if (c->destroyed()) continue;
      if (!c->awoken_) {
        // Set before the call, so toggling the object from inside awake() cannot run awake()
        // twice.
        c->awoken_ = true;
        c->awake();
      } else {
        c->onActivationChanged(true);
      }
      c->refreshEffective();
    }
  }
  for (auto* ch : children_) ch->updateActiveInHierarchy(true);
}

// Hierarchy ------------------------------------------------------------------------------------

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent && parent->isDescendantOf(*this)) {
    log::error("object '", name_, "': cannot be parented under its own descendant");
    return;
  }
  // Read while the old parent is still linked, since the world pose comes from its chain.
  Vec3 wp = position();
  float wr = rotation();
  Vec2 ws = lossyScale();
  if (parent_) {
    // The old chain's counts must drop before parent_ changes, because they are reached through
    // the old parent.
    parent_->addTransformTakers(-transformTakers_);
    std::erase(parent_->children_, this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    parent_->addTransformTakers(transformTakers_);
  }
  if (keepWorld) {
    Vec2 ps{1, 1};
    float pr = 0;
    Vec2 pp{};
    if (parent_) parent_->worldFrame(pp, pr, ps);
    localRot_ = wr - pr;
    // A parent axis scaled to 0 has no inverse, so the world scale is stored as it is.
    localScale_.x = ps.x != 0 ? ws.x / ps.x : ws.x;
    localScale_.y = ps.y != 0 ? ws.y / ps.y : ws.y;
    Vec2 lp = parent_ ? parent_->inverseTransformPoint(wp.xy()) : wp.xy();
    float pz = parent_ ? parent_->worldZ() : 0;
    localPos_ = Vec3{lp, wp.z - pz};
  }
  // The new parent may be active where the old one was not, so the effective state is settled
  // before transform hooks run.
  updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
  notifyTransform(kParentChanged | kPositionChanged | kRotationChanged | kScaleChanged);
}

// Transform ------------------------------------------------------------------------------------

void SceneObject::worldFrame(Vec2& pos, float& rot, Vec2& scale) const {
  if (!parent_) {
    pos = localPos_.xy();
    rot = localRot_;
    scale = {localScale_.x, localScale_.y};
    return;
  }
  Vec2 pp, ps;
  float pr;
  parent_->worldFrame(pp, pr, ps);
  // Scale, then turn, then shift: with the parent at (10, 0), turned 90 degrees and scaled by 2,
  // local (1, 0) becomes (2, 0), then (0, 2), then world (10, 2).
  pos = pp + rotate({ps.x * localPos_.x, ps.y * localPos_.y}, pr);
  rot = pr + localRot_;
  scale = {ps.x * localScale_.x, ps.y * localScale_.y};
}

float SceneObject::worldZ() const {
  float z = localPos_.z;
  for (const SceneObject* o = parent_; o; o = o->parent_) z += o->localPos_.z;
  return z;
}

Vec3 SceneObject::position() const {
  Vec2 p, s;
  float r;
  worldFrame(p, r, s);
  return {p, worldZ()};
}

float SceneObject::rotation() const {
  float r = localRot_;
  for (const SceneObject* o = parent_; o; o = o->parent_) r += o->localRot_;
  return r;
}

Vec2 SceneObject::lossyScale() const {
  Vec2 s{localScale_.x, localScale_.y};
  for (const SceneObject* o = parent_; o; o = o->parent_)
    s = {s.x * o->localScale_.x, s.y * o->localScale_.y};
  return s;
}

Vec2 SceneObject::transformPoint(Vec2 local) const {
  Vec2 p, s;
  float r;
  worldFrame(p, r, s);
  return p + rotate({s.x * local.x, s.y * local.y}, r);
}

SceneObject::ChildFrame SceneObject::childFrame() const {
  ChildFrame f;
  float r;
  worldFrame(f.pos, r, f.scale);
  f.back = Turn(-r);
  // Summed from this object up, while r is summed from the root down; float rounding can make them
  // differ, and setRotation() subtracts this one.
  f.rotation = rotation();
  return f;
}

// Undoes worldFrame()'s steps in reverse: shift, turn, scale. A zero-scaled axis is left undivided
// instead of yielding infinity or NaN.
Vec2 SceneObject::toLocal(const ChildFrame& f, Vec2 world) {
  Vec2 d = f.back(world - f.pos);
  return {f.scale.x != 0 ? d.x / f.scale.x : d.x, f.scale.y != 0 ? d.y / f.scale.y : d.y};
}

Vec2 SceneObject::inverseTransformPoint(Vec2 world) const {
  ChildFrame f;
  float r;
  worldFrame(f.pos, r, f.scale);
  f.back = Turn(-r);
  return toLocal(f, world);
}

void SceneObject::setLocalPosition(Vec3 p) {
  localPos_ = p;
  notifyTransform(kPositionChanged);
}
void SceneObject::setLocalRotation(float deg) {
  localRot_ = deg;
  notifyTransform(kRotationChanged);
}
void SceneObject::setLocalScale(Vec3 s) {
  localScale_ = s;
  notifyTransform(kScaleChanged);
}

void SceneObject::setPosition(Vec3 p) {
  Vec2 lp = parent_ ? parent_->inverseTransformPoint(p.xy()) : p.xy();
  float pz = parent_ ? parent_->worldZ() : 0;
  localPos_ = Vec3{lp, p.z - pz};
  notifyTransform(kPositionChanged);
}

void SceneObject::setRotation(float deg) {
  localRot_ = parent_ ? deg - parent_->rotation() : deg;
  notifyTransform(kRotationChanged);
}

// Changes x, y and rotation only; z stays, and notifyTransform() is not called, so transform hooks
// stay silent.
void SceneObject::setWorldPoseFromPhysics(Vec2 p, float deg) {
  if (parent_) {
    setPoseIn(parent_->childFrame(), p, deg);
  } else {
    localPos_.x = p.x;
    localPos_.y = p.y;
    localRot_ = deg;
  }
}

void SceneObject::setPoseIn(const ChildFrame& parent, Vec2 p, float deg) {
  Vec2 lp = toLocal(parent, p);
  localPos_.x = lp.x;
  localPos_.y = lp.y;
  localRot_ = deg - parent.rotation;
}

// Only poses written through this object are noticed, so the parents' transforms and links must
// not change by other means between the writes of one batch.
void PoseWriteBack::write(SceneObject& o, Vec2 p, float deg) {
  // A write to the kept parent or above it makes its frame stale.
  if (parent_ && parent_->isDescendantOf(o)) parent_ = nullptr;
  const SceneObject* parent = o.parent();
  if (!parent) {
    o.setWorldPoseFromPhysics(p, deg);
    return;
  }
  if (parent != parent_) {
    parent_ = parent;
    frame_ = parent->childFrame();
  }
  o.setPoseIn(frame_, p, deg);
}

void SceneObject::setHooks(uint16_t hooks) {
  const bool had = hooks_ & kTransformHook, has = hooks & kTransformHook;
  hooks_ = hooks;
  // The count is of objects, not components: a second listener on the same object changes nothing.
  if (had != has) addTransformTakers(has ? 1 : -1);
}

void SceneObject::addTransformTakers(int n) {
  if (n == 0) return;
  for (SceneObject* o = this; o; o = o->parent_) o->transformTakers_ += n;
}

void SceneObject::notifyTransform(unsigned mask) {
  if (transformTakers_ == 0) return;
  if (hooks_ & kTransformHook)
    for (auto& c : components_)
      if (!c->destroyed()) c->onTransformChanged(mask);
  for (auto* ch : children_) ch->notifyTransform(mask);
}

} // namespace hb
