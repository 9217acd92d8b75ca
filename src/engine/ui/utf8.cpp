/*
 * Decodes and encodes UTF-8 by byte offset. Next is the single decoder: the boundary, length and
 * offset functions call it, so they agree on where a character ends, malformed bytes included. It
 * moves at least one byte whenever pos is inside the text, which is what ends their loops.
 */
#include "engine/ui/utf8.h"

namespace engine {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

char32_t Utf8::Next(std::string_view s, size_t& pos) {
  if (pos >= s.size()) return 0;
  const unsigned char c = static_cast<unsigned char>(s[pos]);
  int extra;
  char32_t cp;
  if (c < 0x80) {
    ++pos;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  // pos + extra is the index of the last byte needed. Only the lead byte is consumed, so the bytes
  // after it are decoded again on their own.
  if (pos + size_t(extra) >= s.size()) {  // cut short
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char d = static_cast<unsigned char>(s[pos + size_t(i)]);
    if (!IsContinuation(d)) {
      ++pos;
      return 0xFFFD;
    }
    // Each continuation byte adds six low bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (d & 0x3F);
  }
  pos += size_t(extra) + 1;
  return cp;
}

size_t Utf8::NextBoundary(std::string_view s, size_t pos) {
  if (pos >= s.size()) return s.size();
  Next(s, pos);
  return pos;
}

size_t Utf8::PrevBoundary(std::string_view s, size_t pos) {
  if (pos > s.size()) pos = s.size();
  if (pos == 0) return 0;
  // Step back over up to three continuation bytes, then check that the lead byte really
  // spans up to pos; otherwise the previous byte stands alone.
  size_t start = pos - 1;
  int steps = 0;
  while (start > 0 && steps < 3 && IsContinuation(static_cast<unsigned char>(s[start]))) {
    --start;
    ++steps;
  }
  size_t probe = start;
  Next(s, probe);
  // For "A" followed by a stray 0x80 and pos 2, start falls back to 0 but decoding ends at 1, so
  // the result is 1.
  return probe == pos ? start : pos - 1;
}

size_t Utf8::Length(std::string_view s) {
  size_t n = 0;
  for (size_t pos = 0; pos < s.size(); ++n) Next(s, pos);
  return n;
}

size_t Utf8::OffsetOf(std::string_view s, size_t index) {
  size_t pos = 0;
  for (size_t i = 0; i < index && pos < s.size(); ++i) Next(s, pos);
  return pos;
}

void Utf8::Append(std::string& out, char32_t cp) {
  // Surrogates and values above 0x10FFFF have no valid UTF-8 form, so U+FFFD is written instead.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

}  // namespace engine
