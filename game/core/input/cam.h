#pragma once
// The game camera of a floor: follows the player's fighter (or a cinematic point) with a
// first-order lag, aims ahead of or behind it along the player's input by `Ratio`, and shakes
// for `checkTime` physics steps when an ability writes a shake. Its position is the listening
// point of every distance-scaled sound. The zoom is the stored `cameraSizeSetting`.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace hb {
class Camera;
}
class PlayerDirection;

class Cam : public hb::Component {
public:
  hb::Ref<hb::SceneObject> Joueur;
  hb::Ref<hb::SceneObject> CinematicPoint;
  bool Cinematic = false;
  std::vector<hb::Ref<hb::SceneObject>> UI_Button;
  hb::Ref<PlayerDirection> playData;
  float Ratio = 0;
  float checkTime = 0;
  float powerCheck = 0;
  hb::Vec2 Check{};
  float speed = 0;
  hb::Ref<hb::Camera> cam;
  hb::Vec2 oldPos{};
  hb::Ref<hb::SceneObject> ZoomFollow;
  float baseZoom = 13;
  // Authored values nothing reads.
  hb::Vec2 dirPlayer{};
  float actualZoom = 0;
  bool Zoom = false;
  float PlacementUnit = 0;
  bool specialCheck = false;
  bool activateZoom = false;
  float DefaultZoom = 0;
  float velocityRatio = 0;
  float speedCam = 0;
  hb::Vec2 actualPos{};
  float ratioSpeed = 0;
  float zoomChange = 0;
  float ratio2 = 0;
  float diff = 0;

  // The camera on this object gets the orthographic size `size` (for authored controls); a
  // size that is not positive is refused.
  void SetZoom(float size);
  // A shake of `steps` physics steps at amplitude `power`, replacing any running one.
  void shake(float steps, float power) { checkTime = steps, powerCheck = power; }

  void awake() override;
  void fixedUpdate() override;
  void lateUpdate() override;
};
