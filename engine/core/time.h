#pragma once
// Game time. Every value is in seconds of scaled time unless named unscaled.

namespace hb {

struct Time {
  float timeScale = 1.0f;       // 0 freezes fixed steps and delayed calls
  float fixedDeltaTime = 0.02f; // length of one fixed step (the game keeps it at scale / 50)
  float deltaTime = 0;          // scaled length of the current frame
  float unscaledDeltaTime = 0;  // real length of the current frame
  double time = 0;              // scaled time at the current frame
  double fixedTime = 0;         // scaled time at the current fixed step
  double unscaledTime = 0;
  int maxStepsPerFrame = 8; // the backlog beyond this is dropped
  long long stepCount = 0;  // fixed steps run since start
  long long frameCount = 0;
  bool inFixedStep = false;
  // The clock delayed calls and hooks see now: fixedTime inside a step, time otherwise.
  double now() const { return inFixedStep ? fixedTime : time; }
};

} // namespace hb
