#include "game/scenes/glyph_outlines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace Brisvane {

namespace {

using engine::Vec2;
using Outline = std::vector<Vec2>;

constexpr float kPi = 3.14159265358979f;

// Half the width of a stroke, and where the centre lines of the strokes that rest on the
// baseline or touch the cap height run.
constexpr float kHalf = 0.12f;
constexpr float kBase = kHalf;
constexpr float kTop = kGlyphCapHeight - kHalf;
constexpr float kMid = 0.5f * kGlyphCapHeight;

// Spacing of the grid the outline is traced on, and how far a simplified outline may
// stray from the traced one. Both are small against the stroke width, so counters and
// gaps between strokes stay open and curves stay round.
constexpr float kCell = 0.005f;
constexpr float kTolerance = 0.0012f;

float Radians(float degrees) { return degrees * kPi / 180.f; }
Vec2 Polar(Vec2 centre, float radius, float angle) {
  return centre + radius * Vec2(std::cos(angle), std::sin(angle));
}
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// A straight line or a circular arc of a stroke's centre line.
struct Piece {
  Vec2 a, b;  // start and end
  bool arc = false;
  Vec2 centre{0.f};
  float radius = 0.f;
  float start = 0.f, sweep = 0.f;  // radians; a positive sweep runs counter-clockwise
  Vec2 middle{1.f, 0.f};           // unit direction from the centre to the arc's middle
  float halfSweepCos = 1.f;

  float Distance(Vec2 p) const {
    if (arc) {
      // Within the arc's angle when the direction from the centre is no farther from the
      // arc's middle direction than half the sweep.
      const Vec2 d = p - centre;
      const float len = glm::length(d);
      if (glm::dot(d, middle) >= halfSweepCos * len) return std::abs(len - radius);
      return std::min(glm::distance(p, a), glm::distance(p, b));
    }
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return glm::distance(p, a + t * ab);
  }
};

Piece Line(Vec2 a, Vec2 b) { return Piece{a, b}; }
Piece Arc(Vec2 centre, float radius, float start, float sweep) {
  const float mid = start + 0.5f * sweep;
  return Piece{Polar(centre, radius, start),
               Polar(centre, radius, start + sweep),
               true,
               centre,
               radius,
               start,
               sweep,
               Vec2(std::cos(mid), std::sin(mid)),
               std::cos(0.5f * std::abs(sweep))};
}

// One pen stroke: a path of lines and arcs drawn with a round pen. Where two lines meet
// at an angle the path may turn along an arc instead, which rounds the outside of the
// corner and the inside alike.
class Stroke {
 public:
  explicit Stroke(float corner = 0.f) : corner_(corner) {}

  // A line from the pen to p; the first call only places the pen.
  Stroke& To(Vec2 p) {
    if (!pen_) {
      pen_ = true;
      first_ = p;
    } else if (p != last_) {
      raw_.push_back(Line(last_, p));
    }
    last_ = p;
    return *this;
  }
  // An arc around `centre` from one angle to another (degrees; counter-clockwise when
  // `to` is larger), joined to the pen by a line if the pen is elsewhere.
  Stroke& Around(Vec2 centre, float radius, float fromDegrees, float toDegrees) {
    const Piece arc = Arc(centre, radius, Radians(fromDegrees), Radians(toDegrees - fromDegrees));
    To(arc.a);
    raw_.push_back(arc);
    last_ = arc.b;
    return *this;
  }
  // Back to the first point, turning the last corner too.
  Stroke& Close() {
    To(first_);
    closed_ = true;
    return *this;
  }

  // The centre line with its corners turned.
  std::vector<Piece> Pieces() const {
    std::vector<Piece> in = raw_;
    const size_t n = in.size();
    // How far each line gives way to the corner arcs at its start and its end.
    std::vector<float> trimStart(n, 0.f), trimEnd(n, 0.f);
    std::vector<Piece> corners(n);
    std::vector<bool> hasCorner(n, false);  // corner after piece i
    for (size_t i = 0; corner_ > 0.f && i < n; ++i) {
      const size_t j = (i + 1) % n;
      if (j == 0 && !closed_) break;
      const Piece &p = in[i], &q = in[j];
      if (p.arc || q.arc || p.b != q.a) continue;
      const Vec2 u = glm::normalize(p.b - p.a), v = glm::normalize(q.b - q.a);
      const float turn = std::atan2(Cross(u, v), glm::dot(u, v));
      if (std::abs(turn) < 1e-3f || std::abs(turn) > kPi - 1e-2f) continue;
      const float tanHalf = std::tan(0.5f * std::abs(turn));
      const float trim = std::min(
          {corner_ * tanHalf, 0.5f * glm::distance(p.a, p.b), 0.5f * glm::distance(q.a, q.b)});
      const float radius = trim / tanHalf;
      const Vec2 s = p.b - u * trim;
      const Vec2 side = (turn > 0.f ? 1.f : -1.f) * Vec2(-u.y, u.x);
      const Vec2 centre = s + side * radius;
      corners[i] = Arc(centre, radius, std::atan2(s.y - centre.y, s.x - centre.x), turn);
      hasCorner[i] = true;
      trimEnd[i] = trim;
      trimStart[j] = trim;
    }
    std::vector<Piece> out;
    for (size_t i = 0; i < n; ++i) {
      Piece p = in[i];
      if (!p.arc && (trimStart[i] > 0.f || trimEnd[i] > 0.f)) {
        const Vec2 dir = glm::normalize(p.b - p.a);
        p = Line(p.a + dir * trimStart[i], p.b - dir * trimEnd[i]);
      }
      out.push_back(p);
      if (hasCorner[i]) out.push_back(corners[i]);
    }
    return out;
  }

 private:
  float corner_;
  bool pen_ = false, closed_ = false;
  Vec2 first_{0.f}, last_{0.f};
  std::vector<Piece> raw_;
};

// A straight stroke.
Stroke Bar(Vec2 a, Vec2 b) { return Stroke().To(a).To(b); }
// A stroke through the points, corners turned with the given radius.
Stroke Poly(std::initializer_list<Vec2> points, float corner) {
  Stroke s(corner);
  for (Vec2 p : points) s.To(p);
  return s;
}
// A closed loop: a rectangle of the given half size whose corners are quarter circles.
Stroke Loop(Vec2 centre, float halfWidth, float halfHeight, float radius) {
  const float dx = halfWidth - radius, dy = halfHeight - radius;
  Stroke s;
  s.Around(centre + Vec2(dx, dy), radius, 0.f, 90.f)
      .Around(centre + Vec2(-dx, dy), radius, 90.f, 180.f)
      .Around(centre + Vec2(-dx, -dy), radius, 180.f, 270.f)
      .Around(centre + Vec2(dx, -dy), radius, 270.f, 360.f)
      .Close();
  return s;
}

using Strokes = std::vector<Stroke>;

// A closed bowl on a stem at x0: up the stem from y0 to y1, right along y1, round a half
// circle ending at `right`, and back along y0. Its turned corners at the stem bite into
// the stem's outer side, so the glyph draws the stem between its outer corners as a bar
// of its own.
Stroke Bowl(float x0, float y0, float y1, float right, float corner) {
  const float radius = 0.5f * (y1 - y0);
  const float cx = right - radius;
  Stroke s(corner);
  s.To({x0, y0}).To({x0, y1}).To({cx, y1}).Around({cx, y0 + radius}, radius, 90.f, -90.f).Close();
  return s;
}

// The strokes of each glyph, on centre lines: x about centred, the baseline strokes on
// kBase, the top ones on kTop (the outline is centred and fitted afterwards).
Strokes GlyphStrokes(char c) {
  const float b = kBase, t = kTop, m = kMid, h = 0.5f * (kTop - kBase);
  switch (c) {
    case 'A':
      return {Poly({{-0.39f, b}, {-0.08f, t}, {0.08f, t}, {0.39f, b}}, 0.08f),
              Bar({-0.24f, 0.37f}, {0.24f, 0.37f})};
    case 'B': {
      const float x0 = -0.34f, split = 0.62f, corner = 0.16f;
      return {Bowl(x0, split, t, 0.26f, corner), Bowl(x0, b, split, 0.31f, corner),
              Bar({x0, b + corner}, {x0, t - corner})};
    }
    case 'C':
      return {Stroke()
                  .Around({0.f, t - 0.4f}, 0.4f, 45.f, 180.f)
                  .Around({0.f, b + 0.4f}, 0.4f, 180.f, 315.f)};
    case 'D':
      return {Bowl(-0.34f, b, t, 0.39f, 0.16f)};
    case 'E':
      return {Poly({{0.28f, t}, {-0.26f, t}, {-0.26f, b}, {0.28f, b}}, 0.12f),
              Bar({-0.26f, m}, {0.2f, m})};
    case 'F':
      return {Poly({{0.28f, t}, {-0.26f, t}, {-0.26f, b}}, 0.12f),
              Bar({-0.26f, 0.58f}, {0.18f, 0.58f})};
    case 'G':
      return {Stroke(0.08f)
                  .Around({0.f, t - 0.4f}, 0.4f, 45.f, 180.f)
                  .Around({0.f, b + 0.4f}, 0.4f, 180.f, 360.f)
                  .To({0.4f, 0.58f})
                  .To({0.06f, 0.58f})};
    case 'H':
      return {Bar({-0.35f, b}, {-0.35f, t}), Bar({0.35f, b}, {0.35f, t}),
              Bar({-0.35f, m}, {0.35f, m})};
    case 'I':
      return {Bar({0.f, b}, {0.f, t}), Bar({-0.24f, t}, {0.24f, t}), Bar({-0.24f, b}, {0.24f, b})};
    case 'J':
      return {Stroke(0.1f)
                  .To({-0.12f, t})
                  .To({0.24f, t})
                  .To({0.24f, b + 0.27f})
                  .Around({-0.03f, b + 0.27f}, 0.27f, 0.f, -160.f)};
    case 'K':
      return {Bar({-0.32f, b}, {-0.32f, t}), Bar({-0.28f, 0.42f}, {0.32f, t}),
              Bar({-0.05f, 0.62f}, {0.34f, b})};
    case 'L':
      return {Poly({{-0.26f, t}, {-0.26f, b}, {0.28f, b}}, 0.12f)};
    case 'M':
      return {Poly({{-0.4f, b}, {-0.4f, t}, {0.f, 0.4f}, {0.4f, t}, {0.4f, b}}, 0.05f)};
    case 'N':
      return {Poly({{-0.34f, b}, {-0.34f, t}, {0.34f, b}, {0.34f, t}}, 0.05f)};
    case 'O':
      return {Loop({0.f, m}, 0.42f, h, 0.42f)};
    case 'P':
      return {Bowl(-0.32f, 0.45f, t, 0.31f, 0.16f), Bar({-0.32f, b}, {-0.32f, t - 0.16f})};
    case 'Q':
      return {Loop({0.f, m}, 0.42f, h, 0.42f), Bar({0.06f, 0.4f}, {0.41f, b})};
    case 'R':
      return {Bowl(-0.32f, 0.45f, t, 0.31f, 0.16f), Bar({-0.32f, b}, {-0.32f, t - 0.16f}),
              Bar({0.f, 0.45f}, {0.34f, b})};
    case 'S': {
      // Two stacked bowls, each stretched by a straight run, the lower one a little larger.
      const float e = 0.08f, split = 0.62f, r0 = 0.5f * (split - b), r1 = 0.5f * (t - split);
      return {Stroke()
                  .Around({e, t - r1}, r1, 20.f, 90.f)
                  .Around({-e, t - r1}, r1, 90.f, 270.f)
                  .Around({e, b + r0}, r0, 90.f, -90.f)
                  .Around({-e, b + r0}, r0, 270.f, 200.f)};
    }
    case 'T':
      return {Bar({-0.36f, t}, {0.36f, t}), Bar({0.f, b}, {0.f, t})};
    case 'U':
      return {Stroke()
                  .To({-0.36f, t})
                  .To({-0.36f, b + 0.36f})
                  .Around({0.f, b + 0.36f}, 0.36f, 180.f, 360.f)
                  .To({0.36f, t})};
    case 'V':
      return {Poly({{-0.4f, t}, {0.f, b}, {0.4f, t}}, 0.05f)};
    case 'W':
      return {Poly({{-0.37f, t}, {-0.2f, b}, {0.f, 0.74f}, {0.2f, b}, {0.37f, t}}, 0.04f)};
    case 'X':
      return {Bar({-0.36f, b}, {0.36f, t}), Bar({-0.36f, t}, {0.36f, b})};
    case 'Y':
      return {Poly({{-0.38f, t}, {0.f, 0.5f}, {0.38f, t}}, 0.05f), Bar({0.f, b}, {0.f, 0.5f})};
    case 'Z':
      return {Poly({{-0.3f, t}, {0.3f, t}, {-0.3f, b}, {0.32f, b}}, 0.05f)};
    case '0':
      return {Loop({0.f, m}, 0.32f, h, 0.32f)};
    case '1':
      return {Poly({{-0.22f, t - 0.23f}, {0.04f, t}, {0.04f, b}}, 0.08f),
              Bar({-0.22f, b}, {0.3f, b})};
    case '2':
      return {Stroke(0.08f)
                  .Around({0.f, t - 0.29f}, 0.29f, 160.f, -30.f)
                  .To({-0.3f, b})
                  .To({0.32f, b})};
    case '3': {
      const float e = 0.06f, split = 0.62f, r0 = 0.5f * (split - b), r1 = 0.5f * (t - split);
      return {Stroke()
                  .Around({-e, t - r1}, r1, 150.f, 90.f)
                  .Around({e, t - r1}, r1, 90.f, -90.f)
                  .To({-0.1f, split}),
              Stroke()
                  .To({-0.1f, split})
                  .Around({e, b + r0}, r0, 90.f, -90.f)
                  .Around({-e, b + r0}, r0, 270.f, 210.f)};
    }
    case '4':
      return {Poly({{0.24f, b}, {0.24f, t}, {-0.42f, 0.34f}, {0.42f, 0.34f}}, 0.06f)};
    case '5':
      return {Stroke(0.08f)
                  .To({0.28f, t})
                  .To({-0.24f, t})
                  .To({-0.26f, 0.64f})
                  .To({-0.03f, b + 0.55f})
                  .Around({-0.03f, b + 0.275f}, 0.275f, 90.f, -150.f)};
    case '6': {
      // A round counter at the bottom, its left side sweeping up to a terminal at the top.
      const float r = 0.27f, reach = t - (b + r);
      return {Loop({0.f, b + r}, 0.3f, r, r),
              Stroke().Around({-0.3f + reach, b + r}, reach, 180.f, 100.f)};
    }
    case '7':
      return {Poly({{-0.3f, t}, {0.3f, t}, {-0.06f, b}}, 0.06f)};
    case '8':
      return {Loop({0.f, t - 0.22f}, 0.3f, 0.22f, 0.22f),
              Loop({0.f, b + 0.25f}, 0.36f, 0.25f, 0.25f)};
    case '9': {
      // The six turned upside down.
      const float r = 0.27f, reach = (t - r) - b;
      return {Loop({0.f, t - r}, 0.3f, r, r),
              Stroke().Around({0.3f - reach, t - r}, reach, 0.f, -80.f)};
    }
    default:
      return {};
  }
}

// The glyph as a field: negative inside the union of its strokes, positive outside,
// roughly the distance to the nearest stroke's edge.
class Field {
 public:
  explicit Field(const Strokes& strokes) {
    for (const Stroke& s : strokes) {
      Part part;
      part.pieces = s.Pieces();
      part.lo = Vec2(std::numeric_limits<float>::max());
      part.hi = Vec2(std::numeric_limits<float>::lowest());
      for (const Piece& p : part.pieces) {
        const Vec2 reach = p.arc ? Vec2(p.radius) : Vec2(0.f);
        const Vec2 c = p.arc ? p.centre : p.a;
        part.lo = glm::min(part.lo, glm::min(p.a, p.b));
        part.hi = glm::max(part.hi, glm::max(p.a, p.b));
        if (p.arc) {
          part.lo = glm::min(part.lo, c - reach);
          part.hi = glm::max(part.hi, c + reach);
        }
      }
      part.lo -= Vec2(kHalf);
      part.hi += Vec2(kHalf);
      if (!part.pieces.empty()) parts_.push_back(std::move(part));
    }
  }

  bool empty() const { return parts_.empty(); }
  Vec2 lo() const {
    Vec2 v(std::numeric_limits<float>::max());
    for (const Part& p : parts_) v = glm::min(v, p.lo);
    return v;
  }
  Vec2 hi() const {
    Vec2 v(std::numeric_limits<float>::lowest());
    for (const Part& p : parts_) v = glm::max(v, p.hi);
    return v;
  }

  float operator()(Vec2 p) const {
    float best = std::numeric_limits<float>::max();
    for (const Part& part : parts_) {
      // The distance to a stroke's box is a lower bound of the stroke's field value.
      const Vec2 out = glm::max(glm::max(part.lo - p, p - part.hi), Vec2(0.f));
      if (glm::length(out) >= best) continue;
      for (const Piece& piece : part.pieces) best = std::min(best, piece.Distance(p) - kHalf);
    }
    return best;
  }

 private:
  struct Part {
    std::vector<Piece> pieces;
    Vec2 lo, hi;
  };
  std::vector<Part> parts_;
};

// Traces the zero line of the field on a square grid (marching squares). Every contour
// runs with the solid on its left, so outer ones turn counter-clockwise and counters
// clockwise. A crossing point lies on one grid edge and each grid edge holds at most one,
// so contours never touch each other or themselves.
std::vector<Outline> Trace(const Field& field) {
  // A small odd offset keeps grid points off the strokes' exact edges.
  const Vec2 origin = field.lo() - Vec2(3.37f * kCell, 3.71f * kCell);
  const Vec2 extent = field.hi() - origin;
  const int nx = int(std::ceil(extent.x / kCell)) + 4;
  const int ny = int(std::ceil(extent.y / kCell)) + 4;
  const auto point = [&](int i, int j) { return origin + kCell * Vec2(float(i), float(j)); };
  // The field changes no faster than the distance moved, so a block of the grid whose
  // corners all lie farther from the edge than any of its points from the nearest corner
  // is all inside or all outside; only blocks along the edge are sampled point by point.
  constexpr int kBlock = 8;
  const float clear = 0.5f * std::sqrt(2.f) * kBlock * kCell;
  std::vector<float> value(size_t(nx) * size_t(ny));
  for (int j0 = 0; j0 < ny; j0 += kBlock)
    for (int i0 = 0; i0 < nx; i0 += kBlock) {
      const int i1 = std::min(i0 + kBlock, nx - 1), j1 = std::min(j0 + kBlock, ny - 1);
      const float corners[4] = {field(point(i0, j0)), field(point(i1, j0)), field(point(i0, j1)),
                                field(point(i1, j1))};
      const bool allOut = std::all_of(corners, corners + 4, [&](float v) { return v > clear; });
      const bool allIn = std::all_of(corners, corners + 4, [&](float v) { return v < -clear; });
      for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
          value[size_t(j) * size_t(nx) + size_t(i)] = allOut  ? clear
                                                      : allIn ? -clear
                                                              : field(point(i, j));
    }
  const auto at = [&](int i, int j) { return value[size_t(j) * size_t(nx) + size_t(i)]; };

  // Grid edges: 2 * (j * nx + i) runs right from (i, j), that plus one runs up.
  const auto right = [&](int i, int j) { return 2 * (j * nx + i); };
  const auto up = [&](int i, int j) { return 2 * (j * nx + i) + 1; };
  const auto crossing = [&](int edge) {
    const int k = edge / 2, i = k % nx, j = k / nx;
    const int i1 = edge % 2 == 0 ? i + 1 : i, j1 = edge % 2 == 0 ? j : j + 1;
    const float v0 = at(i, j), v1 = at(i1, j1);
    const float s = std::clamp(v0 / (v0 - v1), 0.001f, 0.999f);
    return point(i, j) + s * (point(i1, j1) - point(i, j));
  };

  std::vector<int> next(size_t(2 * nx * ny), -1);
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      // Corners and edges counter-clockwise from the bottom left.
      const bool in[4] = {at(i, j) < 0.f, at(i + 1, j) < 0.f, at(i + 1, j + 1) < 0.f,
                          at(i, j + 1) < 0.f};
      const int edges[4] = {right(i, j), up(i + 1, j), right(i, j + 1), up(i, j)};
      int exits[2], entries[2], exitAt[2], entryAt[2], count = 0, entryCount = 0;
      for (int k = 0; k < 4; ++k) {
        if (in[k] == in[(k + 1) % 4]) continue;
        if (in[k]) {
          exitAt[count] = k;
          exits[count++] = edges[k];
        } else {
          entryAt[entryCount] = k;
          entries[entryCount++] = edges[k];
        }
      }
      if (count == 1) {
        next[size_t(exits[0])] = entries[0];
      } else if (count == 2) {
        // A saddle: the field at the centre says whether the two solid corners join.
        const bool joined = field(point(i, j) + Vec2(0.5f * kCell)) < 0.f;
        for (int e = 0; e < 2; ++e) {
          // Joined: an exit pairs with the entry after it round the cell, cutting off an
          // empty corner; apart: with the entry before it, cutting off a solid one.
          const int want = joined ? (exitAt[e] + 1) % 4 : (exitAt[e] + 3) % 4;
          next[size_t(exits[e])] = entryAt[0] == want ? entries[0] : entries[1];
        }
      }
    }

  std::vector<Outline> loops;
  std::vector<bool> seen(next.size(), false);
  for (size_t e = 0; e < next.size(); ++e) {
    if (next[e] < 0 || seen[e]) continue;
    Outline loop;
    for (int k = int(e); k >= 0 && !seen[size_t(k)]; k = next[size_t(k)]) {
      seen[size_t(k)] = true;
      loop.push_back(crossing(k));
    }
    loops.push_back(std::move(loop));
  }
  return loops;
}

double SignedArea2(const Outline& ring) {
  double sum = 0.0;
  for (size_t i = 0, n = ring.size(); i < n; ++i) {
    const Vec2 a = ring[i], b = ring[(i + 1) % n];
    sum += double(a.x) * double(b.y) - double(b.x) * double(a.y);
  }
  return sum;
}

// Drops points that lie within the tolerance of the line through their neighbours
// (Douglas-Peucker), run on the two halves of the closed ring between its leftmost
// point and the point farthest from it.
Outline Simplify(const Outline& ring) {
  const size_t n = ring.size();
  if (n < 4) return ring;
  size_t first = 0;
  for (size_t i = 1; i < n; ++i)
    if (ring[i].x < ring[first].x) first = i;
  size_t far = first;
  for (size_t i = 0; i < n; ++i)
    if (glm::distance(ring[i], ring[first]) > glm::distance(ring[far], ring[first])) far = i;
  std::vector<bool> keep(n, false);
  keep[first] = keep[far] = true;
  std::vector<std::pair<size_t, size_t>> spans = {{first, far}, {far, first}};
  while (!spans.empty()) {
    const auto [from, to] = spans.back();
    spans.pop_back();
    const size_t length = (to + n - from) % n;
    if (length < 2) continue;
    const Vec2 a = ring[from], d = ring[to] - a;
    const float len = glm::length(d);
    float worst = -1.f;
    size_t pick = from;
    for (size_t s = 1; s < length; ++s) {
      const size_t i = (from + s) % n;
      const float off =
          len > 0.f ? std::abs(Cross(d, ring[i] - a)) / len : glm::distance(ring[i], a);
      if (off > worst) {
        worst = off;
        pick = i;
      }
    }
    if (worst <= kTolerance) continue;
    keep[pick] = true;
    spans.push_back({from, pick});
    spans.push_back({pick, to});
  }
  Outline out;
  for (size_t s = 0; s < n; ++s)
    if (keep[(first + s) % n]) out.push_back(ring[(first + s) % n]);
  return out;
}

}  // namespace

std::vector<Outline> GlyphOutlines(char character) {
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
  const Field field(GlyphStrokes(c));
  if (field.empty()) return {};

  std::vector<Outline> outlines;
  for (const Outline& loop : Trace(field)) {
    Outline ring = Simplify(loop);
    // A speck far below the stroke width is tracing noise, not part of the glyph.
    if (ring.size() >= 3 && std::abs(SignedArea2(ring)) > 2.0 * 1e-4)
      outlines.push_back(std::move(ring));
  }
  if (outlines.empty()) return {};

  // Centre on x and fit the traced height exactly onto the baseline and cap height.
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const Outline& o : outlines)
    for (Vec2 p : o) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  const float cx = 0.5f * (lo.x + hi.x), scaleY = kGlyphCapHeight / (hi.y - lo.y);
  for (Outline& o : outlines)
    for (Vec2& p : o) p = Vec2(p.x - cx, (p.y - lo.y) * scaleY);
  return outlines;
}

}  // namespace Brisvane
