#pragma once
// UTF-8 helpers for text input and layout. Malformed bytes decode as U+FFFD one byte at
// a time, so a broken string never stalls a caret or a layout loop.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
 public:
  // Decodes the code point at byte `pos` and moves `pos` past it.
  static char32_t Next(std::string_view s, size_t& pos);
  // Byte offset of the code point boundary after / before `pos` (clamped to the text).
  static size_t NextBoundary(std::string_view s, size_t pos);
  static size_t PrevBoundary(std::string_view s, size_t pos);
  // Number of code points.
  static size_t Length(std::string_view s);
  // Byte offset of the code point with this index (the end when past it).
  static size_t OffsetOf(std::string_view s, size_t index);
  static void Append(std::string& out, char32_t cp);
};

}  // namespace engine
