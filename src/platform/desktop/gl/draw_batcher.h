#pragma once
// Orders a frame's mesh draws and groups them into instanced draw calls. Opaque draws
// (queue below the transparent one) are sorted by queue, then by what they need bound
// (program, mesh, texture, state), so every run of equal keys becomes one instanced call
// however far apart the objects are in the scene. Transparent draws are sorted back to
// front per queue; only neighbours with equal keys share a call, so blending stays right.
//
// The batcher holds no GL objects: keys are plain numbers the renderer chose, and the
// result is the order of the added items, cut into batches.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct DrawKey {
  std::uint32_t program = 0;
  std::uint32_t mesh = 0;
  std::uint32_t texture = 0;
  std::uint32_t state = 0;  // blend / cull / outline bits
  friend bool operator==(const DrawKey&, const DrawKey&) = default;
  friend bool operator<(const DrawKey& a, const DrawKey& b) {
    if (a.program != b.program) return a.program < b.program;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.texture != b.texture) return a.texture < b.texture;
    return a.state < b.state;
  }
};

struct DrawBatch {
  DrawKey key;
  std::uint32_t first = 0;  // index into order()
  std::uint32_t count = 0;
  bool transparent = false;
};

class DrawBatcher {
 public:
  static constexpr int kTransparentQueue = 3000;

  void Reserve(size_t items);
  void Clear();
  // `viewDepth`: distance from the camera along the view, for transparent sorting.
  // Returns the item's index (its place in the order of Add calls).
  std::uint32_t Add(const DrawKey& key, int queue, float viewDepth);
  // Sorts and groups; call after the last Add of the frame.
  void Build();

  size_t itemCount() const { return items_.size(); }
  // Item indices in draw order; batches cut this into runs.
  const std::vector<std::uint32_t>& order() const { return order_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }

 private:
  struct Item {
    DrawKey key;
    int queue = 0;
    float depth = 0.f;
    std::uint32_t index = 0;
  };
  std::vector<Item> items_;
  std::vector<std::uint32_t> order_;
  std::vector<DrawBatch> batches_;
};

}  // namespace platform
