/*
 * Turns text into positioned lines in one pass over its code points, then a second pass over the
 * finished lines. Build decides the breaks first, since alignment needs each line's width and the
 * total height. Lines are stored as byte ranges into the caller's text, so they hold no copy and
 * mean something only alongside that same text.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/utf8.h"

namespace engine {

float TextLayout::Measure(std::string_view text, size_t begin, size_t end,
                          const FontMetrics& metrics, float fontSize) {
  float w = 0.f;
  char32_t prev = 0;
  end = std::min(end, text.size());
  for (size_t pos = begin; pos < end;) {
    const char32_t c = Utf8::Next(text, pos);
    // A zero prev marks the start of the range, where there is no left neighbour to kern against.
    if (prev) w += metrics.Kerning(prev, c);
    w += metrics.Advance(c);
    prev = c;
  }
  return w * fontSize;
}

TextLayout TextLayout::Build(std::string_view text, const FontMetrics& metrics, const Settings& s) {
  TextLayout out;
  const float size = std::max(0.f, s.fontSize);
  out.lineHeight = metrics.LineHeight() * size * s.lineSpacing;

  auto trimEnd = [&](size_t begin, size_t end) {
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\r')) --end;
    return end;
  };
  auto addLine = [&](size_t begin, size_t end) {
    end = trimEnd(begin, end);
    out.lines.push_back({begin, end, 0.f, 0.f, Measure(text, begin, end, metrics, size)});
  };

  size_t lineStart = 0, lastSpace = std::string_view::npos;
  float width = 0.f;
  char32_t prev = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t at = pos;
    const char32_t c = Utf8::Next(text, pos);
    if (c == U'\n') {
      addLine(lineStart, at);
      lineStart = pos;
      lastSpace = std::string_view::npos;
      width = 0.f;
      prev = 0;
      continue;
    }
    const float advance = (metrics.Advance(c) + (prev ? metrics.Kerning(prev, c) : 0.f)) * size;
    // A space never forces a break, and at > lineStart makes each wrap move past at least one
    // character however narrow the box. With fallback metrics, size 1 and wrap width 1.2, "ab cd"
    // reaches 1.95 at c, so it becomes "ab" and "cd".
    if (s.wrapWidth > 0.f && c != U' ' && width + advance > s.wrapWidth && at > lineStart) {
      if (lastSpace != std::string_view::npos && lastSpace > lineStart) {
        // Break after the last space; the word moves down.
        addLine(lineStart, lastSpace);
        size_t next = lastSpace;
        while (next < text.size() && text[next] == ' ') ++next;
        lineStart = next;
      } else {
        addLine(lineStart, at);  // a word wider than the box: split it here
        lineStart = at;
      }
      lastSpace = std::string_view::npos;
      // The new line already holds everything from its start through c, so the width is measured
      // afresh, without kerning across the break.
      width = Measure(text, lineStart, pos, metrics, size);
      prev = c;
      continue;
    }
    if (c == U' ') lastSpace = at;
    width += advance;
    prev = c;
  }
  // Runs even for empty text or after a final line break, so there is always at least one line.
  addLine(lineStart, text.size());

  for (const auto& l : out.lines) out.size.x = std::max(out.size.x, l.width);
  out.size.y = out.lineHeight * float(out.lines.size());
  switch (s.vertical) {
    case VerticalAlignment::Top:
      out.top = 0.f;
      break;
    case VerticalAlignment::Middle:
      out.top = 0.5f * (s.box.y - out.size.y);
      break;
    case VerticalAlignment::Bottom:
      out.top = s.box.y - out.size.y;
      break;
  }
  // The baseline sits the ascent below the line's top, the leftover line gap split
  // evenly above and below.
  const float ascent = metrics.Ascent() * size;
  // With line height 1.2, size 10 and spacing 1.5, a line is 18 high and gap is 3.
  const float gap = 0.5f * (out.lineHeight - metrics.LineHeight() * size);
  for (size_t i = 0; i < out.lines.size(); ++i) {
    TextLine& l = out.lines[i];
    switch (s.horizontal) {
      case HorizontalAlignment::Left:
        l.x = 0.f;
        break;
      case HorizontalAlignment::Center:
        l.x = 0.5f * (s.box.x - l.width);
        break;
      case HorizontalAlignment::Right:
        l.x = s.box.x - l.width;
        break;
    }
    l.baseline = out.top + out.lineHeight * float(i) + gap + ascent;
  }
  return out;
}

}  // namespace engine
