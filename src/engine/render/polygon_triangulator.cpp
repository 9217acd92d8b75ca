#include "engine/render/polygon_triangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

struct Pt {
  double x, y;
  std::uint32_t index;  // into the caller's concatenated points
};

double Cross(const Pt& o, const Pt& a, const Pt& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
bool SamePlace(const Pt& a, const Pt& b) { return a.x == b.x && a.y == b.y; }

// Inside or on the border of the counter-clockwise triangle (a, b, c).
bool InTriangle(const Pt& a, const Pt& b, const Pt& c, const Pt& p) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Whether m lies in the interior wedge at ring[i] of a counter-clockwise ring.
bool InWedge(const std::vector<Pt>& ring, size_t i, const Pt& m) {
  const size_t n = ring.size();
  const Pt& a = ring[(i + n - 1) % n];
  const Pt& p = ring[i];
  const Pt& b = ring[(i + 1) % n];
  const bool left1 = Cross(a, p, m) >= 0, left2 = Cross(p, b, m) >= 0;
  return Cross(a, p, b) >= 0 ? (left1 && left2) : (left1 || left2);
}

// Splices `hole` (clockwise) into `ring` (counter-clockwise) through a bridge from the
// hole's rightmost vertex to a ring vertex it can see.
void Bridge(std::vector<Pt>& ring, const std::vector<Pt>& hole) {
  size_t mi = 0;
  for (size_t i = 1; i < hole.size(); ++i)
    if (hole[i].x > hole[mi].x || (hole[i].x == hole[mi].x && hole[i].y < hole[mi].y)) mi = i;
  const Pt m = hole[mi];

  // Nearest crossing of the ray from m towards +x with a ring edge.
  const size_t n = ring.size();
  double bestX = std::numeric_limits<double>::infinity();
  size_t edge = n;
  for (size_t i = 0; i < n; ++i) {
    const Pt& a = ring[i];
    const Pt& b = ring[(i + 1) % n];
    double x;
    if (a.y == b.y) {
      // A horizontal edge on the ray: its nearer end is the crossing.
      if (a.y != m.y) continue;
      x = std::min(a.x, b.x);
    } else {
      if ((a.y - m.y) * (b.y - m.y) > 0) continue;
      x = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
    }
    if (x >= m.x && x < bestX) {
      bestX = x;
      edge = i;
    }
  }

  size_t target = n;
  if (edge < n) {
    const Pt& a = ring[edge];
    const Pt& b = ring[(edge + 1) % n];
    const Pt ip{bestX, m.y, 0};
    size_t pi = a.x > b.x ? edge : (edge + 1) % n;
    if (SamePlace(ip, a)) pi = edge;
    if (SamePlace(ip, b)) pi = (edge + 1) % n;
    target = pi;
    const Pt& p = ring[pi];
    if (!SamePlace(ip, p)) {
      // A reflex ring vertex inside (m, ip, p) would block the view of p: take the one
      // closest in angle to the ray instead.
      const Pt t0 = m, t1 = p.y < m.y ? p : ip, t2 = p.y < m.y ? ip : p;
      double bestTan = std::numeric_limits<double>::infinity(), bestDist = bestTan;
      for (size_t i = 0; i < n; ++i) {
        const Pt& r = ring[i];
        if (i == pi) continue;
        if (!InTriangle(t0, t1, t2, r) && !InTriangle(t0, t2, t1, r)) continue;
        if (r.x < m.x) continue;
        if (Cross(ring[(i + n - 1) % n], r, ring[(i + 1) % n]) >= 0) continue;  // convex
        const double dx = r.x - m.x, dy = std::abs(r.y - m.y);
        const double tan = dx > 0 ? dy / dx : std::numeric_limits<double>::infinity();
        const double dist = dx * dx + dy * dy;
        if (tan < bestTan || (tan == bestTan && dist < bestDist)) {
          bestTan = tan;
          bestDist = dist;
          target = i;
        }
      }
    }
  }
  if (target >= n) {
    // No crossing (only with broken input): take the nearest ring vertex.
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < n; ++i) {
      const double d =
          (ring[i].x - m.x) * (ring[i].x - m.x) + (ring[i].y - m.y) * (ring[i].y - m.y);
      if (d < best) {
        best = d;
        target = i;
      }
    }
  }
  // An earlier bridge may have doubled the target vertex: use the copy whose wedge
  // holds m, so the new cut does not cross the old one.
  for (size_t i = 0; i < n; ++i)
    if (SamePlace(ring[i], ring[target]) && InWedge(ring, i, m)) {
      target = i;
      break;
    }

  std::vector<Pt> spliced;
  spliced.reserve(n + hole.size() + 2);
  spliced.insert(spliced.end(), ring.begin(), ring.begin() + std::ptrdiff_t(target) + 1);
  for (size_t k = 0; k <= hole.size(); ++k) spliced.push_back(hole[(mi + k) % hole.size()]);
  spliced.push_back(ring[target]);
  spliced.insert(spliced.end(), ring.begin() + std::ptrdiff_t(target) + 1, ring.end());
  ring = std::move(spliced);
}

void ClipEars(const std::vector<Pt>& ring, std::vector<std::uint32_t>& out) {
  const size_t n = ring.size();
  if (n < 3) return;
  std::vector<size_t> prev(n), next(n);
  for (size_t i = 0; i < n; ++i) {
    prev[i] = (i + n - 1) % n;
    next[i] = (i + 1) % n;
  }
  auto isEar = [&](size_t i) {
    const Pt &a = ring[prev[i]], &p = ring[i], &b = ring[next[i]];
    if (Cross(a, p, b) <= 0) return false;
    for (size_t j = next[next[i]]; j != prev[i]; j = next[j]) {
      const Pt& q = ring[j];
      if (SamePlace(q, a) || SamePlace(q, p) || SamePlace(q, b)) continue;
      if (InTriangle(a, p, b, q)) return false;
    }
    return true;
  };
  auto emit = [&](size_t i) {
    out.push_back(ring[prev[i]].index);
    out.push_back(ring[i].index);
    out.push_back(ring[next[i]].index);
    next[prev[i]] = next[i];
    prev[next[i]] = prev[i];
  };

  size_t left = n, cur = 0, tried = 0;
  while (left > 3) {
    if (isEar(cur)) {
      const size_t after = next[cur];
      emit(cur);
      --left;
      cur = after;
      tried = 0;
      continue;
    }
    cur = next[cur];
    if (++tried < left) continue;
    // No clean ear (degenerate or self-touching input): take the most convex corner so
    // the loop always ends and the cap stays closed.
    size_t best = cur;
    double bestCross = -std::numeric_limits<double>::infinity();
    size_t j = cur;
    for (size_t k = 0; k < left; ++k, j = next[j]) {
      const double c = Cross(ring[prev[j]], ring[j], ring[next[j]]);
      if (c > bestCross) {
        bestCross = c;
        best = j;
      }
    }
    cur = next[best];
    emit(best);
    --left;
    tried = 0;
  }
  emit(cur);
}

std::vector<Pt> ToPts(const std::vector<Vec2>& ring, std::uint32_t base, bool ccw) {
  std::vector<Pt> pts;
  pts.reserve(ring.size());
  for (size_t i = 0; i < ring.size(); ++i)
    pts.push_back({double(ring[i].x), double(ring[i].y), base + std::uint32_t(i)});
  const bool isCcw = PolygonTriangulator::SignedArea2(ring) > 0;
  if (isCcw != ccw) std::reverse(pts.begin(), pts.end());
  return pts;
}

}  // namespace

double PolygonTriangulator::SignedArea2(const std::vector<Vec2>& ring) {
  double a = 0;
  for (size_t i = 0, n = ring.size(); i < n; ++i) {
    const Vec2 p = ring[i], q = ring[(i + 1) % n];
    a += double(p.x) * double(q.y) - double(q.x) * double(p.y);
  }
  return a;
}

bool PolygonTriangulator::Contains(const std::vector<Vec2>& ring, Vec2 p) {
  bool inside = false;
  for (size_t i = 0, n = ring.size(), j = n - 1; i < n; j = i++) {
    const Vec2 a = ring[i], b = ring[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

std::vector<std::uint32_t> PolygonTriangulator::Triangulate(
    const std::vector<std::vector<Vec2>>& rings) {
  std::vector<std::uint32_t> out;
  if (rings.empty() || rings[0].size() < 3) return out;
  std::uint32_t base = std::uint32_t(rings[0].size());
  std::vector<Pt> ring = ToPts(rings[0], 0, true);

  struct Hole {
    std::vector<Pt> pts;
    double maxX;
  };
  std::vector<Hole> holes;
  for (size_t h = 1; h < rings.size(); ++h) {
    const auto& r = rings[h];
    if (r.size() >= 3) {
      Hole hole{ToPts(r, base, false), -std::numeric_limits<double>::infinity()};
      for (const auto& p : hole.pts) hole.maxX = std::max(hole.maxX, p.x);
      holes.push_back(std::move(hole));
    }
    base += std::uint32_t(r.size());
  }
  // Rightmost holes first, so each bridge sees the outline without crossing a later hole.
  std::stable_sort(holes.begin(), holes.end(),
                   [](const Hole& a, const Hole& b) { return a.maxX > b.maxX; });
  for (const auto& h : holes) Bridge(ring, h.pts);

  out.reserve((ring.size() - 2) * 3);
  ClipEars(ring, out);
  return out;
}

}  // namespace engine
