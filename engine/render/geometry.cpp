#include "engine/render/geometry.h"

#include <algorithm>

namespace hb::geom {

float signedArea(std::span<const Vec2> p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

namespace {

bool convex(std::span<const Vec2> p, float sign) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
    if (cross(b - a, c - b) * sign < -1e-7f) return false;
  }
  return true;
}

bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

} // namespace

void triangulate(std::span<const Vec2> p, std::vector<int>& out) {
  out.clear();
  const int n = int(p.size());
  if (n < 3) return;
  const float area = signedArea(p);
  if (std::abs(area) < 1e-9f) return;
  const float sign = area > 0 ? 1.0f : -1.0f;
  if (convex(p, sign)) {
    for (int i = 1; i + 1 < n; ++i) out.insert(out.end(), {0, i, i + 1});
    return;
  }
  // Ear clipping on a counter-clockwise index list.
  std::vector<int> idx(static_cast<size_t>(n), 0);
  for (int i = 0; i < n; ++i) idx[size_t(i)] = sign > 0 ? i : n - 1 - i;
  int guard = 0;
  while (idx.size() > 3 && guard < n * n) {
    ++guard;
    bool clipped = false;
    const size_t m = idx.size();
    for (size_t i = 0; i < m; ++i) {
      int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      Vec2 a = p[size_t(ia)], b = p[size_t(ib)], c = p[size_t(ic)];
      if (cross(b - a, c - b) <= 1e-9f) continue; // reflex or flat
      bool empty = true;
      for (size_t j = 0; j < m && empty; ++j) {
        int k = idx[j];
        if (k == ia || k == ib || k == ic) continue;
        if (inside(p[size_t(k)], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + long(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      // Self-intersecting or degenerate remainder: drop a flat vertex and go on.
      idx.erase(idx.begin());
    }
  }
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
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
  const float half = std::max((vertical ? size.y : size.x) * 0.5f - r, 0.0f);
  // Two caps; for a vertical capsule the top cap spans 0..180 degrees.
  for (int cap = 0; cap < 2; ++cap) {
    Vec2 centre = vertical ? Vec2{0, cap == 0 ? half : -half} : Vec2{cap == 0 ? half : -half, 0};
    float start = vertical ? (cap == 0 ? 0 : kPi) : (cap == 0 ? -kPi / 2 : kPi / 2);
    for (int i = 0; i <= seg; ++i) {
      float a = start + kPi * float(i) / float(seg);
      out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
  }
}

} // namespace hb::geom
