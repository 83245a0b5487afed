#pragma once
// The on-screen touch joysticks of the overlay canvas. A joystick lives on its background image;
// a finger dragged over the background gives an input vector whose length is clamped to 0.25
// and moves the handle image. In floating mode the background follows a finger that goes past
// the clamp, kept on its own half of the screen.
#include <array>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"

namespace hb::ui {
class Image;
}

// Shared by LeftJoystick and RightJoystick, which differ only in their anchor corner, the
// index of the handle child and the half of the screen they keep to.
class Joystick : public hb::PointerHandler {
public:
  bool joystickStaysInFixedPosition = false;
  int joystickHandleDistance = 4;
  hb::Ref<hb::ui::Image> bgImage;
  hb::Ref<hb::ui::Image> handleImage;
  hb::Vec3 inputVector{};
  hb::Vec3 rawVector{};
  std::array<hb::Vec3, 4> worldCorners{};
  hb::Vec2 restCorner{};
  bool IsTouching = false;

  // (inputVector.x, inputVector.y, 0).
  hb::Vec3 GetInputDirection() const { return {inputVector.x, inputVector.y, 0}; }

  // The drag handler (pointer down runs it too): p is the finger's screen position, d its
  // movement since its last event.
  void OnDrag(hb::Vec2 p, hb::Vec2 d);
  // The release handler.
  void OnPointerUp();

  // The background's position (its bottom-right corner) and its size, both in screen pixels:
  // the canvas may scale its units, and the placement compares them with touches and the
  // screen's size.
  hb::Vec2 backgroundPosition() const;
  hb::Vec2 backgroundSize() const;
  // Moves the background's bottom-right corner to p.
  void setBackgroundPosition(hb::Vec2 p);
  // Puts the background at rest at p (its bottom-right corner): restCorner becomes p.
  void setRest(hb::Vec2 p);
  // restCorner for the screen as it is now: the rest place is kept in canvas units, so after a
  // resize of the window it is where the canvas now lays that place out.
  hb::Vec2 restPlace();
  // p kept where the whole background stays on the joystick's half of the screen: x between
  // the half's edges (offset by the width, since the position is the right edge), y between 0
  // and H - sy.
  hb::Vec2 clampToHalf(hb::Vec2 p) const;
  // Inside the background (edges included), in screen pixels.
  bool backgroundContains(hb::Vec2 screen) const;
  // Whether creation found both images.
  bool ready() const { return ready_; }

  void awake() override;
  void onPointerDown(const hb::PointerEvent& e) override { OnDrag(e.position, e.delta); }
  void onDrag(const hb::PointerEvent& e) override { OnDrag(e.position, e.delta); }
  void onPointerUp(const hb::PointerEvent&) override { OnPointerUp(); }

protected:
  // The range of x for a background sx wide on a screen W wide (W/2 its integer half).
  virtual hb::Vec2 horizontalRange(float sx, int halfWidth, int width) const = 0;
  virtual size_t handleChildIndex() const = 0;
  virtual hb::Vec2 anchorCorner() const = 0;
  virtual const char* kindName() const = 0;

private:
  void refreshCorners();
  // The background's rectangle: kept from creation once ready (the layout asks every frame).
  hb::CanvasRect* rect() const;
  bool ready_ = false;
  hb::Ref<hb::CanvasRect> rect_;
  hb::Vec2 restAnchored_{}; // the rest place as the background's anchored position
  hb::Vec2 restScreen_{};   // the screen's size when restCorner was last laid out
  hb::Vec2 screenSize() const;
};

class LeftJoystick : public Joystick {
protected:
  hb::Vec2 horizontalRange(float sx, int halfWidth, int width) const override;
  size_t handleChildIndex() const override { return 1; }
  hb::Vec2 anchorCorner() const override { return {0, 0}; }
  const char* kindName() const override { return "LeftJoystick"; }
};

class RightJoystick : public Joystick {
protected:
  hb::Vec2 horizontalRange(float sx, int halfWidth, int width) const override;
  size_t handleChildIndex() const override { return 0; }
  hb::Vec2 anchorCorner() const override { return {1, 0}; }
  const char* kindName() const override { return "RightJoystick"; }
};
