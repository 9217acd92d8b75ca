#include "game/scenes/label_declutter.h"

#include <algorithm>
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

}  // namespace

void LabelDeclutter::ChooseFades(Entry* entries, std::size_t count) {
  std::sort(entries, entries + count,
            [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = entries[i];
    const float area = Area(e);
    float covered = 0.f;
    // Overlaps of the nearer labels are summed: two covering halves hide it too.
    for (std::size_t j = 0; j < i; ++j)
      if (entries[j].targetFade >= 1.f) covered += Overlap(e, entries[j]);
    e.targetFade = area > 0.f && covered > kCoveredShare * area ? kHiddenFade : 1.f;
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
