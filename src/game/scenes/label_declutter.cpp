#include "game/scenes/label_declutter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/render/render_registry.h"
#include "engine/render/text_label.h"
#include "engine/time.h"
#include "engine/ui/font_library.h"

namespace Brisvane {

namespace {

float Area(const LabelDeclutter::Entry& e) {
  return std::max(0.f, e.max.x - e.min.x) * std::max(0.f, e.max.y - e.min.y);
}

float Overlap(const LabelDeclutter::Entry& a, const LabelDeclutter::Entry& b) {
  const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return w > 0.f && h > 0.f ? w * h : 0.f;
}

// The text's width in lines of its own height.
float WidthInLines(const engine::TextLabel& label) {
  const engine::FontMetrics& metrics = engine::FontLibrary::Get(label.fontName);
  const float line = metrics.LineHeight();
  if (!(line > 0.f)) return 0.f;
  float width = 0.f;
  for (const char c : label.text) width += metrics.Advance(static_cast<unsigned char>(c));
  return width / line;
}

// The rectangles of the shown labels so far, near to far, as columns padded with empty
// boxes to whole blocks: a label is tested against a block without a branch per box.
struct ShownColumns {
  static constexpr std::size_t kBlock = 8;
  static constexpr std::size_t kRoom = LabelDeclutter::kMaxLabels;
  // Unused places hold a zero box at the origin, which meets no box.
  std::array<float, kRoom> minX{}, minY{}, maxX{}, maxY{};
  std::size_t count = 0;
};
static_assert(ShownColumns::kRoom % ShownColumns::kBlock == 0);

// Adds to `covered` the overlaps of `e` with the shown boxes, in their order, skipping
// the blocks that meet nothing; true once the sum is past `limit` (it can only grow).
bool CoveredPast(const LabelDeclutter::Entry& e, const ShownColumns& shown, float limit,
                 float& covered) {
  constexpr std::size_t kBlock = ShownColumns::kBlock;
  for (std::size_t b = 0; b < shown.count; b += kBlock) {
    std::array<float, kBlock> w, h;
    unsigned meets = 0;
    for (std::size_t k = 0; k < kBlock; ++k) {
      w[k] = std::min(e.max.x, shown.maxX[b + k]) - std::max(e.min.x, shown.minX[b + k]);
      h[k] = std::min(e.max.y, shown.maxY[b + k]) - std::max(e.min.y, shown.minY[b + k]);
      meets |= unsigned(w[k] > 0.f) & unsigned(h[k] > 0.f);
    }
    if (meets == 0) continue;
    for (std::size_t k = 0; k < kBlock; ++k) {
      if (!(w[k] > 0.f && h[k] > 0.f)) continue;
      covered += w[k] * h[k];
      if (covered > limit) return true;
    }
  }
  return false;
}

}  // namespace

void LabelDeclutter::ChooseFades(Entry* entries, std::size_t count) {
  std::sort(entries, entries + count,
            [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
  ShownColumns shown;
  // Shown labels past the columns' room (more labels than the scratch table) are walked
  // one by one from here; they all come after the ones in the columns.
  std::size_t overflowFrom = count;
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = entries[i];
    const float area = Area(e);
    const float limit = kCoveredShare * area;
    bool hidden = false;
    if (area > 0.f) {
      // Overlaps of the nearer shown labels are summed in near-to-far order: two covering
      // halves hide it too. Boxes that do not meet it add nothing and are skipped.
      float covered = 0.f;
      hidden = CoveredPast(e, shown, limit, covered);
      for (std::size_t j = overflowFrom; j < i && !hidden; ++j) {
        if (entries[j].targetFade < 1.f) continue;
        const float overlap = Overlap(e, entries[j]);
        if (overlap > 0.f) {
          covered += overlap;
          hidden = covered > limit;
        }
      }
    }
    e.targetFade = hidden ? kHiddenFade : 1.f;
    if (hidden) continue;
    if (shown.count == ShownColumns::kRoom) {
      overflowFrom = std::min(overflowFrom, i);
      continue;
    }
    shown.minX[shown.count] = e.min.x;
    shown.minY[shown.count] = e.min.y;
    shown.maxX[shown.count] = e.max.x;
    shown.maxY[shown.count] = e.max.y;
    ++shown.count;
  }
}

void LabelDeclutter::Update() {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return;
  const std::vector<engine::TextLabel*>& labels = engine::RenderRegistry::TextLabels();
  const engine::Vec3 up = camera->transform().up();
  std::size_t count = 0;
  for (std::size_t i = 0; i < labels.size() && count < kMaxLabels; ++i) {
    const engine::TextLabel& label = *labels[i];
    if (label.text.empty()) continue;
    const engine::Vec3 position = label.transform().position();
    const engine::Vec3 centre = camera->WorldToScreenPoint(position);
    if (centre.z <= 0.f) continue;  // behind the camera
    const engine::Vec3 top = camera->WorldToScreenPoint(position + up * label.fontSize);
    const float height = std::abs(centre.y - top.y);
    const float halfWidth = 0.5f * height * WidthInLines(label);
    // Labels are centred on their object (the in-game labels keep the default alignment).
    Entry& e = scratch_[count++];
    e.min = {centre.x - halfWidth, centre.y - height * 0.5f};
    e.max = {centre.x + halfWidth, centre.y + height * 0.5f};
    e.depth = centre.z;
    e.targetFade = 1.f;
    e.index = i;
  }
  ChooseFades(scratch_.data(), count);
  const float step = kFadePerSecond * engine::Time::Delta();
  for (std::size_t i = 0; i < count; ++i) {
    engine::TextLabel& label = *labels[scratch_[i].index];
    const float target = scratch_[i].targetFade;
    label.fade = label.fade < target ? std::min(target, label.fade + step)
                                     : std::max(target, label.fade - step);
  }
}

}  // namespace Brisvane
