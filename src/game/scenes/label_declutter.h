#pragma once
// Keeps crowded world labels readable: every frame each label's rectangle on screen is
// measured, and a label mostly covered by nearer ones fades out until it is clear again
// (the renderer draws labels far to near, so the nearer one is always on top). Labels
// are read from the render registry; the work uses a fixed scratch table, so nothing is
// allocated per frame. Labels past the table's size are left as they are.
#include <array>
#include <cstddef>

#include "engine/component.h"
#include "engine/math.h"

namespace Brisvane {

class LabelDeclutter : public engine::Component {
 public:
  static constexpr std::size_t kMaxLabels = 128;
  // A label hidden by more than this share of its area fades to kHiddenFade.
  static constexpr float kCoveredShare = 0.4f;
  static constexpr float kHiddenFade = 0.15f;
  static constexpr float kFadePerSecond = 6.f;

  // One label on screen: its rectangle in pixels and its depth along the view.
  struct Entry {
    engine::Vec2 min{0.f}, max{0.f};
    float depth = 0.f;
    float targetFade = 1.f;
    std::size_t index = 0;
  };

  // Sets each entry's targetFade: 1 when no more than kCoveredShare of its area lies
  // under nearer labels that are shown, kHiddenFade otherwise. Reorders the entries
  // near to far.
  static void ChooseFades(Entry* entries, std::size_t count);

  void Update() override;

 private:
  std::array<Entry, kMaxLabels> scratch_{};
};

}  // namespace Brisvane
