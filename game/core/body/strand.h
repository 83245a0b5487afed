#pragma once
// Strands: a line drawn through a chain of points that trails behind an anchor with a smoothed
// lag and a sine wiggle (hair, tails, the whip's line). Purely visual.
//   jiggletesst  - lays its points along the anchor's up axis, one spacing apart; runs each
//                  physics step;
//   jiggletesst1 - keeps each point one spacing from the previous one, in the direction in
//                  which it already lies (a rope that follows); runs each frame.
//
// Point 0 sits on the anchor; every other point is drawn by a critically damped smoothing step
// toward its target, in order, so each follows the previous one as already moved. The spacing
// is measured in the anchor's own units (`targetDist` times its world y scale), so a strand
// keeps its shape on a scaled anchor.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace hb {
class LineStrip;
class RigidBody;
class SceneObject;
} // namespace hb

namespace strand {

// One critically damped smoothing step of `current` toward `target` over dt seconds with
// smoothing time `smoothTime` (the time to cover most of the gap); `velocity` carries the
// motion between steps. Never overshoots the target. An infinite smoothing time leaves the
// point drifting at its velocity (still at rest when it was at rest); a smoothing time near 0
// is held at 1e-4 s.
hb::Vec3 smoothDamp(hb::Vec3 current, hb::Vec3 target, hb::Vec3& velocity, float smoothTime,
                    float dt);

// v / |v|; zero for a zero vector.
hb::Vec3 normalized(hb::Vec3 v);

} // namespace strand

// What both strands hold and their common step.
class StrandBase : public hb::Component {
public:
  int lenght = 0;                     // number of points
  hb::Ref<hb::LineStrip> lineRend;    // the drawn strand
  std::vector<hb::Vec3> segmentPoses; // the points (lenght of them from the first enable)
  std::vector<hb::Vec3> segmentV;     // their smoothing velocities
  hb::Ref<hb::SceneObject> targetDir; // the anchor: point 0 sits on it
  float targetDist = 0;               // spacing between points (negative: the other way)
  float smoothSpeed = 0;              // smoothing time, seconds
  float wiggleSpeed = 0;              // radians per second of game time
  float wiggleMagnetude = 0;          // degrees
  hb::Ref<hb::SceneObject> wiggleDir; // the part turned by the wiggle

  // Before the first step after the first enable (so after the builder set `lenght`): the
  // line gets `lenght` points and the point lists are created, all zero.
  void start() override;

protected:
  enum class Follow { AnchorAxis, OwnDirection };
  // One strand step over dt seconds: wiggle, point 0 on the anchor, the points in order, the
  // line redrawn.
  void strandStep(float dt, float smoothTime, Follow follow);

private:
  bool allocated_ = false;
};

class jiggletesst : public StrandBase {
public:
  float trailSpeed = 1; // adds 1 / trailSpeed to the smoothing time (0: the points stop)
  // Carried, not read.
  hb::Ref<hb::SceneObject> cheveux;
  hb::Ref<hb::RigidBody> rb;

  void fixedUpdate() override;
};

class jiggletesst1 : public StrandBase {
public:
  void update() override;
};
