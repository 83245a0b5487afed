#pragma once
// The renderer service: draws the world through the main camera, then the screen overlays
// (the canvas), to the window or to an offscreen image. With no window (headless) every
// renderer component keeps its state and nothing is drawn.
//
// Screen space, used by the immediate drawing API below and by Camera::worldToScreen: pixels,
// origin at the bottom-left corner of the view, y up. screenSize() is the window's drawable
// size, or the virtual size (1280 x 720 unless set) when there is no window.
//
// Frame order of one draw: clear with the camera's background colour; every enabled
// RendererComponent on an active object, sorted by sortingLayer, then sortingOrder, then z
// (larger z is farther, drawn first), creation order last; objects whose z is below the
// camera's z are skipped; then the overlays in ascending order (then registration order).
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/render/texture.h"

namespace hb {

class Camera;
class Renderer;
class Window;

// A vertex of drawGeometry, in screen space; uv in [0, 1] over the texture (top-left origin).
struct Vertex {
  Vec2 pos;
  Color color = Color::white();
  Vec2 uv;
};

// Base of every component the renderer draws. The component's enabled flag shows or hides it.
class RendererComponent : public Component {
public:
  int sortingLayer = 0; // drawn in ascending order
  int sortingOrder = 0; // within a layer, ascending
  // Called only while a frame is being drawn to a target.
  virtual void draw(Renderer& r) = 0;
};

class Renderer : public Service {
public:
  explicit Renderer(Engine& e);
  ~Renderer() override;

  // Draw targets. Without a window, render() draws nothing.
  void attachWindow(Window& w);
  void detachWindow();
  bool hasWindow() const { return window_ != nullptr; }
  // Size of the view in pixels (window drawable size, or the virtual size).
  Vec2 screenSize() const;
  void setVirtualScreenSize(int w, int h);

  // The camera the world is drawn through: the first enabled Camera on an active object
  // tagged "MainCamera", else the first enabled Camera; null if none.
  Camera* mainCamera() const;

  // Service hook: draws a frame to the window and presents it.
  void render() override;
  // Draws one frame offscreen with SDL's software renderer (works headless).
  Image renderToImage(int width, int height);
  // renderToImage then writePng. False (and logged) on failure.
  bool saveScreenshot(const std::string& path, int width, int height);

  // Screen overlays, drawn after the world each frame (the canvas registers one).
  using Overlay = std::function<void(Renderer&)>;
  int addOverlay(Overlay fn, int order = 0); // returns an id for removeOverlay
  void removeOverlay(int id);

  // --- Immediate drawing, screen space (see the top of this file). -------------------------
  // Calls outside a frame being drawn (or headless) do nothing.
  bool drawing() const { return target_ != nullptr; }
  void fillRect(Vec2 min, Vec2 size, Color c);
  void drawRect(Vec2 min, Vec2 size, Color c, float thickness = 1);
  void fillCircle(Vec2 centre, float radius, Color c);
  void drawCircle(Vec2 centre, float radius, Color c, float thickness = 1);
  // Any simple polygon (convex or not), either winding.
  void fillPolygon(std::span<const Vec2> points, Color c);
  void drawPolygon(std::span<const Vec2> points, Color c, float thickness = 1, bool closed = true);
  void drawLine(Vec2 a, Vec2 b, Color c, float width = 1);
  void drawLine(Vec2 a, Vec2 b, Color ca, Color cb, float widthA, float widthB);
  // A texture stretched over the rectangle (min is its bottom-left corner), tinted, rotated
  // about the rectangle's centre (degrees, counter-clockwise).
  void drawTexture(const Texture& t, Vec2 min, Vec2 size, Color tint = Color::white(),
                   float rotationDeg = 0, bool flipX = false, bool flipY = false);
  // Triangles; indices may be empty (then every three vertices make one).
  void drawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                    const Texture* texture = nullptr);
  // Text of a pixel height; pivot places pos within the text's box ((0, 0) bottom-left,
  // (0.5, 0.5) centre). Without a font nothing is drawn (logged once).
  void drawText(std::string_view text, Vec2 pos, float size, Color c, Vec2 pivot = {0, 0});
  // Size in pixels of the text's box as drawText draws it; zero without a font.
  Vec2 measureText(std::string_view text, float size);
  // Restricts drawing to a screen rectangle until cleared (nullopt).
  void setClip(std::optional<std::pair<Vec2, Vec2>> minAndSize);

  // World to screen through the camera of the frame being drawn (identity-free helpers for
  // the renderer components). Valid while drawing().
  Vec2 worldToScreen(Vec2 world) const;
  float pixelsPerUnit() const { return ppu_; }
  // Whether any of the screen points' bounding box (grown by margin pixels) meets the view.
  bool visible(std::span<const Vec2> screenPoints, float margin = 0) const;

  // Font file: HINGEBORN_FONT, else this setting (default DejaVuSans from fonts-dejavu-core).
  void setFontPath(std::string path);
  const std::string& fontPath() const { return fontPath_; }
  // True once a font has been opened for drawing; false when it is missing.
  bool fontAvailable();

  // Primitives drawn in the last frame (0 when headless).
  int lastFrameDrawCalls() const { return lastDrawCalls_; }

  struct Target; // one SDL renderer with its texture caches (renderer.cpp)

private:
  void drawFrame(Target& t, int width, int height);
  void submit(std::span<const Vertex> v, std::span<const int> idx, const Texture* tex);

  struct OverlayEntry {
    int id;
    int order;
    Overlay fn;
  };

  Window* window_ = nullptr;
  std::unique_ptr<Target> windowTarget_;
  Target* target_ = nullptr; // set while a frame is drawn
  int viewW_ = 1280, viewH_ = 720;
  int virtualW_ = 1280, virtualH_ = 720;
  Vec2 camPos_{};
  float camRot_ = 0;
  float ppu_ = 1;
  std::vector<OverlayEntry> overlays_;
  int nextOverlayId_ = 1;
  std::string fontPath_;
  int drawCalls_ = 0, lastDrawCalls_ = 0;
  std::vector<Vertex> scratch_;
  std::vector<int> scratchIdx_;
};

} // namespace hb
