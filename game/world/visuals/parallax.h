#pragma once
// Backdrops that follow the camera: a layer drifting against the camera's motion (Parralax), a
// background line following the camera and its zoom (ParralaxTree) and an interior backdrop
// snapped to a grid around the camera (InsideBackground).
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace hb {
class Camera;
class SceneObject;
} // namespace hb

// The name of the scenes' camera object.
inline constexpr std::string_view CameraObjectName = "Main Camera";

// Each physics step the layer moves by (previous - current camera position) x Speed x the step
// time. When ObjectSuivre is another object (the camera, say), the layer also jumps by one
// tile width `quad` toward it whenever they are more than half a tile apart in x, so a tiled
// layer never runs out; left unset it is the layer itself and nothing wraps.
class Parralax : public hb::Component {
public:
  hb::Ref<hb::SceneObject> Camera;
  hb::Vec2 ActualCamPos{}, PastCamPos{};
  float Speed = 0;
  hb::Ref<hb::SceneObject> ObjectSuivre;
  float ancientPos = 0;
  float quad = 0;

  void start() override;
  void fixedUpdate() override;
};

// Each frame after the updates the line moves by (current - previous camera position) x Speed
// and scales with the zoom: 1 + sizeParallax x (size / referenceSize - 1).
class ParralaxTree : public hb::Component {
public:
  hb::Ref<hb::SceneObject> Camera;
  hb::Ref<hb::Camera> cam;
  hb::Vec2 ActualCamPos{}, PastCamPos{};
  float Speed = 0;
  float referenceSize = 2; // the camera's size when the line starts
  float sizeParallax = 0.2f;
  hb::Vec2 newSized{};

  void start() override;
  void lateUpdate() override;
};

// Placed each frame at the grid point nearest the camera (cells divx by divy, a half going to
// the even one) plus `decal`, at z 0; it leaves its parent when it starts.
class InsideBackground : public hb::Component {
public:
  hb::Ref<hb::SceneObject> cameraF;
  hb::Vec2 decal{};
  float divx = 1, divy = 1;

  // The grid point nearest to v for cells of `div` (v itself for a cell of 0).
  static float snap(float v, float div);

  void start() override;
  void lateUpdate() override;
};
