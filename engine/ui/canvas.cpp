/*
 * Scales canvases to the screen, routes finger events to handlers and draws the widgets. Enabled
 * canvases register with the event system, which sorts them on demand; drawing walks that list
 * forwards and hit testing walks it backwards, so what is seen on top is hit first. A press fixes
 * a finger's target, and later moves and the release go to that target through the finger's
 * record. Each frame first hooks the renderer and updates the screen size, then dispatches input
 * after the fixed steps.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/widgets.h"

namespace hb {

// Canvas -------------------------------------------------------------------------------------

void Canvas::setReferenceResolution(Vec2 resolution, float matchWidthOrHeight) {
  if (resolution.x <= 0 || resolution.y <= 0) {
    log::warn("canvas '", object().name(), "': reference resolution ", resolution.x, " x ",
              resolution.y, " refused");
    return;
  }
  reference_ = resolution;
  match_ = clamp(matchWidthOrHeight, 0, 1);
  canvasLayoutChanged();
}

void Canvas::clearReferenceResolution() {
  reference_ = {};
  canvasLayoutChanged();
}

void Canvas::setScaleFactor(float s) {
  // Written as a negated test so that NaN is refused along with zero and negative factors.
  if (!(s > 0)) {
    log::warn("canvas '", object().name(), "': scale factor ", s, " refused");
    return;
  }
  // While a reference resolution is set this value is only stored; it takes effect once the
  // reference is cleared.
  constantScale_ = s;
  canvasLayoutChanged();
}

float Canvas::scaleFactor() const {
  if (reference_.x <= 0 || reference_.y <= 0) return constantScale_;
  const Vec2 screen = screenSize();
  // Blending logarithms makes the mix geometric: reference 1280 x 720 on a 2560 x 720 screen gives
  // ratios 2 and 1, so match 0.5 yields 2^0.5 = 1.41, where a plain average would give 1.5.
  const float lw = std::log2(screen.x / reference_.x), lh = std::log2(screen.y / reference_.y);
  return std::exp2(lerp(lw, lh, match_));
}

Vec2 Canvas::screenSize() const { return engine().service<InputService>().screenSize(); }

Rect Canvas::rootRect() const {
  const Vec2 s = size();
  // Centred on the origin: a 1280 x 720 screen at factor 2 gives a 640 x 360 rectangle starting at
  // (-320, -180), which rootToScreen() maps to pixel (0, 0).
  return {s * -0.5f, s};
}

Affine2 Canvas::rootToScreen() const {
  const float k = scaleFactor();
  return Affine2::translateRotateScale(screenSize() * 0.5f, 0, {k, k});
}

Affine2 Canvas::screenToWorld() const {
  const Camera* cam = worldCamera.get();
  if (!cam) return {};
  // The orthographic camera's map: turned by its rotation, pixelsPerUnit pixels a unit, the
  // screen centre on its position.
  const float k = 1.0f / cam->pixelsPerUnit();
  const float deg = cam->object().rotation();
  Affine2 m = Affine2::translateRotateScale(cam->object().position2(), deg, {k, k});
  // Moves the origin from the screen centre to pixel (0, 0). The right side still uses the camera
  // position as translation, so half the screen, turned and scaled, is taken off it.
  m.t = m.apply(cam->pixelSize() * -0.5f);
  return m;
}

void Canvas::awake() { engine().service<EventSystem>(); }
void Canvas::onEnable() { engine().service<EventSystem>().add(*this); }
void Canvas::onDisable() { engine().service<EventSystem>().remove(*this); }

// EventSystem --------------------------------------------------------------------------------

EventSystem::EventSystem(Engine& e)
    : Service(e), input_(e.service<InputService>()) { // created first: its frame hooks run first
  hookRenderer();
}

EventSystem::~EventSystem() {
  // A renderer created after us is already gone; one created before is still here.
  if (overlayId_ != 0 && engine().findService<Renderer>() == renderer_)
    renderer_->removeOverlay(overlayId_);
}

void EventSystem::hookRenderer() {
  // An id of 0 means not hooked yet. The renderer may be created after this service, so
  // beginFrame() tries again each frame until one is found.
  if (overlayId_ != 0) return;
  renderer_ = engine().findService<Renderer>();
  if (renderer_) overlayId_ = renderer_->addOverlay([this](Renderer& r) { draw(r); }, 100);
}

void EventSystem::add(Canvas& c) {
  for (auto& r : canvases_)
    if (r.get() == &c) return;
  canvases_.emplace_back(&c);
}

void EventSystem::remove(Canvas& c) {
  // References whose canvas is already gone are swept out on the same pass.
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

std::vector<Canvas*> EventSystem::canvases() const {
  std::vector<Canvas*> out;
  for (auto& r : canvases_)
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->creationSeq() < b->creationSeq();
  });
  return out;
}

namespace {

// Visits a canvas's active objects in drawing order; a nested canvas draws on its own.
template <class F> void visitDrawn(SceneObject& o, const Canvas& root, F&& f) {
  // An inactive object hides its whole subtree.
  if (!o.activeInHierarchy()) return;
  // The walk stops at a nested canvas, which has its own entry in canvases(); without this its
  // widgets would be visited twice.
  if (auto* c = o.getComponent<Canvas>(); c && c != &root) return;
  f(o);
  for (SceneObject* ch : o.children()) visitDrawn(*ch, root, f);
}

} // namespace

ui::Image* EventSystem::raycast(Vec2 screen) const {
  auto list = canvases();
  std::vector<ui::Image*> images;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    images.clear();
    visitDrawn((*it)->object(), **it, [&](SceneObject& o) {
      for (auto* img : o.getComponents<ui::Image>())
        if (img->enabled() && img->raycastTarget) images.push_back(img);
    });
    // Images were collected in drawing order, so the first hit from the back is the topmost one.
    // An image without a rectangle cannot be hit.
    for (auto i = images.rbegin(); i != images.rend(); ++i) {
      auto* rt = (*i)->rectTransform();
      if (rt && rt->containsScreenPoint(screen)) return *i;
    }
  }
  return nullptr;
}

SceneObject* EventSystem::handlerUnder(Vec2 screen) const {
  ui::Image* img = raycast(screen);
  // Only the topmost image counts: if neither its object nor an ancestor has an active handler,
  // the result is null and images beneath it are not tried.
  for (SceneObject* o = img ? &img->object() : nullptr; o; o = o->parent())
    for (auto* h : o->getComponents<PointerHandler>())
      if (h->isActiveAndEnabled()) return o;
  return nullptr;
}

SceneObject* EventSystem::pressedTarget(int pointerId) const {
  for (auto& p : pointers_)
    if (p.id == pointerId) return p.target.get();
  // Null also comes back for a finger that went down on nothing or whose target has since been
  // destroyed.
  return nullptr;
}

void EventSystem::send(SceneObject& target, const PointerEvent& ev,
                       void (PointerHandler::*hook)(const PointerEvent&)) {
  // The handlers are gathered as references first, because a hook may destroy or disable
  // components of the target; each one is checked again just before its call.
  std::vector<Ref<PointerHandler>> handlers;
  for (auto* h : target.getComponents<PointerHandler>())
    if (h->isActiveAndEnabled()) handlers.emplace_back(h);
  for (auto& ref : handlers)
    if (PointerHandler* h = ref.get(); h && h->isActiveAndEnabled() && !h->destroyed())
      (h->*hook)(ev);
}

void EventSystem::dispatch(const PointerInput& in) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(),
                         [&](const Pointer& p) { return p.id == in.fingerId; });
  PointerEvent ev;
  ev.pointerId = in.fingerId;
  ev.position = in.position;
  switch (in.phase) {
  case TouchPhase::Began: {
    // A repeated began for the same finger replaces its old record, and the old target gets no
    // onPointerUp.
    if (it != pointers_.end()) pointers_.erase(it);
    SceneObject* target = handlerUnder(in.position);
    // Recorded before the handlers run, so pressedTarget() already answers inside onPointerDown. A
    // press on nothing is recorded too, with a null target, and its moves reach no one.
    pointers_.push_back({in.fingerId, in.position, in.position, Ref<SceneObject>(target)});
    if (!target) return;
    ev.pressPosition = in.position;
    ev.target = target;
    send(*target, ev, &PointerHandler::onPointerDown);
    return;
  }
  case TouchPhase::Moved: {
    if (it == pointers_.end()) return;
    // The delta must be taken before lastPos is overwritten: from x = 100 to x = 130 it is 30, and
    // the next move counts from 130.
    ev.delta = in.position - it->lastPos;
    ev.pressPosition = it->pressPos;
    it->lastPos = in.position;
    SceneObject* target = it->target.get();
    if (!target) return;
    ev.target = target;
    send(*target, ev, &PointerHandler::onDrag);
    return;
  }
  case TouchPhase::Ended: {
    if (it == pointers_.end()) return;
    // Copied because erasing invalidates the iterator. The record is gone before the handlers run,
    // so pressedTarget() no longer reports this finger inside onPointerUp.
    const Pointer p = *it;
    pointers_.erase(it);
    SceneObject* target = p.target.get();
    if (!target) return;
    ev.delta = in.position - p.lastPos;
    ev.pressPosition = p.pressPos;
    ev.target = target;
    // Compares handler objects, not images: releasing over another image whose nearest handler is
    // the same object still counts as over the target.
    ev.overTarget = handlerUnder(in.position) == target;
    send(*target, ev, &PointerHandler::onPointerUp);
    return;
  }
  case TouchPhase::Stationary:
    return;
  }
}

void EventSystem::beginFrame() {
  hookRenderer();
  // A window decides the screen size; headless, whoever set it last does.
  if (renderer_ && renderer_->hasWindow()) {
    const Vec2 s = renderer_->screenSize();
    // Sizes are compared as whole pixels, and a zero width or height leaves the last known size in
    // place.
    if (int(s.x) > 0 && int(s.y) > 0 &&
        (int(s.x) != input_.screenWidth() || int(s.y) != input_.screenHeight()))
      input_.setScreenSize(int(s.x), int(s.y));
  }
}

void EventSystem::afterFixedSteps() {
  scratch_.clear();
  input_.takePointerEvents(scratch_);
  for (const PointerInput& in : scratch_) dispatch(in);
}

// Fingers still down across the unload are forgotten: their later moves and ends find no record
// and are ignored until a new began.
void EventSystem::sceneUnloading() { pointers_.clear(); }

namespace {
Vec2 screenCentre(const CanvasRect& rt) { return rt.localToScreen().apply(rt.rect().center()); }
} // namespace

void pointKeyboardJoystickAt(const CanvasRect& rt, float reach) {
  const auto c = rt.screenCorners();
  // Corners 0 and 3 are the two ends of the rectangle's min-y edge, so this is its width in pixels
  // even when it is turned. A 200 pixel control with reach 0.12 gives a drag of 24 pixels.
  const float width = distance(c[0], c[3]);
  rt.engine().service<InputService>().setKeyboardJoystick(screenCentre(rt), width * reach);
}

void pointKeyboardButtonAt(int i, const CanvasRect& rt) {
  rt.engine().service<InputService>().setKeyboardButton(i, screenCentre(rt));
}

void EventSystem::draw(Renderer& r) {
  for (Canvas* c : canvases()) {
    const float scale = c->scaleFactor();
    visitDrawn(c->object(), *c, [&](SceneObject& o) {
      // Widgets on one object draw in component order, so a later one covers an earlier one.
      for (auto& comp : o.components()) {
        if (comp->destroyed() || !comp->enabled()) continue;
        if (auto* img = dynamic_cast<ui::Image*>(comp.get()))
          img->draw(r, scale);
        else if (auto* txt = dynamic_cast<ui::Text*>(comp.get()))
          txt->draw(r, scale);
      }
    });
  }
}

} // namespace hb
