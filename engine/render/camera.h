#pragma once
// Orthographic camera on its object: the view is centred on the object's position, rotated with
// it, and orthographicSize world units tall from the centre to the top edge. Objects whose z is
// below the camera's z are behind it and not drawn.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace hb {

class Camera : public Component {
public:
  float orthographicSize = 5; // half the view height in world units
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

  // View size in pixels (the renderer's screen size).
  Vec2 pixelSize() const;
  float aspect() const;
  // World units per pixel and back.
  float pixelsPerUnit() const;
  // Screen space: pixels, origin bottom-left, y up.
  Vec2 worldToScreen(Vec2 world) const;
  Vec2 worldToScreen(Vec3 world) const { return worldToScreen(world.xy()); }
  // The world point under a screen point, on the plane z = 0.
  Vec3 screenToWorld(Vec2 screen) const;
  // Viewport space: (0, 0) bottom-left, (1, 1) top-right.
  Vec2 worldToViewport(Vec2 world) const;
  Vec3 viewportToWorld(Vec2 viewport) const;
  // Half extents of the view in world units.
  Vec2 halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }
  // Whether an object at depth z is in front of the camera (drawn).
  bool inFront(float z) const;
};

} // namespace hb
