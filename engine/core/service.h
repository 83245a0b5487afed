#pragma once
// An engine-layer subsystem living beside the scene (physics, rendering, audio, input...).
// Services are created on first use and called at fixed points of the frame.

namespace hb {

class Engine;

class Service {
public:
  explicit Service(Engine& e) : engine_(e) {}
  virtual ~Service() = default;
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  Engine& engine() const { return engine_; }

  // Start of a frame, before any fixed step.
  virtual void beginFrame() {}
  // Inside a fixed step, after every fixedUpdate (the physics world steps here).
  virtual void fixedStep(float /*dt*/) {}
  // After the fixed steps of a frame, before update.
  virtual void afterFixedSteps() {}
  // After lateUpdate and the deferred destroys: draw.
  virtual void render() {}
  // The scene is about to be unloaded (its objects are still alive).
  virtual void sceneUnloading() {}

private:
  Engine& engine_;
};

} // namespace hb
