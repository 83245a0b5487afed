#include "game/core/input/joystick.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/widgets.h"

using hb::Vec2;
using hb::Vec3;

namespace {

// Squared length of the clamp: the output saturates at a length of 0.25.
constexpr float kClampSqr = 0.0625f;
constexpr float kClampLength = 0.25f;

hb::CanvasRect* rectOf(const hb::Ref<hb::ui::Image>& image) {
  return image ? image->getComponent<hb::CanvasRect>() : nullptr;
}

} // namespace

void Joystick::awake() {
  auto* bg = getComponent<hb::ui::Image>();
  hb::SceneObject* handleObject = object().child(handleChildIndex());
  auto* handle = handleObject ? handleObject->getComponent<hb::ui::Image>() : nullptr;
  auto* rt = getComponent<hb::CanvasRect>();
  if (!bg || !handle || !rt || !handle->getComponent<hb::CanvasRect>()) {
    hb::log::error(kindName(), " on '", object().name(),
                   "': needs an image on its object and on its handle child ", handleChildIndex(),
                   "; the joystick stays idle");
    return;
  }
  bgImage = bg;
  handleImage = handle;
  rect_ = rt;
  const Vec2 corner = rt->worldCorners()[3];
  // From here on the background's position is its bottom-right corner.
  rt->setPivot({1, 0});
  const Vec2 a = anchorCorner();
  rt->setAnchors(a, a);
  setRest(corner);
  ready_ = true;
}

hb::CanvasRect* Joystick::rect() const {
  return ready_ ? rect_.get() : getComponent<hb::CanvasRect>();
}

void Joystick::setRest(Vec2 p) {
  restCorner = p;
  setBackgroundPosition(p);
  if (auto* rt = rect()) restAnchored_ = rt->anchoredPosition();
  restScreen_ = screenSize();
}

hb::Vec2 Joystick::screenSize() const {
  const auto& input = engine().service<hb::InputService>();
  return {float(input.screenWidth()), float(input.screenHeight())};
}

Vec2 Joystick::restPlace() {
  auto* rt = rect();
  // The layout changes only with the screen's size.
  if (!ready_ || !rt || screenSize() == restScreen_) return restCorner;
  restScreen_ = screenSize();
  // Where the background would be at its rest place, read without moving it.
  const Vec2 now = rt->anchoredPosition();
  rt->setAnchoredPosition(restAnchored_);
  restCorner = rt->position();
  rt->setAnchoredPosition(now);
  return restCorner;
}

Vec2 Joystick::backgroundPosition() const {
  auto* rt = rect();
  return rt ? rt->position() : Vec2{};
}

Vec2 Joystick::backgroundSize() const {
  auto* rt = rect();
  if (!rt) return {};
  const auto c = rt->worldCorners();
  return {hb::distance(c[0], c[3]), hb::distance(c[0], c[1])};
}

void Joystick::setBackgroundPosition(Vec2 p) {
  if (auto* rt = rect()) {
    rt->setPosition(p);
    refreshCorners();
  }
}

Vec2 Joystick::clampToHalf(Vec2 p) const {
  const auto& input = engine().service<hb::InputService>();
  const int w = input.screenWidth(), h = input.screenHeight();
  const Vec2 s = backgroundSize();
  const Vec2 range = horizontalRange(s.x, w / 2, w);
  // hb::clamp tests the lower bound first, so a background taller than the screen sits at 0.
  return {hb::clamp(p.x, range.x, range.y), hb::clamp(p.y, 0, float(h) - s.y)};
}

bool Joystick::backgroundContains(Vec2 t) const {
  const Vec2 pos = backgroundPosition(), s = backgroundSize();
  return pos.x - s.x <= t.x && t.x <= pos.x && pos.y <= t.y && t.y <= pos.y + s.y;
}

void Joystick::refreshCorners() {
  auto* rt = rect();
  if (!rt) return;
  const auto c = rt->worldCorners();
  for (size_t i = 0; i < 4; ++i) worldCorners[i] = Vec3{c[i], 0};
}

void Joystick::OnDrag(Vec2 p, Vec2 d) {
  IsTouching = true;
  if (!ready_) return;
  auto* rt = rect();
  const auto local = rt ? rt->screenPointToLocal(p) : std::nullopt;
  // In the background's own units, like the finger's local point and the handle's offset.
  const Vec2 s = rt ? rt->size() : Vec2{};
  // A degenerate background has no inside to measure the finger against.
  if (!local || s.x == 0 || s.y == 0) return;

  // The finger's place in the background, -1..1 on each axis, 0 at the centre (the local
  // origin is the bottom-right corner).
  const Vec3 v{2 * local->x / s.x + 1, 2 * local->y / s.y - 1, 0};
  inputVector = rawVector = v;
  const Vec2 v2 = v.xy();
  if (v2.sqrMagnitude() > kClampSqr) {
    const Vec2 n = v2.normalized() * kClampLength;
    inputVector = {n.x, n.y, 0};
  }

  if (auto* handle = rectOf(handleImage)) {
    // A zero divisor would throw the handle to infinity: it then stays at its anchor.
    const Vec2 travel = joystickHandleDistance != 0
                            ? Vec2{inputVector.x * s.x / float(joystickHandleDistance),
                                   inputVector.y * s.y / float(joystickHandleDistance)}
                            : Vec2{};
    handle->setAnchoredPosition(travel);
  }

  const float rawSqr = rawVector.xy().sqrMagnitude();
  const float inSqr = inputVector.xy().sqrMagnitude();
  if (!joystickStaysInFixedPosition && rawSqr > inSqr)
    setBackgroundPosition(clampToHalf(backgroundPosition() + d));
}

void Joystick::OnPointerUp() {
  inputVector = {};
  if (auto* handle = rectOf(handleImage)) handle->setAnchoredPosition({});
  IsTouching = false;
}

Vec2 LeftJoystick::horizontalRange(float sx, int halfWidth, int) const {
  return {sx, float(halfWidth)};
}

Vec2 RightJoystick::horizontalRange(float sx, int halfWidth, int width) const {
  return {sx + float(halfWidth), float(width)};
}
