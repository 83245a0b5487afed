#pragma once
// The layout screen of every game canvas. Canvases are laid out in units of a 1280 x 720 screen
// and scale with the screen's height, so on any screen the controls, buttons and labels keep
// their share of its height (a wider screen only gets more room at the sides).
#include "engine/core/math.h"
#include "engine/ui/canvas.h"

namespace content {

inline constexpr hb::Vec2 kCanvasReference{1280, 720};
inline constexpr float kCanvasMatchHeight = 1; // 0 would follow the width, 1 follows the height

inline void scaleWithScreen(hb::Canvas& canvas) {
  canvas.setReferenceResolution(kCanvasReference, kCanvasMatchHeight);
}

} // namespace content
