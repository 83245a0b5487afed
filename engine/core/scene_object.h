#pragma once
// A node of the scene: name, tag, layer, active flag, transform, children and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace hb {

class SceneObject : public Handled {
public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject() override;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  // 0..31; anything else is refused and logged.
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  // keepWorld: the object keeps its world pose (else it keeps its local pose).
  void setParent(SceneObject* parent, bool keepWorld = true);
  size_t childCount() const { return children_.size(); }
  SceneObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<SceneObject*>& children() const { return children_; }
  SceneObject* findChild(std::string_view name) const;      // direct child by name
  SceneObject* findDescendant(std::string_view name) const; // pre-order search
  SceneObject& root();
  bool isDescendantOf(const SceneObject& other) const;

  // Transform. Local values are relative to the parent; world values compose the chain
  // (rotations add, scales multiply, z adds).
  Vec3 localPosition() const { return localPos_; }
  float localRotation() const { return localRot_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(float deg);
  void setLocalScale(Vec3 s);
  Vec3 position() const;
  Vec2 position2() const { return position().xy(); }
  float rotation() const; // world, degrees, unbounded
  Vec2 lossyScale() const;
  void setPosition(Vec3 p);
  void setPosition(Vec2 p) { setPosition(Vec3{p, position().z}); }
  void setRotation(float deg);
  // Local point to world point and back.
  Vec2 transformPoint(Vec2 local) const;
  Vec2 inverseTransformPoint(Vec2 world) const;
  Vec2 transformDirection(Vec2 local) const { return rotate(local, rotation()); }
  // Unit vectors of the object's axes in world space.
  Vec2 right() const { return rotate({1, 0}, rotation()); }
  Vec2 up() const { return rotate({0, 1}, rotation()); }

  // Physics writes a body's pose back here without teleporting anything (many bodies at once:
  // PoseWriteBack).
  void setWorldPoseFromPhysics(Vec2 p, float deg);

  // Components.
  template <class T, class... A> T& addComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    c->hooks_ = Component::hooksOf<T>();
    attach(std::move(c));
    return ref;
  }
  template <class T> T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  // Appends to out (a caller gathering over many objects keeps one buffer).
  template <class T> void getComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
  }
  template <class T> std::vector<T*> getComponents() const {
    std::vector<T*> out;
    getComponents(out);
    return out;
  }
  // Self first, then children in pre-order; inactive objects only on request.
  template <class T> T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    getComponents(out);
    for (auto* ch : children_) ch->getComponentsInChildren(out, includeInactive);
  }
  template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    getComponentsInChildren(out, includeInactive);
    return out;
  }
  // Self, then each ancestor.
  template <class T> T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The HookBit bits of its components not destroyed: whether anyone here takes a hook.
  uint16_t componentHooks() const { return hooks_; }

  // Bookkeeping used by the engine.
  bool destroyPending() const { return destroyPending_; }
  bool isPrototype() const;
  bool persistent() const;
  const std::string& templateName() const { return templateName_; }
  uint64_t creationSeq() const { return seq_; }

private:
  friend class Engine;
  friend class PoseWriteBack;
  // What a child's world pose is turned into local values with.
  struct ChildFrame {
    Vec2 pos, scale;
    Turn back; // by minus the frame's turn
    float rotation = 0;
  };
  ChildFrame childFrame() const;
  void setPoseIn(const ChildFrame& parent, Vec2 p, float deg);
  static Vec2 toLocal(const ChildFrame& f, Vec2 world);
  float worldZ() const;
  void attach(std::unique_ptr<Component> c);
  void updateActiveInHierarchy(bool parentActive);
  void collectHierarchy(std::vector<SceneObject*>& out);
  void notifyTransform(unsigned mask);
  // Sets the hook bits, keeping the counts of transform takers up the chain.
  void setHooks(uint16_t hooks);
  // Adds n to the count of transform takers of this object and of each ancestor.
  void addTransformTakers(int n);
  void worldFrame(Vec2& pos, float& rot, Vec2& scale) const;

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool prototype_ = false;
  bool persistent_ = false;
  bool pendingWake_ = false; // created inside a build that has not ended yet
  uint16_t hooks_ = 0;       // see componentHooks
  // Objects of this subtree (itself included) with a component that takes transform writes:
  // a write tells nobody below an object where this is 0.
  int transformTakers_ = 0;
  uint64_t seq_ = 0;
  std::string templateName_;
  Vec3 localPos_{};
  float localRot_ = 0;
  Vec3 localScale_{1, 1, 1};
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Writes the poses of many bodies back, parents before children: the frame of the last parent
// met is kept while no pose of its chain is written, so the bodies of one parent share its walk
// and its turn. The values are setWorldPoseFromPhysics's, bit for bit.
class PoseWriteBack {
public:
  void write(SceneObject& o, Vec2 p, float deg);

private:
  const SceneObject* parent_ = nullptr;
  SceneObject::ChildFrame frame_;
};

template <class T> T* Component::getComponent() const { return object_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
  return object_->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent() const {
  return object_->getComponentInParent<T>();
}

} // namespace hb
