#include "game/core/input/cam.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "game/core/body/player_direction.h"
#include "game/core/records/stored_value.h"

void Cam::awake() {
  if (!cam) cam = getComponent<hb::Camera>();
  const float size =
      readStored(engine().service<hb::Platform>().prefs(), StoredKey::cameraSizeSetting);
  if (cam) cam->orthographicSize = size;
  if (ZoomFollow) oldPos = ZoomFollow->position2();
  Ratio = 0;
}

void Cam::SetZoom(float size) {
  // A view of no height (or a flipped one) would map every screen point to one world point.
  if (!(size > 0)) {
    hb::log::warn("Cam: zoom ", size, " refused (the size must be positive)");
    return;
  }
  if (auto* c = getComponent<hb::Camera>()) c->orthographicSize = size;
}

void Cam::fixedUpdate() {
  if (!(checkTime > 0)) return;
  checkTime -= 1;
  // A negative amplitude (the last step of a fractional shake) gives a reversed range, still
  // within the same bounds.
  const float a = checkTime * 0.25f * powerCheck;
  hb::Random& r = engine().random();
  Check.x = r.range(-a, a);
  Check.y = r.range(-a, a);
}

void Cam::lateUpdate() {
  const hb::Ref<hb::SceneObject>& target = Cinematic ? CinematicPoint : Joueur;
  if (!target) return;
  const hb::Vec2 t = target->position2();
  const hb::Vec3 c = object().position();
  const hb::Vec2 d = playData ? playData->direction : hb::Vec2{};
  // Capped at 1 so a long frame (or a large authored speed) lands on the aim point instead of
  // overshooting it and swinging further out every frame.
  const float k = std::min(1.0f, speed * engine().time().deltaTime);
  const hb::Vec2 aim = Check + t - (c.xy() + d * Ratio);
  object().setPosition(hb::Vec3{c.x + aim.x * k, c.y + aim.y * k, c.z});
}
