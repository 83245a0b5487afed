/*
 * Builds shared sprite descriptions and turns them into screen geometry. The factories fill in a
 * shape and its size; localShape expands that into points around the pivot, and worldOutline
 * carries them through the object's transform. Drawing starts from that same world outline,
 * projects it to the screen, culls it, then submits either a textured quad or a filled polygon
 * with an optional outline.
 */
#include "engine/render/sprite_view.h"

#include "engine/core/scene_object.h"
#include "engine/render/geometry.h"

namespace hb {

SpritePtr Sprite::box(Vec2 size, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->shape = SpriteShape::Box;
  s->size = size;
  return s;
}

SpritePtr Sprite::circle(float diameter, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->shape = SpriteShape::Circle;
  s->size = {diameter, diameter};
  return s;
}

SpritePtr Sprite::capsule(Vec2 size, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->shape = SpriteShape::Capsule;
  s->size = size;
  return s;
}

SpritePtr Sprite::polygonShape(std::vector<Vec2> points, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->shape = SpriteShape::Polygon;
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Without this check an empty list would leave lo and hi at their sentinels and give a huge
  // negative size.
  s->size = points.empty() ? Vec2{} : hi - lo;
  s->polygon = std::move(points);
  return s;
}

SpritePtr Sprite::fromTexture(TexturePtr t, float pixelsPerUnit, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->shape = SpriteShape::Texture;
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  // A 200 x 50 texture at 100 pixels per unit becomes 2 x 0.5 units; a null texture keeps the
  // default size. The size must be read before t is moved from below.
  if (t) s->size = {float(t->width()) / ppu, float(t->height()) / ppu};
  s->texture = std::move(t);
  return s;
}

namespace {

// The sprite's outline in its own space (pivot at the origin).
void localShape(const Sprite& s, std::vector<Vec2>& out) {
  // Offset from pivot to box centre: size (2, 1) with pivot (0, 0) gives (1, 0.5), and the default
  // pivot gives zero. Polygon points ignore it and are used as given.
  Vec2 centre = Vec2{(0.5f - s.pivot.x) * s.size.x, (0.5f - s.pivot.y) * s.size.y};
  switch (s.shape) {
  case SpriteShape::Circle:
    geom::circlePoints(centre, s.size.x * 0.5f, 32, out);
    break;
  case SpriteShape::Capsule:
    geom::capsulePoints(s.size, 10, out);
    for (Vec2& p : out) p += centre;
    break;
  case SpriteShape::Polygon:
    out = s.polygon;
    break;
  case SpriteShape::Box:
  case SpriteShape::Texture: {
    Vec2 h = s.size * 0.5f;
    out = {centre + Vec2{-h.x, -h.y}, centre + Vec2{h.x, -h.y}, centre + h,
           centre + Vec2{-h.x, h.y}};
    break;
  }
  }
}

} // namespace

std::vector<Vec2> SpriteView::worldOutline() const {
  std::vector<Vec2> pts;
  if (!sprite) return pts;
  localShape(*sprite, pts);
  const SceneObject& o = object();
  const Vec2 scale = o.lossyScale();
  const float rot = o.rotation();
  const Vec2 pos = o.position2();
  for (Vec2& p : pts) {
    // The offset is added before the flip, so flipping mirrors it too: x = 1 with offset 0.5 and
    // flipX becomes -1.5, then -3 at scale 2. Rotation follows scaling, and position comes last.
    Vec2 q = p + offset;
    if (flipX) q.x = -q.x;
    if (flipY) q.y = -q.y;
    q = {q.x * scale.x, q.y * scale.y};
    p = pos + rotate(q, rot);
  }
  return pts;
}

void SpriteView::draw(Renderer& r) {
  if (!sprite || color.a <= 0) return;
  std::vector<Vec2> pts = worldOutline();
  if (pts.size() < 3) return;
  for (Vec2& p : pts) p = r.worldToScreen(p);
  if (!r.visible(pts, 2 * outlineWidth * r.pixelsPerUnit() + 2)) return;
  if (sprite->shape == SpriteShape::Texture) {
    if (!sprite->texture) return;
    // pts are bottom-left, bottom-right, top-right, top-left of the (possibly flipped) box.
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {pts[size_t(i)], color, uv[i]};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    r.drawGeometry(v, idx, sprite->texture.get());
    return;
  }
  if (outlineWidth > 0 && outlineColor.a > 0) {
    // Centred on the edge and twice as wide, so the part outside the fill is outlineWidth.
    Color oc = outlineColor;
    oc.a *= color.a;
    r.drawPolygon(pts, oc, 2 * outlineWidth * r.pixelsPerUnit(), true);
  }
  // Filled after the outline so that it covers the stroke's inner half.
  r.fillPolygon(pts, color);
}

} // namespace hb
