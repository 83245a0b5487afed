/*
 * Moves background layers in answer to the camera. Parralax and ParralaxTree keep the camera's
 * last two positions and shift by the difference, so start() must seed both to avoid a first jump;
 * InsideBackground instead places itself directly on a grid cell near the camera. Without a camera
 * each stays where it is.
 */
#include "game/world/visuals/parallax.h"

#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace {

hb::SceneObject* findCamera(hb::Engine& e, const char* who) {
  hb::SceneObject* c = e.findByName(CameraObjectName);
  // The class name is also the log key, so each class warns once however many layers it has.
  if (!c) hb::log::warnOnce(who, who, ": no object named '", CameraObjectName, "'; it stays put");
  return c;
}

} // namespace

void Parralax::start() {
  Camera = findCamera(engine(), "Parralax");
  // Following itself means no wrapping, since fixedUpdate skips that case.
  if (!ObjectSuivre) ObjectSuivre = &object();
  // Seeded with the camera's place, so the first step does not jump by its offset from 0.
  if (Camera) ActualCamPos = PastCamPos = Camera->position2();
  ancientPos = object().position().x;
}

void Parralax::fixedUpdate() {
  if (!Camera) return;
  PastCamPos = ActualCamPos;
  ActualCamPos = Camera->position2();
  // Past minus present moves the layer against the camera: 2 units right at Speed 10 and a 0.02 s
  // step give -0.4.
  const hb::Vec2 d = (PastCamPos - ActualCamPos) * Speed * engine().time().fixedDeltaTime;
  hb::Vec3 p = object().position();
  p.x += d.x;
  p.y += d.y;
  ancientPos = p.x;
  if (hb::SceneObject* f = ObjectSuivre.get(); f && f != &object() && quad > 0) {
    const float gap = p.x - f->position().x;
    // Wraps by one whole width past half of it: with quad 20, a gap of 12 becomes -8.
    if (std::fabs(gap) > 0.5f * quad) p.x += gap > 0 ? -quad : quad;
  }
  object().setPosition(p);
}

void ParralaxTree::start() {
  Camera = findCamera(engine(), "ParralaxTree");
  if (!Camera) return;
  cam = Camera->getComponent<hb::Camera>();
  // The starting zoom becomes the reference, at which the scale is 1.
  if (cam && cam->orthographicSize > 0) referenceSize = cam->orthographicSize;
  ActualCamPos = PastCamPos = Camera->position2();
}

void ParralaxTree::lateUpdate() {
  if (!Camera) return;
  PastCamPos = ActualCamPos;
  ActualCamPos = Camera->position2();
  // Present minus past, so a positive Speed moves with the camera; Speed 1 keeps pace with it.
  const hb::Vec2 d = (ActualCamPos - PastCamPos) * Speed;
  if (d.x != 0 || d.y != 0) {
    hb::Vec3 p = object().position();
    object().setPosition(hb::Vec3{p.x + d.x, p.y + d.y, p.z});
  }
  if (!cam || referenceSize <= 0) return;
  // With sizeParallax 0.5, doubling the camera size gives 1.5; 0 keeps the scale at 1.
  const float k = 1 + sizeParallax * (cam->orthographicSize / referenceSize - 1);
  newSized = {k, k};
  // Set only on a change (to the bit): a set tells the whole line, though the zoom rarely moves.
  const hb::Vec3 scale{k, k, 0}, now = object().localScale();
  if (std::memcmp(&scale, &now, sizeof scale) != 0) object().setLocalScale(scale);
}

float InsideBackground::snap(float v, float div) {
  if (div == 0) return v;
  // With div 2, 5 becomes 4 (2.5 goes to 2) and 7 becomes 8 (3.5 goes to 4).
  return std::nearbyint(v / div) * div; // the default rounding: a half goes to the even one
}

void InsideBackground::start() {
  if (auto* c = engine().findFirst<hb::Camera>())
    cameraF = &c->object();
  else
    hb::log::warnOnce("InsideBackground", "InsideBackground: no camera; it stays put");
  if (divx == 0 || divy == 0)
    hb::log::warnOnce("InsideBackground-div", "InsideBackground on '", object().name(),
                      "': a grid cell of 0 does not snap that axis");
  object().setParent(nullptr, true);
}

void InsideBackground::lateUpdate() {
  const hb::SceneObject* c = cameraF.get();
  if (!c) return;
  const hb::Vec2 p = c->position2();
  // decal is added after snapping, so the offset need not be a multiple of the cell.
  object().setPosition(hb::Vec3{snap(p.x, divx) + decal.x, snap(p.y, divy) + decal.y, 0});
}
