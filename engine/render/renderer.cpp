/*
 * Draws the scene's renderer components and overlays through SDL, into a window or an offscreen
 * image. render() and renderToImage() both call drawFrame(), which sets target_ and the view,
 * draws the sorted components with the camera's transform and then the overlays without it. Shape
 * functions build vertices in screen pixels with y up and pass them to submit(), which flips y for
 * SDL; text goes to SDL directly. Outside drawFrame() target_ is null and drawing calls do
 * nothing.
 */
#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/geometry.h"
#include "engine/render/png.h"
#include "engine/render/window.h"

namespace hb {

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr uint64_t kCacheFrames = 120; // unused textures are freed after this many frames

// Fonts are shared by every draw target; one TTF_Font per (path, pixel size).
struct Fonts {
  bool initTried = false, initOk = false;
  std::map<std::pair<std::string, int>, TTF_Font*> open;
  // A path that failed is not tried again at any size, so its error is logged once.
  std::map<std::string, bool> missing;
  ~Fonts() {
    for (auto& [k, f] : open) TTF_CloseFont(f);
    if (initOk) TTF_Quit();
  }
  // The font stays owned by this object; callers must not close it. Null when SDL_ttf or the font
  // is not available.
  TTF_Font* get(const std::string& path, int px) {
    if (!initTried) {
      initTried = true;
      initOk = TTF_Init() == 0;
      if (!initOk) log::error("text: SDL_ttf failed to start: ", TTF_GetError());
    }
    if (!initOk || missing.count(path)) return nullptr;
    auto key = std::make_pair(path, px);
    if (auto it = open.find(key); it != open.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) {
      log::error("text: font ", path, " cannot be opened (", TTF_GetError(),
                 "); text will not be drawn. Install fonts-dejavu-core or set HINGEBORN_FONT.");
      missing[path] = true;
      return nullptr;
    }
    open[key] = f;
    return f;
  }
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

// Rounds to whole pixels within 4..256: 12.4 gives 12, 12.5 gives 13 and 300 gives 256. Callers
// make up the difference by scaling with size / pixels.
int fontPixels(float size) { return std::clamp(int(size + 0.5f), 4, 256); }

SDL_Color sdlColor(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

} // namespace

// One place to draw to, with its own texture caches, because an SDL texture belongs to the
// renderer that made it. The window's target lasts until detachWindow(); renderToImage() makes one
// for a single frame, so its textures are uploaded anew for each image.
struct Renderer::Target {
  SDL_Renderer* sdl = nullptr;
  bool owned = false;
  uint64_t frame = 0;
  struct Tex {
    SDL_Texture* tex;
    uint64_t used;
  };
  struct Text {
    SDL_Texture* tex;
    int w, h;
    uint64_t used;
  };
  std::unordered_map<uint64_t, Tex> textures;
  std::unordered_map<std::string, Text> texts;
  std::vector<SDL_Vertex> verts;

  // Textures go before the renderer, since destroying an SDL renderer frees its textures as well.
  // A window's renderer is only borrowed and is left alone.
  ~Target() {
    for (auto& [k, t] : textures) SDL_DestroyTexture(t.tex);
    for (auto& [k, t] : texts) SDL_DestroyTexture(t.tex);
    if (owned && sdl) SDL_DestroyRenderer(sdl);
  }
  // An entry last used in frame 100 is kept in frame 220 and freed in frame 221, where the
  // difference is 121. Frames are those drawn to this target.
  void prune() {
    for (auto it = textures.begin(); it != textures.end();)
      if (frame - it->second.used > kCacheFrames) {
        SDL_DestroyTexture(it->second.tex);
        it = textures.erase(it);
      } else {
        ++it;
      }
    for (auto it = texts.begin(); it != texts.end();)
      if (frame - it->second.used > kCacheFrames) {
        SDL_DestroyTexture(it->second.tex);
        it = texts.erase(it);
      } else {
        ++it;
      }
  }
  // The cache goes by the texture's id and a hit does not look at the image again, so changed
  // pixels need a new id to show at once. Null for an empty image or a failed creation.
  SDL_Texture* upload(const Texture& t) {
    if (auto it = textures.find(t.id()); it != textures.end()) {
      it->second.used = frame;
      return it->second.tex;
    }
    const Image& img = t.image();
    if (img.empty()) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         img.width, img.height);
    if (!tex) {
      log::warnOnce("render.texture", "render: cannot create a texture: ", SDL_GetError());
      return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    textures[t.id()] = {tex, frame};
    return tex;
  }
};

Renderer::Renderer(Engine& e) : Service(e) {
  if (const char* f = std::getenv("HINGEBORN_FONT"); f && *f)
    fontPath_ = f;
  else
    fontPath_ = kDefaultFont;
}

// Defined here because deleting a Target through its unique_ptr needs the complete type.
Renderer::~Renderer() = default;

// The old target is dropped first, so a window without a renderer leaves nothing attached and
// render() returns at once.
void Renderer::attachWindow(Window& w) {
  detachWindow();
  if (!w.sdlRenderer()) {
    log::error("render: the window has no renderer; drawing nothing");
    return;
  }
  window_ = &w;
  windowTarget_ = std::make_unique<Target>();
  windowTarget_->sdl = w.sdlRenderer();
}

void Renderer::detachWindow() {
  // Destroys textures made on the window's renderer, so this has to run while that renderer still
  // exists.
  windowTarget_.reset();
  window_ = nullptr;
}

// During a frame this is the size of the view being drawn, so a camera asked from draw() or an
// overlay fits a screenshot as well as the window. Between frames the window's size counts, or the
// virtual size when there is no window or it has no area.
Vec2 Renderer::screenSize() const {
  if (target_) return {float(viewW_), float(viewH_)};
  if (window_) {
    Vec2 s = window_->size();
    if (s.x > 0 && s.y > 0) return s;
  }
  return {float(virtualW_), float(virtualH_)};
}

void Renderer::setVirtualScreenSize(int w, int h) {
  virtualW_ = std::max(w, 1);
  virtualH_ = std::max(h, 1);
}

// An active camera tagged MainCamera wins wherever it stands in the list; otherwise the first
// active one is taken. Null when none is active.
Camera* Renderer::mainCamera() const {
  Camera* first = nullptr;
  for (Camera* c : engine().findAll<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->object().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

void Renderer::render() {
  if (!window_ || !windowTarget_) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(windowTarget_->sdl, &w, &h);
  if (w <= 0 || h <= 0) return;
  drawFrame(*windowTarget_, w, h);
  SDL_RenderPresent(windowTarget_->sdl);
}

// Needs no window. The size is clamped to 1..8192 each way, so the image can differ from what was
// asked for.
Image Renderer::renderToImage(int width, int height) {
  width = std::clamp(width, 1, 8192);
  height = std::clamp(height, 1, 8192);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    log::error("render: cannot create an offscreen surface: ", SDL_GetError());
    return {};
  }
  Image img;
  {
    // The block ends t, and with it the software renderer, before the surface it draws into is
    // freed.
    Target t;
    t.sdl = SDL_CreateSoftwareRenderer(surface);
    t.owned = true;
    if (!t.sdl) {
      log::error("render: cannot create the software renderer: ", SDL_GetError());
    } else {
      drawFrame(t, width, height);
      // SDL queues drawing commands; without the flush the pixels read below could lack some of
      // them.
      SDL_RenderFlush(t.sdl);
      img = Image(width, height);
      SDL_LockSurface(surface);
      for (int y = 0; y < height; ++y)
        std::memcpy(&img.rgba[size_t(y) * size_t(width) * 4],
                    static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch,
                    size_t(width) * 4);
      SDL_UnlockSurface(surface);
    }
  }
  SDL_FreeSurface(surface);
  return img;
}

bool Renderer::saveScreenshot(const std::string& path, int width, int height) {
  Image img = renderToImage(width, height);
  if (img.empty()) return false;
  return writePng(path, img);
}

int Renderer::addOverlay(Overlay fn, int order) {
  int id = nextOverlayId_++;
  // upper_bound places the new entry after those of equal order, so equal orders run in the order
  // they were added and the list stays sorted for the next search.
  auto pos = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                              [](int o, const OverlayEntry& e) { return o < e.order; });
  overlays_.insert(pos, OverlayEntry{id, order, std::move(fn)});
  return id;
}

void Renderer::removeOverlay(int id) {
  std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

void Renderer::drawFrame(Target& t, int width, int height) {
  ++t.frame;
  // Drawing calls work from here on; each way out of the function has to set this back to null.
  target_ = &t;
  viewW_ = width;
  viewH_ = height;
  drawCalls_ = 0;
  SDL_RenderSetClipRect(t.sdl, nullptr);
  SDL_SetRenderDrawBlendMode(t.sdl, SDL_BLENDMODE_BLEND);

  Camera* cam = mainCamera();
  Color bg = cam ? cam->backgroundColor : Color::black();
  SDL_SetRenderDrawColor(t.sdl, toByte(bg.r), toByte(bg.g), toByte(bg.b), 255);
  SDL_RenderClear(t.sdl);
  // The frame shows the background alone: overlays and the pruning of textures are skipped too.
  if (engine().sceneJustLoaded()) { // nothing of the new scene is ready to show
    lastDrawCalls_ = drawCalls_;
    target_ = nullptr;
    return;
  }

  // Without a camera only the overlays are drawn. The pose is copied, so the whole pass uses one
  // view even if a component moves the camera.
  if (cam) {
    camPos_ = cam->object().position2();
    camRot_ = cam->object().rotation();
    ppu_ = float(height) / (2 * std::max(cam->orthographicSize, 1e-4f));
    const float camZ = cam->object().position().z;
    struct Item {
      RendererComponent* c;
      float z;
      size_t seq;
    };
    std::vector<Item> items;
    auto all = engine().findAll<RendererComponent>();
    items.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
      RendererComponent* c = all[i];
      if (!c->enabled()) continue;
      float z = c->object().position().z;
      if (z < camZ) continue; // behind the camera
      items.push_back({c, z, i});
    }
    // Later items cover earlier ones. Layer decides first, then order, then depth with the
    // farthest first: of z = 3 and z = 1, the one at 1 ends up on top. Full ties keep the order of
    // findAll().
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.c->sortingLayer != b.c->sortingLayer) return a.c->sortingLayer < b.c->sortingLayer;
      if (a.c->sortingOrder != b.c->sortingOrder) return a.c->sortingOrder < b.c->sortingOrder;
      return a.z > b.z;
    });
    for (auto& it : items) it.c->draw(*this);
  }

  // Overlays get no camera pose and a scale of 1, so worldToScreen() then only adds half the view
  // size.
  camPos_ = {};
  camRot_ = 0;
  ppu_ = 1;
  // Overlays may add or remove overlays: iterate over a copy of the ids.
  std::vector<int> ids;
  for (auto& o : overlays_) ids.push_back(o.id);
  for (int id : ids) {
    // Looked up again because an earlier overlay may have removed it. One added during this loop
    // is not in ids and first runs in the next frame.
    auto it = std::find_if(overlays_.begin(), overlays_.end(),
                           [id](const OverlayEntry& e) { return e.id == id; });
    if (it == overlays_.end()) continue;
    Overlay fn = it->fn; // the entry may go away during the call
    SDL_RenderSetClipRect(t.sdl, nullptr);
    fn(*this);
  }
  SDL_RenderSetClipRect(t.sdl, nullptr);
  t.prune();
  lastDrawCalls_ = drawCalls_;
  target_ = nullptr;
}

// At 60 pixels per unit in an 800 x 600 view, a point 2 units right of an unrotated camera lands
// at (120 + 400, 0 + 300) = (520, 300).
Vec2 Renderer::worldToScreen(Vec2 world) const {
  Vec2 v = rotate(world - camPos_, -camRot_);
  return v * ppu_ + Vec2{float(viewW_) * 0.5f, float(viewH_) * 0.5f};
}

// Compares the bounding box of the points with the view, so it can be true for a shape that itself
// misses the view. margin widens the view on each side, in pixels.
bool Renderer::visible(std::span<const Vec2> pts, float margin) const {
  if (pts.empty()) return false;
  Vec2 lo = pts[0], hi = pts[0];
  for (Vec2 p : pts) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return hi.x >= -margin && hi.y >= -margin && lo.x <= float(viewW_) + margin &&
         lo.y <= float(viewH_) + margin;
}

void Renderer::submit(std::span<const Vertex> v, std::span<const int> idx, const Texture* tex) {
  if (!target_ || v.empty()) return;
  SDL_Texture* st = tex ? target_->upload(*tex) : nullptr;
  // Going on with a null texture would fill the shape with plain colour.
  if (tex && !st) return;
  auto& sv = target_->verts;
  sv.resize(v.size());
  const float h = float(viewH_);
  for (size_t i = 0; i < v.size(); ++i) {
    // y runs up here and down in SDL: in a view 600 pixels high, 100 becomes 500.
    sv[i].position = {v[i].pos.x, h - v[i].pos.y};
    sv[i].color = sdlColor(v[i].color);
    sv[i].tex_coord = {v[i].uv.x, v[i].uv.y};
  }
  SDL_RenderGeometry(target_->sdl, st, sv.data(), int(sv.size()),
                     idx.empty() ? nullptr : idx.data(), int(idx.size()));
  ++drawCalls_;
}

void Renderer::drawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                            const Texture* texture) {
  if (!target_) return;
  for (int i : indices)
    if (i < 0 || size_t(i) >= vertices.size()) {
      log::warnOnce("render.geometry", "render: geometry index out of range; not drawn");
      return;
    }
  // Only whole triangles are drawn; without indices the vertices are taken three at a time, so 7
  // of them draw nothing.
  if (indices.empty() && vertices.size() % 3 != 0) return;
  if (!indices.empty() && indices.size() % 3 != 0) return;
  submit(vertices, indices, texture);
}

void Renderer::fillRect(Vec2 min, Vec2 size, Color c) {
  if (!target_) return;
  Vertex v[4] = {{min, c, {}},
                 {{min.x + size.x, min.y}, c, {}},
                 {min + size, c, {}},
                 {{min.x, min.y + size.y}, c, {}}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  submit(v, idx, nullptr);
}

void Renderer::drawRect(Vec2 min, Vec2 size, Color c, float thickness) {
  Vec2 pts[4] = {min, {min.x + size.x, min.y}, min + size, {min.x, min.y + size.y}};
  drawPolygon(pts, c, thickness, true);
}

namespace {
// More segments for larger circles: radius 2 gives 11, raised to 12; 10 gives 16; 200 gives 130,
// cut to 72.
int circleSegments(float radiusPx) { return std::clamp(int(radiusPx * 0.6f) + 10, 12, 72); }
} // namespace

void Renderer::fillCircle(Vec2 centre, float radius, Color c) {
  if (!target_ || radius <= 0) return;
  const int n = circleSegments(radius);
  scratch_.clear();
  scratchIdx_.clear();
  scratch_.push_back({centre, c, {}});
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * float(i) / float(n);
    scratch_.push_back({{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, c, {}});
    // The modulo closes the fan: with 12 segments the last triangle is 0, 12, 1.
    scratchIdx_.insert(scratchIdx_.end(), {0, 1 + i, 1 + (i + 1) % n});
  }
  submit(scratch_, scratchIdx_, nullptr);
}

void Renderer::drawCircle(Vec2 centre, float radius, Color c, float thickness) {
  if (!target_ || radius <= 0) return;
  std::vector<Vec2> pts;
  geom::circlePoints(centre, radius, circleSegments(radius), pts);
  drawPolygon(pts, c, thickness, true);
}

void Renderer::fillPolygon(std::span<const Vec2> points, Color c) {
  if (!target_ || points.size() < 3) return;
  std::vector<int> tris;
  geom::triangulate(points, tris);
  if (tris.empty()) return;
  scratch_.clear();
  // Points that triangulate() dropped are sent as well, because its indices count in the full
  // list.
  for (Vec2 p : points) scratch_.push_back({p, c, {}});
  submit(scratch_, tris, nullptr);
}

void Renderer::drawPolygon(std::span<const Vec2> points, Color c, float thickness, bool closed) {
  if (!target_ || points.size() < 2) return;
  const size_t n = points.size();
  const size_t edges = closed ? n : n - 1;
  const float half = std::max(thickness, 1.0f) * 0.5f;
  scratch_.clear();
  scratchIdx_.clear();
  // One quad per edge, extended by half the width at both ends so corners close.
  for (size_t i = 0; i < edges; ++i) {
    Vec2 a = points[i], b = points[(i + 1) % n];
    Vec2 d = (b - a).normalized();
    if (d.sqrMagnitude() == 0) continue;
    Vec2 nrm{-d.y * half, d.x * half};
    Vec2 ea = a - d * half, eb = b + d * half;
    // Counted from the vertices so far, not from i, because edges without a direction are skipped.
    int base = int(scratch_.size());
    scratch_.push_back({ea + nrm, c, {}});
    scratch_.push_back({eb + nrm, c, {}});
    scratch_.push_back({eb - nrm, c, {}});
    scratch_.push_back({ea - nrm, c, {}});
    scratchIdx_.insert(scratchIdx_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  submit(scratch_, scratchIdx_, nullptr);
}

void Renderer::drawLine(Vec2 a, Vec2 b, Color c, float width) {
  drawLine(a, b, c, c, width, width);
}

// Each end has its own width, at least one pixel, and its own colour. The ends are cut flat at a
// and b, without the extension drawPolygon() adds.
void Renderer::drawLine(Vec2 a, Vec2 b, Color ca, Color cb, float wa, float wb) {
  if (!target_) return;
  Vec2 d = (b - a).normalized();
  if (d.sqrMagnitude() == 0) return;
  Vec2 n{-d.y, d.x};
  float ha = std::max(wa, 1.0f) * 0.5f, hb = std::max(wb, 1.0f) * 0.5f;
  Vertex v[4] = {
      {a + n * ha, ca, {}}, {b + n * hb, cb, {}}, {b - n * hb, cb, {}}, {a - n * ha, ca, {}}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  submit(v, idx, nullptr);
}

void Renderer::drawTexture(const Texture& t, Vec2 min, Vec2 size, Color tint, float rotationDeg,
                           bool flipX, bool flipY) {
  if (!target_) return;
  Vec2 centre = min + size * 0.5f;
  Vec2 h = size * 0.5f;
  Vec2 corner[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  // uv: texture rows run top to bottom, screen y runs up.
  Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  Vertex v[4];
  // Flips change the texture coordinates and not the corners, so the picture is mirrored first and
  // the result is turned about its centre.
  for (int i = 0; i < 4; ++i) {
    Vec2 u = uv[i];
    if (flipX) u.x = 1 - u.x;
    if (flipY) u.y = 1 - u.y;
    v[i] = {centre + rotate(corner[i], rotationDeg), tint, u};
  }
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  submit(v, idx, &t);
}

bool Renderer::fontAvailable() { return fonts().get(fontPath_, 16) != nullptr; }

void Renderer::setFontPath(std::string path) { fontPath_ = std::move(path); }

// Needs no target, so it also works between frames. Size 300 is measured with the 256 pixel font
// and multiplied by 300 / 256. Zero for empty text or without a font.
Vec2 Renderer::measureText(std::string_view text, float size) {
  if (text.empty()) return {};
  TTF_Font* f = fonts().get(fontPath_, fontPixels(size));
  if (!f) return {};
  int w = 0, h = 0;
  std::string s(text);
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return {};
  // drawText stretches the whole-pixel font's text to the exact size.
  const float k = size / float(fontPixels(size));
  return {float(w) * k, float(h) * k};
}

void Renderer::drawText(std::string_view text, Vec2 pos, float size, Color c, Vec2 pivot) {
  if (!target_ || text.empty() || size <= 0 || c.a <= 0) return;
  const int px = fontPixels(size);
  TTF_Font* f = fonts().get(fontPath_, px);
  if (!f) return;
  // The separator keeps size 12 with text "34" apart from size 123 with text "4".
  std::string key = std::to_string(px) + '\x1f' + std::string(text);
  Target& t = *target_;
  auto it = t.texts.find(key);
  if (it == t.texts.end()) {
    // Rendered in white, so one cached texture serves every colour; c tints it through the
    // vertices.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, key.c_str() + key.find('\x1f') + 1,
                                            SDL_Color{255, 255, 255, 255});
    if (!s) return;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(t.sdl, s);
    int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!tex) return;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    it = t.texts.emplace(key, Target::Text{tex, w, h, t.frame}).first;
  }
  it->second.used = t.frame;
  // Scale the cached texture to the exact size asked for.
  float scale = size / float(px);
  float w = float(it->second.w) * scale, h = float(it->second.h) * scale;
  // pos is where the pivot lands: a text 100 pixels wide with pivot x = 0.5 starts 50 pixels to
  // the left of it.
  Vec2 min = pos - Vec2{w * pivot.x, h * pivot.y};
  Vertex v[4] = {{min, c, {0, 1}},
                 {{min.x + w, min.y}, c, {1, 1}},
                 {{min.x + w, min.y + h}, c, {1, 0}},
                 {{min.x, min.y + h}, c, {0, 0}}};
  auto& sv = t.verts;
  sv.resize(4);
  for (int i = 0; i < 4; ++i) {
    sv[size_t(i)].position = {v[i].pos.x, float(viewH_) - v[i].pos.y};
    sv[size_t(i)].color = sdlColor(c);
    sv[size_t(i)].tex_coord = {v[i].uv.x, v[i].uv.y};
  }
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(t.sdl, it->second.tex, sv.data(), 4, idx, 6);
  ++drawCalls_;
}

// Takes a corner and a size with y up, while SDL wants the top edge with y down: in a view 600
// pixels high, min.y 100 and height 50 give 450. drawFrame() lifts the clip before each overlay
// but not between components, so a component has to lift its own.
void Renderer::setClip(std::optional<std::pair<Vec2, Vec2>> r) {
  if (!target_) return;
  if (!r) {
    SDL_RenderSetClipRect(target_->sdl, nullptr);
    return;
  }
  auto [min, size] = *r;
  SDL_Rect rect{int(std::floor(min.x)), int(std::floor(float(viewH_) - (min.y + size.y))),
                int(std::ceil(size.x)), int(std::ceil(size.y))};
  if (rect.w <= 0 || rect.h <= 0) rect = {0, 0, 0, 0};
  SDL_RenderSetClipRect(target_->sdl, &rect);
}

} // namespace hb
