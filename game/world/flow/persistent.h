#pragma once
// The keep-one rule of the objects that outlive scene loads.
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

// Called when `self` wakes. With no live instance, `self` becomes it and its object survives
// scene loads; returns true. Otherwise the object of `self` is switched off at once (so nothing
// else starts, steps or fires on it) and destroyed at the end of the frame; returns false.
template <class T> bool keepOne(T& self, hb::Ref<T>& instance) {
  if (instance && instance.get() != &self) {
    hb::SceneObject& o = self.object();
    o.setActive(false);
    self.engine().destroy(&o);
    return false;
  }
  instance = hb::Ref<T>(&self);
  self.engine().dontDestroyOnLoad(self.object());
  return true;
}
