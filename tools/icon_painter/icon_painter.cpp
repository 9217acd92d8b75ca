// Paints the shop's ten cannon icons: a cannon on its carriage, side on, its barrel longer
// and thicker and its colour warmer the stronger the model. Anti-aliased by 4x4 samples
// per pixel, with a dark outline so each reads on the shop's dark rows.
//   orvella_icon_painter OUT_DIR   writes OUT_DIR/CANON_0.png .. CANON_9.png
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/png_writer.h"

namespace {

constexpr int kSize = 256;

struct Rgb {
  float r, g, b;
};

// Colours of the ten models, from plain steel to gold.
constexpr std::array<Rgb, 10> kBarrel = {{{0.62f, 0.66f, 0.72f},
                                          {0.36f, 0.62f, 0.95f},
                                          {0.30f, 0.78f, 0.55f},
                                          {0.62f, 0.45f, 0.92f},
                                          {0.95f, 0.45f, 0.65f},
                                          {0.98f, 0.55f, 0.22f},
                                          {0.92f, 0.28f, 0.30f},
                                          {0.25f, 0.82f, 0.85f},
                                          {0.55f, 0.30f, 0.75f},
                                          {1.00f, 0.80f, 0.20f}}};

// Signed distance to a box centred at (cx, cy), half sizes (hx, hy), turned by `angle`.
float Box(float x, float y, float cx, float cy, float hx, float hy, float angle, float round) {
  const float c = std::cos(angle), s = std::sin(angle);
  const float lx = c * (x - cx) + s * (y - cy);
  const float ly = -s * (x - cx) + c * (y - cy);
  const float dx = std::fabs(lx) - hx + round, dy = std::fabs(ly) - hy + round;
  const float ox = std::max(dx, 0.f), oy = std::max(dy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.f) - round;
}

float Circle(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

struct Layer {
  float distance;
  Rgb color;
};

// The colour of one sample point, or alpha 0 outside every shape.
void Shade(int model, float x, float y, Rgb& out, float& alpha) {
  const float t = float(model) / 9.f;
  const float length = 78.f + 40.f * t, thickness = 20.f + 12.f * t;
  const float angle = -0.45f;
  const Rgb barrel = kBarrel[size_t(model)];
  const Rgb dark{0.12f, 0.09f, 0.2f};
  const Rgb wood{0.55f, 0.36f, 0.2f};
  const Rgb rim{0.85f, 0.85f, 0.9f};
  const float bx = 122.f + std::cos(angle) * 20.f, by = 130.f + std::sin(angle) * 20.f;
  const Layer layers[] = {
      {Box(x, y, 118.f, 176.f, 70.f, 22.f, 0.f, 10.f), wood},                   // carriage
      {Box(x, y, bx, by, length, thickness, angle, thickness * 0.6f), barrel},  // barrel
      {Circle(x, y, bx + std::cos(angle) * length, by + std::sin(angle) * length,
              thickness * 1.15f),
       barrel},  // muzzle
      {Circle(x, y, bx - std::cos(angle) * length, by - std::sin(angle) * length, thickness),
       barrel},                                 // breech
      {Circle(x, y, 88.f, 196.f, 36.f), wood},  // wheel
      {Circle(x, y, 88.f, 196.f, 14.f), rim},   // hub
  };
  constexpr float kOutline = 7.f;
  float union_ = 1e9f;
  for (const Layer& l : layers) union_ = std::min(union_, l.distance);
  if (union_ > kOutline) {
    alpha = 0.f;
    return;
  }
  alpha = 1.f;
  out = dark;
  // The last shape under the point is on top; a shape's own edge gets a thin dark line.
  for (const Layer& l : layers) {
    if (l.distance <= 0.f) out = l.distance > -3.5f ? dark : l.color;
  }
  // A highlight along the upper side of the barrel.
  const float highlight = Box(x, y, bx - 4.f, by - thickness * 0.45f, length * 0.8f,
                              thickness * 0.18f, angle, thickness * 0.15f);
  if (highlight <= 0.f && out.r == barrel.r && out.g == barrel.g) {
    out = {std::min(1.f, barrel.r + 0.25f), std::min(1.f, barrel.g + 0.25f),
           std::min(1.f, barrel.b + 0.25f)};
  }
}

bool Paint(int model, const std::string& path) {
  std::vector<unsigned char> pixels(size_t(kSize) * kSize * 4);
  constexpr int kSamples = 4;
  for (int py = 0; py < kSize; ++py) {
    for (int px = 0; px < kSize; ++px) {
      float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          Rgb c{};
          float alpha = 0.f;
          Shade(model, float(px) + (float(sx) + 0.5f) / kSamples,
                float(py) + (float(sy) + 0.5f) / kSamples, c, alpha);
          r += c.r * alpha;
          g += c.g * alpha;
          b += c.b * alpha;
          a += alpha;
        }
      }
      unsigned char* p = &pixels[(size_t(py) * kSize + size_t(px)) * 4];
      const float n = float(kSamples * kSamples);
      // Colours stored unpremultiplied.
      p[0] = static_cast<unsigned char>(a > 0.f ? std::lround(255.f * r / a) : 0);
      p[1] = static_cast<unsigned char>(a > 0.f ? std::lround(255.f * g / a) : 0);
      p[2] = static_cast<unsigned char>(a > 0.f ? std::lround(255.f * b / a) : 0);
      p[3] = static_cast<unsigned char>(std::lround(255.f * a / n));
    }
  }
  std::string error;
  if (!platform::WritePng(path, kSize, kSize, 4, pixels.data(), &error)) {
    std::fprintf(stderr, "icon_painter: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvella_icon_painter OUT_DIR\n");
    return 2;
  }
  for (int model = 0; model < 10; ++model) {
    if (!Paint(model, std::string(argv[1]) + "/CANON_" + std::to_string(model) + ".png")) return 1;
  }
  return 0;
}
