#pragma once
// Canvas widgets. Each lives on an object with a CanvasRect below a Canvas and draws its
// rectangle (engine/ui/canvas.h has the event rules). The component's enabled flag shows or
// hides it; a hidden image takes no pointer.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/ui/call.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_rect.h"

namespace hb {
class Renderer;
}

namespace hb::ui {

enum class ImageShape { Rect, Circle }; // a circle fills the ellipse inside the rectangle

class Image : public Component {
public:
  Color color = Color::white();
  bool raycastTarget = true; // takes pointers (the rectangle, whatever the shape)
  ImageShape shape = ImageShape::Rect;
  float outline = 0;  // > 0: only an outline this many canvas units thick
  TexturePtr texture; // drawn stretched over the rectangle, tinted by color, instead of a shape

  CanvasRect* rectTransform() const { return getComponent<CanvasRect>(); }
  void draw(Renderer& r, float scale) const;
};

// A label. A text too big for its rectangle is drawn smaller, so that it never spills over
// the rectangle (and so over the screen's edge or the controls beside it).
class Text : public Component {
public:
  std::string text;
  Color color = Color::black();
  float fontSize = 24;        // canvas units
  Vec2 alignment{0.5f, 0.5f}; // where the text sits in its rectangle (0, 0 bottom-left)

  // The text as drawn at a canvas scale: its pixel size and the box it covers on the screen.
  // Empty without text, rectangle or font.
  struct Placement {
    float size = 0;
    Vec2 at; // the point of the box at `alignment`
    Rect box;
  };
  std::optional<Placement> placement(Renderer& r, float scale) const;
  void draw(Renderer& r, float scale) const;
};

// A button: onPress on pointer down, onRelease on pointer up (also when it is disabled or
// deactivated while held, so a press always ends), onClick on an up over the button.
// Not interactable: no press and no click (a press already held still releases).
class Button : public PointerHandler {
public:
  bool interactable = true;
  std::vector<Action> onClick;
  std::vector<Action> onPress;
  std::vector<Action> onRelease;

  bool pressed() const { return pressed_; }
  // Runs the click calls, as a release over the button does.
  void click();

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onDisable() override;

private:
  bool pressed_ = false;
};

// A horizontal slider from minValue (left) to maxValue (right). Pointer down and drag set the
// value from the finger's place along the slider's rectangle. The fill rectangle stretches
// from the left to the value, the handle sits at the value (their anchors are set).
class Slider : public PointerHandler {
public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Ref<CanvasRect> fillRect;
  Ref<CanvasRect> handleRect;
  std::vector<FloatAction> onValueChanged;

  float value() const { return value_; }
  // Clamped (and rounded for whole numbers); the change calls run when the value changes.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(lerp(minValue, maxValue, t)); }

  void awake() override { layout(); }
  void onPointerDown(const PointerEvent& e) override { follow(e); }
  void onDrag(const PointerEvent& e) override { follow(e); }

private:
  float settle(float v) const;
  void follow(const PointerEvent& e);
  void layout();
  float value_ = 0;
};

// Bound calls for each pointer event of its object (for example a control that a layout editor
// drags about).
class EventTrigger : public PointerHandler {
public:
  std::vector<Call<const PointerEvent&>> onDown, onDragged, onUp;
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
};

} // namespace hb::ui
