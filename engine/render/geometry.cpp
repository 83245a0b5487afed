/*
 * Turns outlines into triangle indices and builds the outlines of circles and capsules.
 * triangulate() first thins the outline, then uses the signed area to put the indices in
 * counter-clockwise order, and ends with a fan for convex shapes or ear clipping for the rest. The
 * indices it gives refer to the caller's points, not to the thinned list.
 */
#include "engine/render/geometry.h"

#include <algorithm>

namespace hb::geom {

// Half the sum of the edge cross products: the square (0,0), (1,0), (1,1), (0,1) gives (0 + 1 + 1
// + 0) / 2 = 1, and -1 in reverse order.
float signedArea(std::span<const Vec2> p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

namespace {

// sign is the outline's winding, so good turns come out positive either way round; the small
// tolerance lets nearly straight corners pass.
bool convex(std::span<const Vec2> p, float sign) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
    if (cross(b - a, c - b) * sign < -1e-7f) return false;
  }
  return true;
}

// Needs a, b, c counter-clockwise. A point on an edge counts as inside.
bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

} // namespace

void triangulate(std::span<const Vec2> p, std::vector<int>& out) {
  out.clear();
  const int n = int(p.size());
  if (n < 3) return;
  // Drop repeated points, and vertices where the outline goes straight on or turns back on
  // itself (zero-width spikes): they carry no area and would block every ear.
  std::vector<int> idx;
  idx.reserve(size_t(n));
  for (int i = 0; i < n; ++i) idx.push_back(i);
  auto degenerate = [&](size_t i) {
    const size_t m = idx.size();
    Vec2 a = p[size_t(idx[(i + m - 1) % m])], b = p[size_t(idx[i])],
         c = p[size_t(idx[(i + 1) % m])];
    Vec2 ab = b - a, bc = c - b;
    // Measured against the longer edge, so the straightness test does not depend on the outline's
    // scale.
    float scale = std::max(ab.sqrMagnitude(), bc.sqrMagnitude());
    return ab.sqrMagnitude() < 1e-12f || std::abs(cross(ab, bc)) <= 1e-6f * scale;
  };
  // Removing a vertex gives its neighbours new edges, so passes repeat until one removes nothing.
  for (bool again = true; again && idx.size() >= 3;) {
    again = false;
    for (size_t i = 0; i < idx.size() && idx.size() >= 3;) {
      if (degenerate(i)) {
        idx.erase(idx.begin() + long(i));
        again = true;
      } else {
        ++i;
      }
    }
  }
  if (idx.size() < 3) return;
  std::vector<Vec2> q;
  for (int i : idx) q.push_back(p[size_t(i)]);
  const float area = signedArea(q);
  if (std::abs(area) < 1e-9f) return;
  if (area < 0) std::reverse(idx.begin(), idx.end());
  // q keeps the caller's order even when idx was just reversed, hence the sign.
  if (convex(q, area > 0 ? 1.0f : -1.0f)) {
    for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return;
  }
  // Ear clipping on the counter-clockwise index list.
  while (idx.size() > 3) {
    const size_t m = idx.size();
    size_t best = m;
    for (size_t i = 0; i < m && best == m; ++i) {
      int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      Vec2 a = p[size_t(ia)], b = p[size_t(ib)], c = p[size_t(ic)];
      if (cross(b - a, c - b) <= 0) continue; // reflex
      bool empty = true;
      for (size_t j = 0; j < m && empty; ++j) {
        int k = idx[j];
        if (k == ia || k == ib || k == ic) continue;
        Vec2 v = p[size_t(k)];
        // Another index at the same position as a corner would count as inside and block the ear.
        if (v == a || v == b || v == c) continue;
        if (inside(v, a, b, c)) empty = false;
      }
      if (empty) best = i;
    }
    if (best == m) {
      // Self-intersecting remainder: take the most convex corner so the fill stays close.
      float most = -1e30f;
      for (size_t i = 0; i < m; ++i) {
        Vec2 a = p[size_t(idx[(i + m - 1) % m])], b = p[size_t(idx[i])],
             c = p[size_t(idx[(i + 1) % m])];
        if (float k = cross(b - a, c - b); k > most) most = k, best = i;
      }
      // No corner turns left any more: stop with the triangles found so far.
      if (most <= 0) return;
    }
    out.insert(out.end(), {idx[(best + m - 1) % m], idx[best], idx[(best + 1) % m]});
    idx.erase(idx.begin() + long(best));
  }
  out.insert(out.end(), {idx[0], idx[1], idx[2]});
}

void circlePoints(Vec2 c, float r, int segments, std::vector<Vec2>& out) {
  out.clear();
  segments = std::max(segments, 3);
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * float(i) / float(segments);
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
}

void capsulePoints(Vec2 size, int seg, std::vector<Vec2>& out) {
  out.clear();
  seg = std::max(seg, 2);
  const bool vertical = size.y >= size.x;
  const float r = (vertical ? size.x : size.y) * 0.5f;
  // Distance from the middle to each cap's centre: a 2 x 6 box has r = 1 and half = 2. A square
  // box gives 0, and the capsule becomes a circle.
  const float half = std::max((vertical ? size.y : size.x) * 0.5f - r, 0.0f);
  // Two caps; for a vertical capsule the top cap spans 0..180 degrees.
  for (int cap = 0; cap < 2; ++cap) {
    Vec2 centre = vertical ? Vec2{0, cap == 0 ? half : -half} : Vec2{cap == 0 ? half : -half, 0};
    float start = vertical ? (cap == 0 ? 0 : kPi) : (cap == 0 ? -kPi / 2 : kPi / 2);
    // Both ends of the arc are included, seg + 1 points per cap; the straight sides are the steps
    // from one cap to the other.
    for (int i = 0; i <= seg; ++i) {
      float a = start + kPi * float(i) / float(seg);
      out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
  }
}

} // namespace hb::geom
