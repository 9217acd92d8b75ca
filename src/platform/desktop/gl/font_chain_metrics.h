#pragma once
// Font metrics for the UI layout from real fonts: the first font of the chain that has a
// code point measures it (the text font, then the icon font for its private-use icons),
// so one text can mix words and icons and the caret still lands between them.
//
// Lengths are in ems of the primary font. The layout divides a text's size by
// LineHeight(), so a text's size stays the distance between its lines.
#include <memory>
#include <vector>

#include "engine/ui/font_metrics.h"
#include "platform/desktop/gl/true_type_font.h"

namespace platform {

class FontChainMetrics : public engine::FontMetrics {
 public:
  // `fonts` must not be empty; the first is the primary font (line height, ascent).
  explicit FontChainMetrics(std::vector<std::shared_ptr<const TrueTypeFont>> fonts);

  float Advance(char32_t codePoint) const override;
  float Kerning(char32_t left, char32_t right) const override;
  float LineHeight() const override { return lineHeight_; }
  // Placed so that capitals sit in the middle of the line: a centred label looks centred.
  float Ascent() const override { return ascent_; }

  // Index of the font that draws a code point (0 when none has it).
  int FontFor(char32_t codePoint) const;
  const TrueTypeFont& font(int index) const { return *fonts_[size_t(index)]; }
  int fontCount() const { return int(fonts_.size()); }

 private:
  std::vector<std::shared_ptr<const TrueTypeFont>> fonts_;
  float lineHeight_ = 1.2f;
  float ascent_ = 0.8f;
};

}  // namespace platform
