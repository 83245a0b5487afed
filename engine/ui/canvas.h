#pragma once
// The screen overlay: canvases, pointer events and their dispatch.
//
// A Canvas sits on the root object of an overlay; the objects below it carry RectTransforms and
// widgets (ui::Image, ui::Text, ui::Button, ui::Slider, ui::EventTrigger: engine/ui/widgets.h).
// Canvas units map to screen pixels by the canvas's scale factor: 1 by default, or the canvas
// scaler's factor for a reference resolution.
//
// Pointer events. Once per frame, after the fixed steps (so whatever the steps did with a
// touch's began comes first), the EventSystem takes the input service's events:
//  - a began finds the top image under the finger: the enabled, raycast-target ui::Image on an
//    active object drawn last (canvases by sortOrder, then creation; inside a canvas the
//    hierarchy in pre-order). From that image's object up through its ancestors, the first
//    object holding an active and enabled PointerHandler is the finger's target, and each of
//    its active and enabled handlers gets onPointerDown;
//  - each move gives onDrag to the target (position, and delta since the finger's last event),
//    wherever the finger now is;
//  - the end gives onPointerUp, with overTarget telling whether the finger is still over the
//    target (a button clicks only then).
// A target object that is destroyed or deactivated in between receives nothing more.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_rect.h"

namespace hb {

class Camera;
class Renderer;
namespace ui {
class Image;
}

struct PointerEvent {
  int pointerId = 0;             // the finger
  Vec2 position;                 // screen pixels
  Vec2 delta;                    // movement since this finger's previous event (zero on down)
  Vec2 pressPosition;            // where the finger went down
  SceneObject* target = nullptr; // the object receiving the event
  bool overTarget = false;       // on up: the finger is still over the target
};

// Base of components that take pointer events; put it on the image's object or an ancestor.
class PointerHandler : public Component {
public:
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
};

class Canvas final : public Component {
public:
  int sortOrder = 0; // higher is drawn later and is hit first
  // With a camera, the canvas still covers the screen, but its world positions (position(),
  // worldCorners(), setPosition of its rectangles) are that camera's world points; without one
  // (or while it is gone) world positions are screen pixels.
  Ref<Camera> worldCamera;

  // Canvas scaler. With a reference resolution the scale factor follows the screen: width
  // ratio, height ratio, or a mix (match 0 = width, 1 = height, geometric blend between).
  // Without one (the default) the factor is the constant one set here (default 1).
  void setReferenceResolution(Vec2 resolution, float matchWidthOrHeight = 0);
  void clearReferenceResolution();
  void setScaleFactor(float s);
  float scaleFactor() const;
  Vec2 referenceResolution() const { return reference_; }

  // The screen in pixels and the canvas's extent in canvas units.
  Vec2 screenSize() const;
  Vec2 size() const { return screenSize() / scaleFactor(); }
  // The root rectangle (origin at the screen centre, canvas units) and its map to pixels.
  Rect rootRect() const;
  Affine2 rootToScreen() const;
  // Screen pixels to world space (identity without a world camera).
  Affine2 screenToWorld() const;

  // A canvas coming or going lays out the rectangles below it anew.
  Canvas() { canvasLayoutChanged(); }
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override { canvasLayoutChanged(); }

private:
  Vec2 reference_{};
  float match_ = 0;
  float constantScale_ = 1;
};

// The canvas's event system and drawing: an engine service, created by the first canvas.
class EventSystem : public Service {
public:
  explicit EventSystem(Engine& e);
  ~EventSystem() override;

  // The top enabled raycast-target image under a screen point; null if none.
  ui::Image* raycast(Vec2 screen) const;
  // The object that would receive a pointer down at a screen point; null if none.
  SceneObject* handlerUnder(Vec2 screen) const;
  // Whether a finger is down on a target now (and which).
  SceneObject* pressedTarget(int pointerId) const;

  // Canvases enabled now, in drawing order.
  std::vector<Canvas*> canvases() const;
  // Draws every canvas (the renderer's overlay calls it).
  void draw(Renderer& r);

  void beginFrame() override;
  void afterFixedSteps() override;
  void sceneUnloading() override;

private:
  friend class Canvas;
  struct Pointer {
    int id;
    Vec2 pressPos;
    Vec2 lastPos;
    Ref<SceneObject> target;
  };
  void add(Canvas& c);
  void remove(Canvas& c);
  void dispatch(const PointerInput& in);
  void send(SceneObject& target, const PointerEvent& ev,
            void (PointerHandler::*hook)(const PointerEvent&));
  void hookRenderer();

  InputService& input_;
  std::vector<Ref<Canvas>> canvases_; // enabled canvases, in enabling order
  std::vector<Pointer> pointers_;
  std::vector<PointerInput> scratch_;
  int overlayId_ = 0;
  Renderer* renderer_ = nullptr;
};

// Points the keyboard's virtual fingers at canvas controls (call again after moving them): the
// joystick finger presses at the rectangle's centre and drags reach x its width (screen
// pixels); a button finger presses at the rectangle's centre.
void pointKeyboardJoystickAt(const CanvasRect& rt, float reach = 0.12f);
void pointKeyboardButtonAt(int i, const CanvasRect& rt);

} // namespace hb
