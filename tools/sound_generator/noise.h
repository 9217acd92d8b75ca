#pragma once
// A small seeded random source (xorshift), so every render is the same on every build.
#include <cstdint>
#include <string_view>

namespace soundgen {

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  // FNV-1a of a name: one seed per clip.
  static std::uint32_t Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ std::uint8_t(c)) * 16777619u;
    return h;
  }

  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in -1..1.
  float White() { return float(Next() >> 8) / float(1u << 23) - 1.0f; }
  // Uniform in 0..1.
  double Unit() { return double(Next() >> 8) / double(1u << 24); }
  // Uniform integer in [0, n).
  int Below(int n) { return n <= 0 ? 0 : int(Next() % std::uint32_t(n)); }

 private:
  std::uint32_t state_;
};

}  // namespace soundgen
