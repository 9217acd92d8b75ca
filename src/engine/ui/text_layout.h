#pragma once
// Lines of a text in a box: wrapping at spaces (a word longer than the box is split
// between letters), explicit line breaks, horizontal and vertical alignment. Positions
// are in the same units as the font size, measured from the box's top-left corner with
// x to the right and line baselines counted downwards from the top.
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ui/font_metrics.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextLine {
  size_t begin = 0, end = 0;  // byte range in the text, trailing spaces excluded
  float x = 0.f;              // left edge of the line from the box's left edge
  float baseline = 0.f;       // from the box's top edge, downwards
  float width = 0.f;
};

class TextLayout {
 public:
  struct Settings {
    float fontSize = 1.f;
    float wrapWidth = 0.f;  // 0 or less: no wrapping
    Vec2 box{0.f};          // alignment box; a zero size aligns on its corner
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    float lineSpacing = 1.f;  // times the font's line height
  };

  static TextLayout Build(std::string_view text, const FontMetrics& metrics,
                          const Settings& settings);
  // Width of text[begin, end) at this size.
  static float Measure(std::string_view text, size_t begin, size_t end, const FontMetrics& metrics,
                       float fontSize);

  std::vector<TextLine> lines;
  Vec2 size{0.f};   // width of the widest line, height of all lines
  float top = 0.f;  // top of the first line from the box's top edge
  float lineHeight = 0.f;
};

}  // namespace engine
