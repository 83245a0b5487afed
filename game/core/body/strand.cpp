/*
 * Moves a chain of points towards an anchor and hands them to a line for drawing. The two
 * components differ only in the clock, smoothing time and direction rule they pass to strandStep,
 * which does the shared work. segmentPoses and segmentV persist between steps, because smoothDamp
 * continues each point from its last position and velocity. Without an anchor the points stay put,
 * but the wiggle still runs and the line is still redrawn.
 */
#include "game/core/body/strand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/line_strip.h"

namespace strand {

namespace {
constexpr float kMinSmoothTime = 1e-4f;
float dot3(hb::Vec3 a, hb::Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
} // namespace

hb::Vec3 smoothDamp(hb::Vec3 current, hb::Vec3 target, hb::Vec3& velocity, float smoothTime,
                    float dt) {
  // A critically damped spring with stiffness from the smoothing time, integrated with a
  // rational approximation of exp(-omega dt).
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const hb::Vec3 change = current - target;
  const hb::Vec3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  // With smoothTime 0.1, dt 0.02 and a gap of 1 from rest, x is 0.4, temp 0.4 and decay about
  // 0.67, so about 0.94 of the gap remains.
  hb::Vec3 out = target + (change + temp) * decay;
  // A positive product means that out lies beyond the target, seen from the starting point.
  if (dot3(target - current, out - target) > 0) {
    // It would have passed the target: it stops there.
    out = target;
    velocity = {};
  }
  return out;
}

hb::Vec3 normalized(hb::Vec3 v) {
  const float m = std::sqrt(dot3(v, v));
  return m > 0 ? v * (1.0f / m) : hb::Vec3{};
}

} // namespace strand

void StrandBase::start() {
  // A repeated call must not zero a strand that is already in motion.
  if (allocated_) return;
  allocated_ = true;
  const size_t n = size_t(std::max(0, lenght));
  segmentPoses.assign(n, hb::Vec3{});
  segmentV.assign(n, hb::Vec3{});
  if (auto* line = lineRend.get()) line->setPositionCount(int(n));
}

void StrandBase::strandStep(float dt, float smoothTime, Follow follow) {
  // Turned before the anchor is read, so an anchor parented to this part is read at its new angle.
  if (hb::SceneObject* w = wiggleDir.get())
    w->setLocalRotation(std::sin(float(engine().time().now()) * wiggleSpeed) * wiggleMagnetude);
  hb::SceneObject* anchor = targetDir.get();
  const size_t n = std::min(segmentPoses.size(), segmentV.size());
  if (anchor && n > 0) {
    segmentPoses[0] = anchor->position();
    const float spacing = targetDist * anchor->lossyScale().y;
    const hb::Vec3 axis{anchor->up(), 0};
    for (size_t i = 1; i < n; ++i) {
      const hb::Vec3 prev = segmentPoses[i - 1];
      // Under OwnDirection, a point lying exactly on the previous one has no direction, so its
      // target is that previous point.
      const hb::Vec3 way =
          follow == Follow::AnchorAxis ? axis : strand::normalized(segmentPoses[i] - prev);
      segmentPoses[i] =
          strand::smoothDamp(segmentPoses[i], prev + way * spacing, segmentV[i], smoothTime, dt);
    }
  }
  if (auto* line = lineRend.get()) line->setPositions(segmentPoses);
}

void jiggletesst::fixedUpdate() {
  strandStep(engine().time().fixedDeltaTime, smoothSpeed + 1.0f / trailSpeed, Follow::AnchorAxis);
}

void jiggletesst1::update() {
  strandStep(engine().time().deltaTime, smoothSpeed, Follow::OwnDirection);
}
