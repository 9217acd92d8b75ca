#pragma once
// Built-in metrics for headless runs and fonts not loaded: a near-monospace rule of
// thumb (narrow punctuation and i/l, wide M/W, everything else 0.55 of the size).
#include "engine/ui/font_metrics.h"

namespace engine {

class FallbackFontMetrics : public FontMetrics {
 public:
  float Advance(char32_t codePoint) const override;
  float LineHeight() const override { return 1.2f; }
  float Ascent() const override { return 0.8f; }
};

}  // namespace engine
