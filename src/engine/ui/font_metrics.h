#pragma once
// How wide text is, without a GPU: the advance of each code point and the line height,
// both for a font size of 1 (multiply by the size in use). The UI lays out, wraps,
// aligns and places the input caret with these; the renderer registers the metrics of
// its real fonts in FontLibrary and draws with the same numbers.
namespace engine {

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float Advance(char32_t codePoint) const = 0;
  // Extra space between a pair (usually negative); none by default.
  virtual float Kerning(char32_t /*left*/, char32_t /*right*/) const { return 0.f; }
  // Distance between the baselines of two lines.
  virtual float LineHeight() const = 0;
  // Height of the tallest letters above the baseline.
  virtual float Ascent() const = 0;
};

}  // namespace engine
