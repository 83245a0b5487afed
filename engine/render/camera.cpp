/*
 * Converts between world, screen and viewport coordinates using the object's pose and the
 * renderer's current screen size. worldToScreen() applies the inverse pose, scales, then moves the
 * origin to the corner; screenToWorld() undoes this in reverse order. The viewport pair builds on
 * these two.
 */
#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace hb {

Vec2 Camera::pixelSize() const { return engine().service<Renderer>().screenSize(); }

float Camera::aspect() const {
  Vec2 s = pixelSize();
  return s.y > 0 ? s.x / s.y : 1.0f;
}

// Size 5 on a screen 600 pixels high gives 600 / 10 = 60. The floor of 1e-4 keeps the divisor
// above zero.
float Camera::pixelsPerUnit() const {
  float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  return pixelSize().y / (2 * size);
}

Vec2 Camera::worldToScreen(Vec2 world) const {
  Vec2 v = rotate(world - object().position2(), -object().rotation());
  return v * pixelsPerUnit() + pixelSize() * 0.5f;
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
  Vec2 v = (screen - pixelSize() * 0.5f) / pixelsPerUnit();
  return {rotate(v, object().rotation()) + object().position2(), 0};
}

Vec2 Camera::worldToViewport(Vec2 world) const {
  Vec2 s = worldToScreen(world), px = pixelSize();
  return {px.x > 0 ? s.x / px.x : 0, px.y > 0 ? s.y / px.y : 0};
}

Vec3 Camera::viewportToWorld(Vec2 vp) const {
  Vec2 px = pixelSize();
  return screenToWorld({vp.x * px.x, vp.y * px.y});
}

bool Camera::inFront(float z) const { return z >= object().position().z; }

} // namespace hb
